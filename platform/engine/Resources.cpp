#include "platform/engine/Resources.h"

#include <map>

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

}  // namespace Platform
