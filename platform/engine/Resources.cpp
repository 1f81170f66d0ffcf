#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/TextAsset.h"

namespace Platform {

namespace {

std::map<std::string, Ref<EngineObject>, std::less<>>& Registry() {
    static std::map<std::string, Ref<EngineObject>, std::less<>> registry;
    return registry;
}

}  // namespace

void Resources::Register(std::string path, EngineObject& object) {
    if (object.IsDestroyed()) throw ArgumentException("Cannot register a destroyed object as a resource");
    Registry()[std::move(path)] = Ref<EngineObject>(object);
}

bool Resources::Unregister(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    if (it == registry.end()) return false;
    registry.erase(it);
    return true;
}

void Resources::Clear() { Registry().clear(); }

EngineObject* Resources::Load(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    return it == registry.end() ? nullptr : it->second.Get();
}

EngineObject* Resources::Load(std::string_view path, const Type& type) {
    EngineObject* object = Load(path);
    if (object == nullptr) return nullptr;
    if (type.IsInstanceOfType(object)) return object;
    if (auto* node = dynamic_cast<SceneNode*>(object)) return node->GetComponent(type);
    return nullptr;
}

int Resources::RegisterContentFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path root = folder / "Resources";
    std::error_code error;
    if (!fs::is_directory(root, error)) return 0;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && !it->path().filename().string().starts_with('.')) files.push_back(it->path());
    }
    if (error) Debug::LogError("Resources: cannot list " + root.string() + ": " + error.message());
    std::sort(files.begin(), files.end());

    std::map<std::string, fs::path, std::less<>> taken;
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(root);
        const std::string path = (relative.parent_path() / relative.stem()).generic_string();
        if (const auto it = taken.find(path); it != taken.end()) {
            Debug::LogWarning("Resources: " + relative.generic_string() + " is left out, " + path + " is " +
                              it->second.lexically_relative(root).generic_string());
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !in.is_open()) {
            Debug::LogError("Resources: cannot read " + file.string());
            continue;
        }
        taken.emplace(path, file);
        Register(path, TextAsset::Create(relative.stem().string(), std::move(bytes)));
    }
    return static_cast<int>(taken.size());
}

}  // namespace Platform
