#pragma once
// ContentBundle: a bundle of content files read as a whole: a folder, or an uncompressed POSIX
// ustar archive of files. An entry's path is its asset path ("Assets/Bundle/Logo/LogoView3D.blueprint"),
// matched ignoring ASCII case. What an entry gives is told by its ending:
//
// - ".blueprint": a template (the content loader's template form), whose root Load gives, or the
//   root's component of a component type;
// - ".asset": a data asset (the content loader's asset form);
// - ".png": a texture, and a sprite over all of it with its pivot at the centre;
// - ".mp3", ".wav", ".ogg": an audio clip in the audio area's content form, a name and the length
//   its file's headers give (AudioFileLength.h);
// - anything else: a text asset of the bytes.
//
// Objects are named after their file without the ending, made by the first Load and kept; a Load
// of another kind, or of a path the bundle lacks, gives null. In the bundle's documents
// {"asset": "Assets/..."} is looked up in the same bundle, then in the other loaded ones (in the
// order they were loaded); other paths in Resources. An entry that cannot be made is reported
// once on the log (the content loader's line for documents) and gives null from then on.
//
// Open refuses a bundle whole with BundleException "Cannot read bundle <address>: <reason>": a
// header or checksum that is not right, links and other entries that are not files, names that are
// absolute or hold "..", "." or empty segments or a "\", two names equal but for case, data past
// the end, more than 512 MiB.
//
// Bundles live in the engine's object store. Unload(destroyLoaded) forgets the entries (destroying
// what was made from them when asked), takes the bundle out of the loaded ones, and destroys it at
// the end of the frame.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

class BundleException : public Exception {
public:
    using Exception::Exception;
    std::string TypeName() const override { return "System.IO.IOException"; }
};

class ContentBundle final : public EngineObject {
    PLATFORM_CLASS(ContentBundle, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{512} << 20;

    // The bundle at path (a folder or an archive), loaded. address names it in the refusal
    // (path by default); the bundle's name is the file or folder name less a ".bundle" ending.
    static ContentBundle& Open(const std::filesystem::path& path, std::string address = {});
    // The bundles loaded, in the order they were.
    static std::vector<ContentBundle*> LoadedBundles();

    ContentBundle(Key, std::string name);
    ContentBundle(const ContentBundle&) = delete;

    bool isLoaded() const noexcept { return loaded_; }
    // Every entry's path in lower case, in the archive's order (a folder's: by path).
    std::vector<std::string> AssetPaths() const;
    bool Contains(std::string_view path) const;

    // The object of the entry at path, or of the first entry whose file name without its ending
    // is path; null when there is none or it cannot be made.
    EngineObject* Load(std::string_view path);
    // As Load, when the object is (or the template root has, or the picture is) a `type`.
    EngineObject* Load(std::string_view path, const Type& type);
    template <class T>
    T* Load(std::string_view path) {
        static_assert(std::is_base_of_v<EngineObject, T>, "ContentBundle::Load: T must be an engine object");
        return dynamic_cast<T*>(Load(path, TypeOf<T>()));
    }

    void Unload(bool destroyLoaded);

private:
    struct Entry {
        std::string path;  // as the bundle holds it
        std::uint64_t offset = 0, size = 0;  // in the archive
        Ref<EngineObject> object;
        Ref<Sprite> sprite;
        bool failed = false;
        bool making = false;
    };

    Entry* Find(std::string_view path, bool byFileName);
    EngineObject* Make(Entry& entry);
    EngineObject* MakeFrom(Entry& entry, const std::string& bytes);
    std::string ReadEntry(const Entry& entry) const;
    // Asset references of this bundle's documents.
    EngineObject* FindReferenced(std::string_view path);
    void Index();

    std::filesystem::path source_;
    bool archive_ = false;
    bool loaded_ = true;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> byPath_;      // lower-case path
    std::unordered_map<std::string, std::size_t> byFileName_;  // lower-case file name without ending: the first
};

}  // namespace Platform
