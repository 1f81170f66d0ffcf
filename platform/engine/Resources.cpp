/*
 * Maps path names to engine objects and fills that map from a content folder.
 * RegisterContentFolder matches files to the kinds given to AddContentKind, so the kinds must be
 * added first. Files of a loadable kind become lazy entries that Load turns into objects on first
 * use, other files under Resources become text assets at once, and scene files elsewhere in the
 * folder go to SceneManager. The registry holds weak Refs, so an entry does not keep its object
 * alive.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextAsset.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

struct Entry {
    Ref<EngineObject> object;
    std::function<EngineObject*()> make;  // set until the first Load
};

// Built on first use, so it can be called during static initialisation. The transparent
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

std::vector<ContentKind>& Kinds() {
    static std::vector<ContentKind> kinds;
    return kinds;
}

// The first match in list order wins, so where two endings both fit, the order of the kinds
// decides. A file named by the ending alone does not match, as its name would be empty. The
// pointer is good until the list of kinds changes.
const ContentKind* KindOf(const fs::path& file, bool scene) {
    const std::string name = file.filename().string();
    for (const ContentKind& kind : Kinds())
        if ((scene ? bool(kind.buildScene) : bool(kind.load)) && name.size() > kind.ending.size() &&
            name.ends_with(kind.ending))
            return &kind;
    return nullptr;
}

// The kind whose file beside this one file holds the settings of (see ContentKind), or null.
const ContentKind* SettingsKindOf(const fs::path& file) {
    const std::string name = file.filename().string();
    for (const ContentKind& kind : Kinds()) {
        if (kind.settingsEnding.empty() || !kind.load) continue;
        const std::string ending = kind.ending + kind.settingsEnding;
        if (name.size() > ending.size() && name.ends_with(ending)) return &kind;
    }
    return nullptr;
}

// The path of file relative to base without the ending ("" for a plain extension).
std::string PathWithout(const fs::path& relative, const std::string& ending) {
    // With an empty ending "a/b.txt" gives "a/b". Otherwise relative must end with ending, as
    // KindOf has checked, because the resize below cuts by length alone.
    if (ending.empty()) return (relative.parent_path() / relative.stem()).generic_string();
    std::string path = relative.generic_string();
    path.resize(path.size() - ending.size());
    return path;
}

// The files under folder in path order, hidden ones and the skipped folder's left out.
std::vector<fs::path> ListFiles(const fs::path& folder, const fs::path& skip) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        std::error_code kind;
        // Paths are compared as spelled, which works because skip and the iterator's paths both
        // start from the same folder. Without disable_recursion_pending the walk would still go
        // down into the skipped folder.
        if (!skip.empty() && it->path() == skip) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(kind) && !it->path().filename().string().starts_with('.')) files.push_back(it->path());
    }
    if (error) Debug::LogError("Resources: cannot list " + folder.string() + ": " + error.message());
    // Directory order differs between systems; sorting makes the choice between files that claim
    // the same path repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// False, with a logged error, for a file that a link takes out of the content folder or that
// is too large to be content.
bool Admissible(const fs::path& file, const fs::path& content) {
    std::error_code error;
    const fs::path real = fs::canonical(file, error);
    if (error) {
        Debug::LogError("Resources: cannot read " + file.string() + ": " + error.message());
        return false;
    }
    // Compares whole path components, so "/data/content2/a" does not count as inside
    // "/data/content". The content path must be canonical already, since real has its links
    // resolved.
    const auto [end, rest] = std::mismatch(content.begin(), content.end(), real.begin(), real.end());
    if (end != content.end()) {
        Debug::LogError("Resources: " + file.string() + " is left out: it leads out of the content folder");
        return false;
    }
    const std::uintmax_t size = fs::file_size(real, error);
    if (error || size > Resources::kMaxContentFileBytes) {
        Debug::LogError("Resources: " + file.string() + " is left out: " +
                        (error ? error.message() : "larger than " + std::to_string(Resources::kMaxContentFileBytes >> 20) + " MiB"));
        return false;
    }
    return true;
}

}  // namespace

// Replaces whatever the path held before, including a maker that has not run yet.
void Resources::Register(std::string path, EngineObject& object) {
    if (object.IsDestroyed()) throw ArgumentException("Cannot register a destroyed object as a resource");
    Registry()[std::move(path)] = Entry{Ref<EngineObject>(object), {}};
}

void Resources::RegisterLazy(std::string path, std::function<EngineObject*()> make) {
    ThrowIfNull(make, "make");
    Registry()[std::move(path)] = Entry{{}, std::move(make)};
}

bool Resources::Unregister(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    if (it == registry.end()) return false;
    registry.erase(it);
    return true;
}

void Resources::Clear() { Registry().clear(); }

namespace {
int releaseUnusedCalls = 0;
}  // namespace

void Resources::ReleaseUnused() {
    // The initialiser of a static runs once, so the hook is added on the first call only.
    static const bool resetHooked = (FrameHooks::AddReset([] { releaseUnusedCalls = 0; }), true);
    static_cast<void>(resetHooked);
    ++releaseUnusedCalls;
}

int Resources::ReleaseUnusedCount() noexcept { return releaseUnusedCalls; }

void Resources::AddContentKind(ContentKind kind) {
    auto& kinds = Kinds();
    for (ContentKind& k : kinds)
        if (k.ending == kind.ending) {
            // Replaced in place, so the kind keeps its rank in KindOf's search.
            k = std::move(kind);
            return;
        }
    kinds.push_back(std::move(kind));
}

EngineObject* Resources::Load(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    if (it == registry.end()) return nullptr;
    if (it->second.make) {
        // The maker is moved out and cleared before it runs: it may load this same path, which
        // then yields null instead of recursing, or unregister it, which would destroy the
        // function while it is running. It gets one run; if it throws or returns null, later loads
        // give null until the path is registered again.
        const std::function<EngineObject*()> make = std::move(it->second.make);
        it->second.make = nullptr;
        EngineObject* made = make();
        it = registry.find(path);  // make may have registered or unregistered paths
        if (it == registry.end()) return nullptr;
        // Stores the result only if the entry never held an object, so one that the maker
        // registered under this path itself is kept.
        if (made != nullptr && !it->second.object && !it->second.object.WasDestroyed()) it->second.object = made;
    }
    return it->second.object.Get();
}

EngineObject* Resources::Load(std::string_view path, const Type& type) {
    EngineObject* object = Load(path);
    if (object == nullptr) return nullptr;
    if (type.IsInstanceOfType(object)) return object;
    // A node stands in for its components: asking for a component type at a node's path gives the
    // component found on that node.
    if (auto* node = dynamic_cast<SceneNode*>(object)) return node->GetComponent(type);
    return nullptr;
}

int Resources::RegisterContentFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return 0;
    const fs::path content = fs::canonical(folder, error);
    const fs::path root = folder / "Resources";
    int registered = 0;

    if (fs::is_directory(root, error)) {
        std::map<std::string, fs::path, std::less<>> taken;
        for (const fs::path& file : ListFiles(root, {})) {
            const fs::path relative = file.lexically_relative(root);
            // Tested before KindOf, so that a settings file is not registered as content of its
            // own. Cutting settingsEnding off the name leaves the name of the file it belongs to.
            if (const ContentKind* owned = SettingsKindOf(file)) {
                std::string owner = relative.generic_string();
                owner.resize(owner.size() - owned->settingsEnding.size());
                std::error_code missing;
                if (!fs::is_regular_file(root / owner, missing))
                    Debug::LogWarning("Resources: " + relative.generic_string() + " is left out: it holds the settings of " + owner +
                                      ", which is not there");
                continue;
            }
            // A kind that can only build scenes is not matched here, so its files under Resources
            // become text assets.
            const ContentKind* kind = KindOf(file, false);
            const std::string path = PathWithout(relative, kind != nullptr ? kind->ending : std::string());
            // The first file in path order keeps the name: of "a/b.json" and "a/b.txt", with no
            // kind for either, the first becomes "a/b". A file enters taken only after passing its
            // checks, so a rejected one leaves the path free for the next.
            if (const auto it = taken.find(path); it != taken.end()) {
                Debug::LogWarning("Resources: " + relative.generic_string() + " is left out, " + path + " is " +
                                  it->second.lexically_relative(root).generic_string());
                continue;
            }
            if (!Admissible(file, content)) continue;
            if (kind != nullptr) {
                taken.emplace(path, file);
                // Captures a copy of the load function, not the kind pointer, since the list of
                // kinds may change before the first Load.
                RegisterLazy(path, [load = kind->load, file, path] { return load(file, path); });
                continue;
            }
            std::ifstream in(file, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad() || !in.is_open()) {
                Debug::LogError("Resources: cannot read " + file.string());
                continue;
            }
            taken.emplace(path, file);
            // The asset is named without its folders: "a/b.txt" is registered as "a/b" and named
            // "b".
            Register(path, TextAsset::Create(relative.stem().string(), std::move(bytes)));
        }
        registered += static_cast<int>(taken.size());
    }

    // Leaves out root, so a scene file under Resources is not registered as a scene.
    for (const fs::path& file : ListFiles(folder, root)) {
        const ContentKind* kind = KindOf(file, true);
        if (kind == nullptr || !Admissible(file, content)) continue;
        const std::string path = PathWithout(file.lexically_relative(folder), kind->ending);
        std::string name = file.filename().string();
        name.resize(name.size() - kind->ending.size());
        SceneManager::Register({std::move(name), path, [build = kind->buildScene, file] { build(file); }});
        ++registered;
    }
    return registered;
}

}  // namespace Platform
