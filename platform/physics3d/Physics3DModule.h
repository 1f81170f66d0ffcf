#pragma once
// The 3D physics library's module, "Platform.Engine.Physics3D": the rigid body.

#include <string_view>

namespace Platform {

inline constexpr std::string_view EnginePhysics3DModuleName = "Platform.Engine.Physics3D";

// Registers the module unless one of that name is registered already.
void RegisterPhysics3DModule();

}  // namespace Platform
