#pragma once
// The engine layer's modules, registered after the runtime's: "Platform.Engine.Core" (object
// model, scene nodes, components, data assets; also the 3D colliders, which no physics steps),
// "Platform.Engine.Rendering" (cameras, render textures, meshes, materials, sprites, renderers with
// skinned meshes and sorting groups, text meshes, textures) and
// "Platform.Engine.Physics2D" (rigid bodies, joints, 2D colliders). Their names begin with
// "Platform.Engine", so the module-wide reflection queries of the foundation skip them.

#include <string_view>

namespace Platform {

inline constexpr std::string_view EngineCoreModuleName = "Platform.Engine.Core";
inline constexpr std::string_view EngineRenderingModuleName = "Platform.Engine.Rendering";
inline constexpr std::string_view EnginePhysics2DModuleName = "Platform.Engine.Physics2D";

// Registers, in that order, each of the three modules not registered yet under its name: a
// second call adds nothing, and a call after ResetModules registers them again.
void RegisterEngineModules();

}  // namespace Platform
