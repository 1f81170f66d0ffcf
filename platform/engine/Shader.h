#pragma once
// Shader: how a material draws, known by name. The running app's shaders are registered (by the
// app and by tests) and found by name; a material is bound to the registered shader of its name
// when made or renamed, and can be given any shader object (one loaded with a bundle, say, that
// code then binds again to the app's shader of the same name). Headless nothing is compiled.
//
// Shaders live in the engine's object store; Engine::Reset empties the registry.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/EngineObject.h"

namespace Platform {

class Shader final : public EngineObject {
    PLATFORM_CLASS(Shader, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // A new shader of that name, not registered. ArgumentException for an empty name.
    static Shader& Create(std::string name);
    // Registers shader under its name, in place of one registered before.
    static void Register(Shader& shader);
    // The shader registered under name; null when none is (or it was destroyed).
    static Shader* Find(std::string_view name);

    Shader(Key, std::string name) : EngineObject(std::move(name)) {}
    Shader(const Shader&) = delete;
};

}  // namespace Platform
