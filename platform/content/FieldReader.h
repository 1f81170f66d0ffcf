#pragma once
// What the content loader reads values with: places in a document as JSON pointers, the
// diagnostics of one file, and the reader that turns JSON into values of registered types.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Content.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Platform {
class AudioMixerGroup;
}  // namespace Platform

namespace Platform::Content {

// A place in a document: a chain of members and items on the stack, spelled as a JSON pointer
// only when a message needs it. A place must not outlive the one it was made from.
class Place {
public:
    // The document itself, or the place a stored pointer names.
    explicit Place(std::string_view pointer = {}) : key_(pointer) {}

    Place Member(std::string_view key) const { return Place(this, key, 0, false); }
    Place Item(std::size_t index) const { return Place(this, {}, index, true); }

    // "/fields/list/0"; "" for the document.
    std::string Pointer() const;

private:
    Place(const Place* parent, std::string_view key, std::size_t index, bool item)
        : parent_(parent), key_(key), index_(index), item_(item) {}
    void Append(std::string& out) const;

    const Place* parent_ = nullptr;
    std::string_view key_;  // for the root: the stored pointer
    std::size_t index_ = 0;
    bool item_ = false;
};

// Raised to refuse the object being made; the file's load catches it and logs it once.
struct Refusal {
    std::string pointer;
    std::string reason;
};

// The log lines of one file: "Content: <file> at <pointer>: <reason>".
class Diagnostics {
public:
    explicit Diagnostics(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Refuse(const Place& place, std::string reason) const;
    void Warn(const Place& place, std::string_view reason) const;
    // An error line that refuses nothing.
    void Error(const Place& place, std::string_view reason) const;
    void Log(const Refusal& refusal) const;
    // An error that stopped the making of an object from elsewhere (a refused value).
    void LogFailure(const Exception& error) const;

private:
    std::string Line(const std::string& pointer, std::string_view reason) const;
    std::string file_;
};

// Where node and component references are looked up: below a template's root ("" is the root
// itself), or from a scene's roots (the first name is a root's).
struct NodeScope {
    SceneNode* root = nullptr;
    std::vector<SceneNode*> roots;
};

class FieldReader;

// The data assets a document holds inline where it refers to a data asset (the children of a
// child-asset list): {"type", "name", "fields"}. {"asset": "#name"} names a child of the same
// document, also one defined further down; {"asset": "<path>#name"} one of the file at path. A
// name twice, or a name no child bears, is an error line and leaves the reference empty.
class ChildAssets {
public:
    // path: the document's resource path, under which its children are found from other files.
    ChildAssets(std::string path, const Diagnostics& diagnostics) : path_(std::move(path)), diagnostics_(diagnostics) {}
    ChildAssets(const ChildAssets&) = delete;
    ChildAssets& operator=(const ChildAssets&) = delete;

    // Notes the named children under j, so that references may come before definitions.
    void Scan(const Json::Value& j, const Place& place);
    // The child defined by j at place, filled by reader; null for a second definition of a name.
    DataAsset* Define(const Json::Value& j, const Place& place, const FieldReader& reader);
    // The child of this document named name; null, with an error line, when there is none.
    DataAsset* Find(const std::string& name, const Place& place);
    // Hands the children to the engine (after-load hooks run first) and publishes the named ones.
    void Adopt();

    // A live child named name of the document loaded at path; null when there is none.
    static DataAsset* Published(const std::string& path, const std::string& name);

private:
    struct Child {
        std::string pointer;
        const Type* type = nullptr;
        std::shared_ptr<DataAsset> made;
        bool defined = false;
    };
    DataAsset& Make(const Type& type, const std::string& name);

    std::string path_;
    const Diagnostics& diagnostics_;
    std::map<std::string, Child, std::less<>> named_;
    std::vector<std::shared_ptr<DataAsset>> made_;
};

class FieldReader {
public:
    // nodes: null where no node reference can be resolved (data assets); assets: where asset
    // references are looked up before Resources (null: Resources only).
    // children: where inline data assets are made and found (null: none can be).
    FieldReader(const Diagnostics& diagnostics, const NodeScope* nodes, const AssetLookup* assets = nullptr,
                ChildAssets* children = nullptr)
        : diagnostics_(diagnostics), nodes_(nodes), assets_(assets), children_(children) {}

    // Sets the members of target that fields (an object, or null for none) names.
    void Fill(Object& target, const Json::Value& fields, const Place& place) const;
    // Sets one member of target named key from j.
    void SetMember(Object& target, std::string_view key, const Json::Value& j, const Place& place) const;

    // Reads j as a value of type into value (which holds the current value, or nothing); false,
    // with a warning and value unchanged, when j does not fit. An unresolvable reference refuses.
    bool Read(const Type& type, const Json::Value& j, Any& value, const Place& place, std::string_view field) const;

    // The member key of document (an object) as a T into out, when it is given and fits (else a
    // warning); true when it was read.
    template <class T>
    bool ReadSetting(const Json::Value& document, std::string_view key, T& out) const;

    // The node at path in the scope; refuses when there is none or the path leaves it.
    SceneNode& FindNode(const Json::Value& j, const Place& place) const;
    // The registered type named by j that is or derives from base (a "component", "data asset",
    // "transform": what in messages).
    static const Type& NamedType(const Json::Value& j, const Place& place, const Type& base, std::string_view what,
                                 const Diagnostics& diagnostics);
    // Such a type that can be made (concrete, with a default constructor).
    static const Type& MakeableType(const Json::Value& j, const Place& place, const Type& base, std::string_view what,
                                    const Diagnostics& diagnostics);

private:
    bool Reject(const Place& place, std::string_view field, std::string_view problem) const;
    bool ReadEnum(const Type& type, const Json::Value& j, Any& value, const Place& place, std::string_view field) const;
    bool ReadList(const Type& type, const Json::Value& j, Any& value, const Place& place, std::string_view field) const;
    bool ReadRecord(const Type& type, const Json::Value& j, Any& value, const Place& place) const;
    bool ReadReference(const Type& type, const Json::Value& j, Any& value, const Place& place, std::string_view field) const;
    EngineObject& ResolveAsset(const Json::Value& j, const Place& place) const;
    // {"asset": a mixer's path, "group": a group's path in it}.
    AudioMixerGroup& ResolveGroup(const Json::Value& j, const Place& place) const;
    Component& ResolveComponent(const Json::Value& j, const Place& place, const Type& wanted) const;

    const Diagnostics& diagnostics_;
    const NodeScope* nodes_;
    const AssetLookup* assets_;
    ChildAssets* children_;
};

// True for a resource path that stays inside the content folder: relative, with no "", "." or
// ".." part and no backslash, colon or NUL.
bool IsInsidePath(std::string_view path) noexcept;

// The member of j (an object) named key, or null.
const Json::Value* Find(const Json::Value& j, std::string_view key);
// The member of j named key, or a null value.
const Json::Value& Member(const Json::Value& j, std::string_view key);
// One warning for each key of j (an object) that is not known.
void WarnUnknownKeys(const Json::Value& j, const Place& place, std::initializer_list<std::string_view> known,
                     const Diagnostics& diagnostics);

// ---- Files --------------------------------------------------------------------------------------

// The bytes of file (as text: without a leading byte-order mark); refuses a file that cannot be
// read or is over the content size limit.
std::string ReadFile(const std::filesystem::path& file, bool text, const Diagnostics& diagnostics);
// The JSON document of file; refuses malformed or over-deep JSON as well.
Json::Value ReadDocument(const std::filesystem::path& file, const Diagnostics& diagnostics);
// The file's name without the kind's ending: the name of the object it makes.
std::string NameOf(const std::filesystem::path& file, std::string_view ending);
// The error line of an object that make refused or failed to make; the object, or null.
template <class Make>
auto MakeGuarded(const Diagnostics& diagnostics, Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const Refusal& refusal) {
        diagnostics.Log(refusal);
    } catch (const Exception& error) {
        diagnostics.LogFailure(error);
    }
    return nullptr;
}

template <class T>
bool FieldReader::ReadSetting(const Json::Value& document, std::string_view key, T& out) const {
    const Json::Value* given = Find(document, key);
    if (given == nullptr) return false;
    Any value(out);
    const Place root;
    if (!Read(TypeOf<T>(), *given, value, root.Member(key), key)) return false;
    out = value.As<T>();
    return true;
}

}  // namespace Platform::Content
