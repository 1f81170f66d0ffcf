/*
 * Turns parsed JSON content into values on reflected objects, with every complaint tied to a JSON
 * pointer. Fill walks an object's keys, SetMember finds the member, and Read picks a reader by the
 * member's type, recursing through lists, structs and references. There are two grades of failure:
 * Reject warns and keeps the default for one value, while Refuse throws a Refusal that abandons
 * the work in hand. ChildAssets handles data assets written inline: Scan must index the named ones
 * before any field is filled, Define and Find then make them on demand, and Adopt comes last to
 * publish them and hand them to the engine.
 */
#include "platform/content/FieldReader.h"

#include <cstdint>
#include <system_error>
#include <typeindex>
#include <unordered_map>

#include "platform/audio/AudioMixer.h"
#include "platform/content/Content.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/Files.h"

namespace Platform::Content {

namespace {

// ---- Places --------------------------------------------------------------------------------

void AppendEscaped(std::string& out, std::string_view key) {
    // Uses JSON pointer escapes, so that a slash inside a key is not taken for a step down:
    // "a/b~c" becomes "a~1b~0c". Working one character at a time keeps the tildes written here
    // from being escaped again.
    for (const char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}

// ---- Scalars ---------------------------------------------------------------------------------

using ScalarRead = bool (*)(const Json::Value& j, Any& value, std::string& problem);

// The storage layer's typed readers: one place decides ranges, fractions and float forms.
template <class T>
bool ReadScalar(const Json::Value& j, Any& value, std::string& problem) {
    T v{};
    Json::Reader reader;
    try {
        Json::ReadValue(j, v, reader);
    } catch (const JsonException& error) {
        // The lead is cut off because Reject puts its own field name in front of the problem.
        constexpr std::string_view prefix = "JSON value: ";
        const std::string& message = error.Message();
        problem = message.starts_with(prefix) ? message.substr(prefix.size()) : message;
        return false;
    }
    // Assigned only once the read has succeeded, so a failed read leaves the caller's value as it
    // was.
    value = Any(std::move(v));
    return true;
}

// Null means "not a scalar" rather than an error; Read then goes on to try enums, references,
// lists and structs.
ScalarRead ScalarReaderOf(const Type& type) {
    static const std::unordered_map<std::type_index, ScalarRead> readers{
        {typeid(bool), &ReadScalar<bool>},
        {typeid(std::int8_t), &ReadScalar<std::int8_t>},
        {typeid(std::uint8_t), &ReadScalar<std::uint8_t>},
        {typeid(std::int16_t), &ReadScalar<std::int16_t>},
        {typeid(std::uint16_t), &ReadScalar<std::uint16_t>},
        {typeid(std::int32_t), &ReadScalar<std::int32_t>},
        {typeid(std::uint32_t), &ReadScalar<std::uint32_t>},
        {typeid(std::int64_t), &ReadScalar<std::int64_t>},
        {typeid(std::uint64_t), &ReadScalar<std::uint64_t>},
        {typeid(float), &ReadScalar<float>},
        {typeid(double), &ReadScalar<double>},
        {typeid(std::string), &ReadScalar<std::string>},
    };
    const auto it = readers.find(type.TypeIndex());
    return it == readers.end() ? nullptr : it->second;
}

// Anything that is not a field is cast to a property without a check, so members passed in must be
// one or the other.
bool Writable(const MemberInfo& member) {
    if (member.MemberType() == MemberTypes::Field) return !static_cast<const FieldInfo&>(member).IsInitOnly();
    return static_cast<const PropertyInfo&>(member).CanWrite();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Strips spaces only, not tabs or line breaks. The result is a view into the caller's text and
// must not outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Names and values are parallel lists, matched by index. The comparison is exact, including case,
// and out is left untouched when no name matches.
bool EnumNamed(const Type& type, std::string_view name, std::int64_t& out) {
    const auto& names = type.GetEnumNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = type.GetEnumValues()[i];
            return true;
        }
    return false;
}

const char* const kReferenceForms =
    "expected a reference: null, {\"asset\": path}, {\"asset\": path, \"group\": path}, {\"node\": path} or "
    "{\"component\": {\"node\": path, \"type\": name}}";

}  // namespace

// ---- Place ------------------------------------------------------------------------------------

void Place::Append(std::string& out) const {
    // The topmost place writes its key as it stands, with no slash and no escaping, so it acts as
    // a prefix for everything beneath it.
    if (parent_ == nullptr) {
        out += key_;
        return;
    }
    // The parent writes first, which gives the steps in order from the root: item 2 of member
    // "points" under an empty root reads "/points/2".
    parent_->Append(out);
    out += '/';
    if (item_) out += std::to_string(index_);
    else AppendEscaped(out, key_);
}

// The text is put together only when asked for, so walking through a document costs no string
// building for places that raise no complaint.
std::string Place::Pointer() const {
    std::string out;
    Append(out);
    return out;
}

// ---- Diagnostics ------------------------------------------------------------------------------

std::string Diagnostics::Line(const std::string& pointer, std::string_view reason) const {
    std::string line = "Content: " + file_ + " at " + (pointer.empty() ? std::string("(root)") : pointer) + ": ";
    line += reason;
    return line;
}

// Must throw, never return: callers dereference pointers straight after checking them through this
// call. The place is turned into text here because places are locals that vanish as the stack
// unwinds.
void Diagnostics::Refuse(const Place& place, std::string reason) const { throw Refusal{place.Pointer(), std::move(reason)}; }

void Diagnostics::Warn(const Place& place, std::string_view reason) const { Debug::LogWarning(Line(place.Pointer(), reason)); }

void Diagnostics::Error(const Place& place, std::string_view reason) const { Debug::LogError(Line(place.Pointer(), reason)); }

void Diagnostics::Log(const Refusal& refusal) const { Debug::LogError(Line(refusal.pointer, refusal.reason)); }

// An Exception carries no place, so the empty pointer makes the line say "(root)".
void Diagnostics::LogFailure(const Exception& error) const {
    Debug::LogError(Line({}, "the object could not be made: " + error.Message()));
}

// ---- Helpers ----------------------------------------------------------------------------------

bool IsInsidePath(std::string_view path) noexcept {
    // The length 3 is given explicitly because the last forbidden character is a NUL, which would
    // otherwise end the literal early and drop out of the set.
    if (path.empty() || path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty part covers a leading, trailing or doubled slash, so "/a", "a/" and "a//b" all
        // fail, as does "a/../b", while "a/b" passes. The test is on text alone and does not look
        // at the disk.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Null for a missing key and also when j is not an object. A key whose value is JSON null still
// gives a pointer. The result points into j and lives no longer than it does.
const Json::Value* Find(const Json::Value& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Gives a shared null value for a missing key, so callers can treat "absent" and "null" alike;
// Define relies on this when a child has no "fields", since Fill returns at once on null.
const Json::Value& Member(const Json::Value& j, std::string_view key) {
    static const Json::Value kAbsent;
    const Json::Value* found = Find(j, key);
    return found != nullptr ? *found : kAbsent;
}

// An unknown key only warns, so a misspelt one does not stop the rest of the object from loading.
void WarnUnknownKeys(const Json::Value& j, const Place& place, std::initializer_list<std::string_view> known,
                     const Diagnostics& diagnostics) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool listed = false;
        for (std::string_view k : known) listed = listed || it.key() == k;
        if (!listed) diagnostics.Warn(place.Member(it.key()), "unknown key \"" + it.key() + "\"; it is left out");
    }
}

// ---- Files ------------------------------------------------------------------------------------

std::string ReadFile(const std::filesystem::path& file, bool text, const Diagnostics& diagnostics) {
    const Place root;
    std::error_code error;
    // The error_code overload reports a missing or unreadable file through error instead of
    // throwing, so it can become a Refusal like the other failures.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) diagnostics.Refuse(root, "cannot read the file: " + error.message());
    // Checked before reading, so an oversized file is never pulled into memory; a file of exactly
    // the limit passes. The message spells the size out and has to change together with the
    // constant.
    if (size > Resources::kMaxContentFileBytes) diagnostics.Refuse(root, "the file is larger than 16 MiB");
    try {
        if (text) return Files::ReadText(file);
        const Files::Bytes bytes = Files::ReadBytes(file);
        return std::string(bytes.begin(), bytes.end());
    } catch (const IOException& failure) {
        // Refuse throws, which is why no return follows it.
        diagnostics.Refuse(root, failure.Message());
    }
}

Json::Value ReadDocument(const std::filesystem::path& file, const Diagnostics& diagnostics) {
    const std::string text = ReadFile(file, true, diagnostics);
    try {
        // Scan and Read recurse once or more per level of nesting, so the depth let through here
        // also governs how much stack they use.
        return Json::Parse(text, kMaxDepth);
    } catch (const JsonException& failure) {
        diagnostics.Refuse(Place(), failure.Message());
    }
}

// Drops the folders and then the ending if it is there: "props/door.node.json" with ".node.json"
// gives "door". A name without that ending is kept whole.
std::string NameOf(const std::filesystem::path& file, std::string_view ending) {
    std::string name = file.filename().string();
    if (name.ends_with(ending)) name.resize(name.size() - ending.size());
    return name;
}

// ---- FieldReader ------------------------------------------------------------------------------

bool FieldReader::Reject(const Place& place, std::string_view field, std::string_view problem) const {
    // The false result lets readers write "return Reject(...)", and it is what stops SetMember
    // from storing anything.
    diagnostics_.Warn(place, "field " + Quoted(field) + ": " + std::string(problem) + "; the default is kept");
    return false;
}

// Null counts as "no fields" and passes silently. Each key is handled separately, so one that is
// unknown or does not fit leaves the others to be set.
void FieldReader::Fill(Object& target, const Json::Value& fields, const Place& place) const {
    if (fields.is_null()) return;
    if (!fields.is_object()) {
        diagnostics_.Warn(place, "expected an object of fields; nothing is set");
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) SetMember(target, it.key(), it.value(), place.Member(it.key()));
}

void FieldReader::SetMember(Object& target, std::string_view key, const Json::Value& j, const Place& place) const {
    const Type& type = target.GetType();
    const MemberInfo* member = type.FindDataMember(key);
    if (member == nullptr) {
        diagnostics_.Warn(place, "unknown field " + Quoted(key) + " of " + type.FullName() + "; it is left out");
        return;
    }
    if (!Writable(*member)) {
        diagnostics_.Warn(place, "field " + Quoted(key) + " of " + type.FullName() + " cannot be set; it is left out");
        return;
    }
    try {
        // Reading starts from the member's present value so that a struct given in part keeps the
        // rest: with {x: 1, y: 2} on the object, {"y": 5} stores {x: 1, y: 5}.
        Any value = member->GetValue(&target);
        if (Read(member->ValueType(), j, value, place, key)) member->SetValue(&target, value);
    } catch (const Exception& error) {
        Reject(place, key, "the value was refused: " + error.Message());
    }
}

// True means value is ready to be stored. On false every branch leaves value as it came in, which
// ReadList depends on for items that do not fit.
bool FieldReader::Read(const Type& type, const Json::Value& j, Any& value, const Place& place, std::string_view field) const {
    // Scalars are looked up first by exact type; the remaining kinds are told apart by asking the
    // type itself.
    if (const ScalarRead read = ScalarReaderOf(type)) {
        std::string problem;
        return read(j, value, problem) || Reject(place, field, problem);
    }
    if (type.IsEnum()) return ReadEnum(type, j, value, place, field);
    if (type.IsReference()) return ReadReference(type, j, value, place, field);
    if (type.IsList()) return ReadList(type, j, value, place, field);
    if (type.Kind() == TypeKind::Struct) {
        if (!j.is_object()) return Reject(place, field, "expected an object of the fields of " + type.FullName());
        return ReadRecord(type, j, value, place);
    }
    return Reject(place, field, "content cannot set a value of type " + type.FullName());
}

bool FieldReader::ReadEnum(const Type& type, const Json::Value& j, Any& value, const Place& place, std::string_view field) const {
    std::int64_t number = 0;
    if (j.is_string()) {
        // A flags enum may combine names: "Top, Left".
        std::string_view names = j.get_ref<const std::string&>();
        std::int64_t combined = 0;
        while (true) {
            // Only a flags enum is split at commas. For a plain enum the whole text is a single
            // name, so "Top, Left" is looked up as written and fails.
            const std::size_t comma = type.IsFlagsEnum() ? names.find(',') : std::string_view::npos;
            const std::string_view name = Trimmed(names.substr(0, comma));
            std::int64_t one = 0;
            if (!EnumNamed(type, name, one)) return Reject(place, field, type.FullName() + " has no value named " + Quoted(name));
            // With Top = 1 and Left = 4, "Top, Left" gives 1 | 4 = 5. One unknown name rejects the
            // whole text, so no partial combination is stored.
            combined |= one;
            if (comma == std::string_view::npos) break;
            names.remove_prefix(comma + 1);
        }
        number = combined;
    } else if (j.is_number_integer() && !(j.is_number_unsigned() && j.get<std::uint64_t>() > INT64_MAX)) {
        // Unsigned numbers above INT64_MAX were kept out by the condition, as they would not fit
        // here and could turn into a different, negative value.
        number = j.get<std::int64_t>();
    } else {
        return Reject(place, field, "expected a name or a whole number of " + type.FullName());
    }
    try {
        // A number the enum does not accept surfaces as an exception, turned into an ordinary
        // rejection so that a list or struct around it can carry on.
        value = type.EnumValue(number);
    } catch (const ArgumentOutOfRangeException& error) {
        return Reject(place, field, error.Message());
    }
    return true;
}

bool FieldReader::ReadList(const Type& type, const Json::Value& j, Any& value, const Place& place, std::string_view field) const {
    // Null resets the list to the type's default instead of counting as a mismatch.
    if (j.is_null()) {
        value = type.DefaultValue();
        return true;
    }
    if (!j.is_array()) return Reject(place, field, "expected a list");
    const Type& element = *type.GenericArguments()[0];
    std::vector<Any> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Items start from the element's default, not from what the list held before, so the list
        // is replaced as a whole. Its length and order follow the JSON: for an element default of
        // 0, [1, "x", 3] becomes [1, 0, 3].
        Any item = element.DefaultValue();
        Read(element, j[i], item, place.Item(i), field);  // an item that does not fit keeps its default
        items.push_back(std::move(item));
    }
    value = type.MakeList(items);
    return true;
}

bool FieldReader::ReadRecord(const Type& type, const Json::Value& j, Any& value, const Place& place) const {
    // Callers normally pass the present value, to be edited field by field; an empty one needs a
    // full record to start from.
    if (!value.HasValue()) value = type.DefaultValue();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Place at = place.Member(it.key());
        const MemberInfo* member = type.FindDataMember(it.key());
        if (member == nullptr) {
            diagnostics_.Warn(at, "unknown field " + Quoted(it.key()) + " of " + type.FullName() + "; it is left out");
            continue;
        }
        // Caught per field, so a refused value costs only that field. Left to the handler in
        // SetMember, it would discard the whole struct along with the fields already read.
        try {
            Any inner = member->GetValueIn(value);
            // The inner value is a separate Any, so changing it does nothing to the record until
            // WithValueIn builds the updated one. Nested structs work the same way at each level.
            if (Read(member->ValueType(), it.value(), inner, at, it.key())) value = member->WithValueIn(value, inner);
        } catch (const Exception& error) {
            Reject(at, it.key(), "the value was refused: " + error.Message());
        }
    }
    return true;
}

bool FieldReader::ReadReference(const Type& type, const Json::Value& j, Any& value, const Place& place,
                                std::string_view field) const {
    const Type& target = *type.GenericArguments()[0];
    if (j.is_null()) {
        value = type.MakeReference(nullptr);
        return true;
    }
    // A "type" key at the top level marks an inline child, but only where the field itself wants a
    // data asset. The component form keeps its "type" one level down and so does not match.
    if (children_ != nullptr && j.is_object() && Find(j, "type") != nullptr && TypeOf<DataAsset>().IsAssignableFrom(target)) {
        DataAsset* child = children_->Define(j, place, *this);
        if (child != nullptr && !target.IsInstanceOfType(child))
            return Reject(place, field, "the child is a " + child->GetType().FullName() + ", not a " + target.FullName());
        // When Define gives null it has already logged why, and the reference is set to null
        // instead of keeping the default.
        value = type.MakeReference(child);
        return true;
    }
    // Handles {"asset": "path#name"}, which points at a named child inside a document. It has to
    // come before the plain asset form, which would take the whole text as a path.
    if (const Json::Value* asset = j.is_object() && j.size() == 1 ? Find(j, "asset") : nullptr;
        asset != nullptr && asset->is_string() && asset->get_ref<const std::string&>().find('#') != std::string::npos) {
        const std::string& text = asset->get_ref<const std::string&>();
        // Splits at the first '#', so any later one belongs to the name. With nothing before it,
        // as in "#bulb", the child is looked for in the current document.
        const std::size_t hash = text.find('#');
        const std::string path = text.substr(0, hash);
        const std::string name = text.substr(hash + 1);
        const Place at = place.Member("asset");
        DataAsset* child = nullptr;
        if (path.empty()) {
            if (children_ != nullptr) child = children_->Find(name, at);
            else diagnostics_.Error(at, "no child named " + Quoted(name) + " in this file");
        } else {
            if (!IsInsidePath(path)) diagnostics_.Refuse(at, "the path " + Quoted(path) + " leaves the content folder");
            // Called for its side effect: loading the document is what can publish its children.
            // The returned object is not needed, since the lookup below goes by path and name.
            if (assets_ == nullptr || !*assets_ || (*assets_)(path) == nullptr) Resources::Load(path);
            child = ChildAssets::Published(path, name);
            // A missing child is logged and leaves a null reference, whereas a missing plain asset
            // is refused outright in ResolveAsset.
            if (child == nullptr) diagnostics_.Error(at, "no child named " + Quoted(name) + " in " + Quoted(path));
        }
        if (child != nullptr && !target.IsInstanceOfType(child))
            return Reject(place, field, "the child is a " + child->GetType().FullName() + ", not a " + target.FullName());
        value = type.MakeReference(child);
        return true;
    }
    // The group form is the single one with two keys; any other object must have exactly one, so a
    // stray extra key is rejected instead of ignored.
    const bool grouped = j.is_object() && j.size() == 2 && Find(j, "asset") != nullptr && Find(j, "group") != nullptr;
    if (!j.is_object() || (j.size() != 1 && !grouped)) return Reject(place, field, kReferenceForms);
    const auto entry = j.begin();
    const Place at = place.Member(entry.key());
    // Each resolver either returns a reference or throws, so found is not null once this chain is
    // passed.
    EngineObject* found = nullptr;
    if (grouped) found = &ResolveGroup(j, place);
    else if (entry.key() == "asset") found = &ResolveAsset(entry.value(), at);
    else if (entry.key() == "node") found = &FindNode(entry.value(), at);
    else if (entry.key() == "component") found = &ResolveComponent(entry.value(), at, target);
    else return Reject(place, field, kReferenceForms);

    EngineObject* fitting = target.IsInstanceOfType(found) ? found : nullptr;
    // A node can stand in for one of its components: {"node": "Door"} in a field that wants a
    // component takes the matching one from that node. An asset that is itself a node gets the
    // same treatment.
    if (auto* node = dynamic_cast<SceneNode*>(found); fitting == nullptr && node != nullptr) fitting = node->GetComponent(target);
    if (fitting == nullptr)
        return Reject(place, field, "the " + entry.key() + " is a " + found->GetType().FullName() + ", not a " + target.FullName());
    value = type.MakeReference(fitting);
    return true;
}

EngineObject& FieldReader::ResolveAsset(const Json::Value& j, const Place& place) const {
    if (!j.is_string()) diagnostics_.Refuse(place, "expected a resource path");
    const std::string& path = j.get_ref<const std::string&>();
    if (!IsInsidePath(path)) diagnostics_.Refuse(place, "the path " + Quoted(path) + " leaves the content folder");
    // The optional assets_ lookup has the first say; Resources is asked when there is no lookup or
    // it gives null.
    EngineObject* object = assets_ != nullptr && *assets_ ? (*assets_)(path) : nullptr;
    if (object == nullptr) object = Resources::Load(path);
    if (object == nullptr) diagnostics_.Refuse(place, "no resource at " + Quoted(path));
    return *object;
}

AudioMixerGroup& FieldReader::ResolveGroup(const Json::Value& j, const Place& place) const {
    const Place at = place.Member("group");
    // ReadReference has checked that both keys exist, so at() finds them. The mixer goes through
    // ResolveAsset and obeys the same path rules as any asset.
    auto* mixer = dynamic_cast<AudioMixer*>(&ResolveAsset(j.at("asset"), place.Member("asset")));
    if (mixer == nullptr) diagnostics_.Refuse(place.Member("asset"), "a group belongs to a Platform.AudioMixer");
    const Json::Value& path = j.at("group");
    if (!path.is_string()) diagnostics_.Refuse(at, "expected a group path");
    AudioMixerGroup* group = nullptr;
    try {
        group = mixer->FindGroup(path.get_ref<const std::string&>());
    } catch (const ArgumentException& error) {
        // Turned into a Refusal so that the report points at the "group" key.
        diagnostics_.Refuse(at, error.Message());
    }
    if (group == nullptr) diagnostics_.Refuse(at, "no group " + Quoted(path.get_ref<const std::string&>()) + " in " + mixer->name());
    return *group;
}

SceneNode& FieldReader::FindNode(const Json::Value& j, const Place& place) const {
    if (!j.is_string()) diagnostics_.Refuse(place, "expected a node path");
    // nodes_ describes the tree being built: a single root for a template, a set of roots for a
    // scene.
    if (nodes_ == nullptr) diagnostics_.Refuse(place, "a node is referred to outside a template or scene");
    const std::string& path = j.get_ref<const std::string&>();
    const char* const where = nodes_->root != nullptr ? " in this template" : " in this scene";
    // Only a template has one root for an empty path to mean; in a scene the same path fails the
    // check that follows.
    if (path.empty() && nodes_->root != nullptr) return *nodes_->root;
    if (!IsInsidePath(path)) diagnostics_.Refuse(place, "the path " + Quoted(path) + " points outside" + std::string(where));

    const std::string_view text = path;
    const std::size_t slash = text.find('/');
    SceneNode* start = nodes_->root;
    std::string_view rest = text;
    if (start == nullptr) {
        // In a scene the first part picks the root and the rest is searched beneath it:
        // "Level/Door/Handle" takes root "Level", then finds "Door/Handle". In a template the
        // whole path is already relative to the root. Among roots of the same name the first wins.
        const std::string_view first = text.substr(0, slash);
        for (SceneNode* root : nodes_->roots)
            if (root->name() == first) {
                start = root;
                break;
            }
        rest = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    }
    // An empty rest means the path named the starting root itself, so no search is made.
    Transform* found = start == nullptr ? nullptr : (rest.empty() ? &start->transform() : start->transform().Find(rest));
    if (found == nullptr) diagnostics_.Refuse(place, "no node at " + Quoted(path) + where);
    return found->sceneNode();
}

Component& FieldReader::ResolveComponent(const Json::Value& j, const Place& place, const Type& wanted) const {
    if (!j.is_object()) diagnostics_.Refuse(place, "expected {\"node\": path, \"type\": name}");
    static const Json::Value kRoot = "";
    const Json::Value* node = Find(j, "node");
    SceneNode& owner = FindNode(node != nullptr ? *node : kRoot, place.Member("node"));
    const Json::Value* typeName = Find(j, "type");
    // Without a "type" key the field's own type decides which component is taken. A named type may
    // be any component; whether it fits the field is checked afterwards in ReadReference.
    const Type* type = &wanted;
    if (typeName != nullptr) type = &NamedType(*typeName, place.Member("type"), TypeOf<Component>(), "component", diagnostics_);
    Component* component = owner.GetComponent(*type);
    if (component == nullptr) diagnostics_.Refuse(place, "no " + type->FullName() + " on " + Quoted(owner.name()));
    return *component;
}

// Enough for looking something up, where an abstract base is a fair request; MakeableType adds
// what is needed to create one.
const Type& FieldReader::NamedType(const Json::Value& j, const Place& place, const Type& base, std::string_view what,
                                   const Diagnostics& diagnostics) {
    if (!j.is_string()) diagnostics.Refuse(place, "expected a type name");
    const std::string& name = j.get_ref<const std::string&>();
    const Type* type = FindType(name);
    if (type == nullptr) diagnostics.Refuse(place, "unknown type " + Quoted(name));
    if (!base.IsAssignableFrom(*type)) diagnostics.Refuse(place, type->FullName() + " is not a " + std::string(what));
    return *type;
}

const Type& FieldReader::MakeableType(const Json::Value& j, const Place& place, const Type& base, std::string_view what,
                                      const Diagnostics& diagnostics) {
    const Type& type = NamedType(j, place, base, what, diagnostics);
    // Transform is excluded by name, whatever its constructor allows.
    if (type.IsAbstract() || !type.HasDefaultConstructor() || type == TypeOf<Transform>())
        diagnostics.Refuse(place, type.FullName() + " cannot be made by content");
    return type;
}

// ---- Inline children --------------------------------------------------------------------------

namespace {

// Children published by document path, held weakly: a destroyed one reads as absent.
std::map<std::string, std::map<std::string, Ref<DataAsset>, std::less<>>, std::less<>>& PublishedChildren() {
    // One table for the whole process, keyed by document path and then child name, and built on
    // first use.
    static std::map<std::string, std::map<std::string, Ref<DataAsset>, std::less<>>, std::less<>> published;
    return published;
}

// A registered data-asset type named by j, or null (j is then no child's type).
const Type* ChildType(const Json::Value& j) {
    // Stays silent where NamedType would refuse, because Scan meets every "type" key in the
    // document, including those that name components.
    if (!j.is_string()) return nullptr;
    const Type* type = FindType(j.get_ref<const std::string&>());
    return type != nullptr && TypeOf<DataAsset>().IsAssignableFrom(*type) ? type : nullptr;
}

}  // namespace

// Runs over the whole document ahead of filling, so that a "#name" reference may come before the
// child it names.
void ChildAssets::Scan(const Json::Value& j, const Place& place) {
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) Scan(j[i], place.Item(i));
        return;
    }
    if (!j.is_object()) return;
    // The namespace is spelled out because ChildAssets has a Find of its own that hides the free
    // function.
    const Json::Value* name = Content::Find(j, "name");
    // try_emplace keeps the first child of a name. The pointer stored with it lets Define
    // recognise that place and turn away a later child with the same name.
    if (const Type* type = ChildType(Member(j, "type")); type != nullptr && name != nullptr && name->is_string())
        named_.try_emplace(name->get_ref<const std::string&>(), Child{place.Pointer(), type, nullptr, false});
    // Goes on into the object even after recording it, since a child's fields can hold further
    // children.
    for (auto it = j.begin(); it != j.end(); ++it) Scan(it.value(), place.Member(it.key()));
}

DataAsset& ChildAssets::Make(const Type& type, const std::string& name) {
    // Repeats the check from MakeableType because Find arrives with a type that has only been
    // through ChildType, which lets abstract ones pass.
    if (type.IsAbstract() || !type.HasDefaultConstructor())
        diagnostics_.Refuse(Place(), type.FullName() + " cannot be made by content");
    std::shared_ptr<DataAsset> asset = std::dynamic_pointer_cast<DataAsset>(type.CreateInstance());
    if (!asset) diagnostics_.Refuse(Place(), type.FullName() + " did not make a data asset");
    asset->SetName(name);
    // Callers take shared ownership from made_.back() straight after this call, so the new asset
    // must be the last entry.
    made_.push_back(asset);
    return *asset;
}

DataAsset* ChildAssets::Define(const Json::Value& j, const Place& place, const FieldReader& reader) {
    const Type& type = FieldReader::MakeableType(Member(j, "type"), place.Member("type"), TypeOf<DataAsset>(), "data asset", diagnostics_);
    WarnUnknownKeys(j, place, {"type", "name", "fields"}, diagnostics_);
    const Json::Value* name = Content::Find(j, "name");
    DataAsset* asset = nullptr;
    if (name != nullptr && name->is_string()) {
        const std::string& text = name->get_ref<const std::string&>();
        auto found = named_.find(text);
        // Covers a name that Scan did not record; the entry gets this place, so the check below
        // passes for it.
        if (found == named_.end()) found = named_.try_emplace(text, Child{place.Pointer(), &type, nullptr, false}).first;
        Child& child = found->second;
        // With "lamp" at both /fields/a and /fields/b, the entry holds the first pointer, so the
        // second is reported and left null. The defined flag also catches the same place being
        // read twice.
        if (child.defined || child.pointer != place.Pointer()) {
            diagnostics_.Error(place, "a second child named " + Quoted(text) + "; the reference is left empty");
            return nullptr;
        }
        child.defined = true;
        // An earlier reference may already have made the child through Find. That object is reused
        // and filled, so references handed out before stay good.
        if (child.made == nullptr) {
            Make(type, text);
            child.made = made_.back();
        }
        asset = child.made.get();
    } else {
        if (name != nullptr) diagnostics_.Warn(place.Member("name"), "expected a text; the child has no name");
        asset = &Make(type, {});
    }
    // Comes after the child is entered under its name, so its own fields can refer back to it,
    // directly or through another child.
    reader.Fill(*asset, Member(j, "fields"), place.Member("fields"));
    return asset;
}

// May return a child whose fields are not set yet; Define later fills the same object. Callers
// should use the result as a reference and not read its contents.
DataAsset* ChildAssets::Find(const std::string& name, const Place& place) {
    const auto found = named_.find(name);
    if (found == named_.end()) {
        diagnostics_.Error(place, "no child named " + Quoted(name) + " in this file; the reference is left empty");
        return nullptr;
    }
    Child& child = found->second;
    if (child.made == nullptr) {
        Make(*child.type, name);
        child.made = made_.back();
    }
    return child.made.get();
}

void ChildAssets::Adopt() {
    auto& published = PublishedChildren()[path_];
    // A document loaded again replaces its former set, so names it no longer has stop resolving.
    published.clear();
    for (const auto& [name, child] : named_)
        if (child.made != nullptr) published[name] = Ref<DataAsset>(*child.made);
    // Covers unnamed children too, which were never published. Publishing is finished before the
    // first OnAfterLoad runs.
    for (auto& asset : made_) {
        try {
            asset->OnAfterLoad();
        } catch (const std::exception& error) {
            // A hook that throws is logged against its asset, and that asset is still adopted like
            // the others.
            Debug::LogException(error, asset.get());
        }
        // Ownership moves to the engine here, so this has to follow the handler above, which still
        // uses the pointer.
        Engine::Adopt(std::move(asset));
    }
    made_.clear();
}

// Null for an unknown document, an unknown name or a child since destroyed. It searches with find
// instead of indexing, so asking adds no empty entries to the table.
DataAsset* ChildAssets::Published(const std::string& path, const std::string& name) {
    auto& published = PublishedChildren();
    const auto file = published.find(path);
    if (file == published.end()) return nullptr;
    const auto child = file->second.find(name);
    return child == file->second.end() ? nullptr : child->second.Get();
}

}  // namespace Platform::Content
