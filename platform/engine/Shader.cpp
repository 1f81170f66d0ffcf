/*
 * Holds the name-to-shader registry behind Register and Find; Create only makes the object, so a
 * new shader is not found until it is registered.
 */
#include "platform/engine/Shader.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// The transparent std::less<> lets Find look up a string_view without building a std::string.
std::map<std::string, Ref<Shader>, std::less<>>& Registry() {
    static std::map<std::string, Ref<Shader>, std::less<>> shaders;
    static const bool hooked = (FrameHooks::AddReset([] { shaders.clear(); }), true);
    (void)hooked;
    return shaders;
}

}  // namespace

Shader& Shader::Create(std::string name) {
    if (name.empty()) throw ArgumentException("A shader needs a name");
    return Engine::CreateObject<Shader>(Key{}, std::move(name));
}

// The key is the shader's name at the time of this call.
void Shader::Register(Shader& shader) { Registry().insert_or_assign(shader.name(), Ref<Shader>(shader)); }

Shader* Shader::Find(std::string_view name) {
    auto& shaders = Registry();
    const auto found = shaders.find(name);
    return found == shaders.end() ? nullptr : found->second.Get();
}

}  // namespace Platform
