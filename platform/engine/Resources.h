#pragma once
// Resources packed with the app, loaded by path. Content and tests fill the registry with
// engine objects (template nodes, data assets); Load returns null when the path holds nothing
// or an object of another type. The registry does not own its objects: a destroyed one is
// absent. Engine::Reset empties it.

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"

namespace Platform {

class Resources {
public:
    // Replaces what path held.
    static void Register(std::string path, EngineObject& object);
    static bool Unregister(std::string_view path);
    static void Clear();

    // Makes a TextAsset (named after the file) of every file under folder/Resources/ and
    // registers it by its path there without the extension: Resources/Localization/Local.csv
    // becomes "Localization/Local". Files are taken in path order; a file whose path is already
    // taken by another extension, or that cannot be read, is left out with a logged warning or
    // error, and so are files whose names start with ".". Returns how many were registered;
    // nothing when there is no Resources folder.
    static int RegisterContentFolder(const std::filesystem::path& folder);

    // The object at path, or null.
    static EngineObject* Load(std::string_view path);
    // The object at path when it is a `type`; for a node and a component type, the node's first
    // component of that type. Null otherwise.
    static EngineObject* Load(std::string_view path, const Type& type);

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
