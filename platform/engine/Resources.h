#pragma once
// Resources packed with the app, loaded by path. Content and tests fill the registry with
// engine objects (template nodes, data assets); Load returns null when the path holds nothing
// or an object of another type. The registry does not own its objects: a destroyed one is
// absent. Engine::Reset empties it.
//
// A path may also be registered lazily (RegisterLazy): its object is made by the first Load and
// kept, so every later Load returns the same object. Content files are registered so: the kinds
// of content a library above the engine reads (platform/content adds data assets, templates and
// scenes) are added as ContentKinds, told apart by the ending of the file name.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"

namespace Platform {

// A kind of content file, told apart by the ending of its name (".asset.json").
struct ContentKind {
    std::string ending;
    // Files under Resources/: makes the object of file on the first Load of path (its path there
    // without the ending); null when it cannot (having logged why).
    std::function<EngineObject*(const std::filesystem::path& file, const std::string& path)> load;
    // Files elsewhere in the content folder: builds the scene of file while it loads.
    std::function<void(const std::filesystem::path& file)> buildScene;
    // When not empty, a file named as one of this kind plus this ending ("Dots.png" and
    // "Dots.png.json") holds that file's settings for load to read: it is no resource itself.
    std::string settingsEnding;
};

class Resources {
public:
    // Content files larger than this are refused.
    static constexpr std::uintmax_t kMaxContentFileBytes = 16u << 20;

    // Replaces what path held.
    static void Register(std::string path, EngineObject& object);
    // Replaces what path held by make, called by the first Load of path (and never again): what
    // it returns is kept, unless it registered path itself (an object that refers to itself
    // through its path is registered before it is complete).
    static void RegisterLazy(std::string path, std::function<EngineObject*()> make);
    static bool Unregister(std::string_view path);
    static void Clear();

    // Adds (or replaces, by ending) a kind of content file. Kinds are wiring: Engine::Reset keeps them.
    static void AddContentKind(ContentKind kind);

    // Registers the content folder's files. Under folder/Resources/ a file of a content kind with
    // a load function is registered lazily by its path there without the kind's ending
    // (Resources/Configs/Main.asset.json becomes "Configs/Main"); every other file becomes a
    // TextAsset (named after the file) at its path without the extension: Resources/Localization/
    // Local.csv becomes "Localization/Local". Elsewhere in folder a file of a scene kind becomes a
    // scene (SceneManager::Register) named after the file without the ending, whose path is its
    // path in folder without the ending (Scenes/Main.scene.json: "Main", "Scenes/Main"). Files
    // are taken in path order; a file whose path is already taken by another extension, that
    // cannot be read, is larger than kMaxContentFileBytes or is a link leading out of folder is
    // left out with a logged warning or error, and so are files whose names start with ".".
    // Returns how many resources and scenes were registered.
    static int RegisterContentFolder(const std::filesystem::path& folder);

    // The object at path, or null.
    static EngineObject* Load(std::string_view path);
    // The object at path when it is a `type`; for a node and a component type, the node's first
    // component of that type. Null otherwise.
    static EngineObject* Load(std::string_view path, const Type& type);

    // Frees the loaded content nothing refers to any more. Headless, everything loaded stays (the
    // registry holds its objects weakly and engine objects live until destroyed); the calls are
    // counted for tests. No garbage collection runs.
    static void ReleaseUnused();
    // Calls of ReleaseUnused since the start or the last Engine::Reset.
    static int ReleaseUnusedCount() noexcept;

    template <class T>
    static T* Load(std::string_view path) {
        static_assert(std::is_base_of_v<EngineObject, T>, "Resources::Load: T must be an engine object");
        EngineObject* object = Load(path);
        if (object == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* node = dynamic_cast<SceneNode*>(object)) return node->GetComponent<T>();
        }
        return dynamic_cast<T*>(object);
    }
};

}  // namespace Platform
