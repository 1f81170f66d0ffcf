#pragma once
// The math library's module, "Kestrel.Math": 2D shapes and polygons, ropes, grid shapes, sides
// and line sides, modifiers. Registered after "Kestrel.Core" (see RegisterFoundationModules in
// foundation/engine/FoundationEngineModule.h).

#include <string_view>

namespace Kestrel {

inline constexpr std::string_view MathModuleName = "Kestrel.Math";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterMathModule();

}  // namespace Kestrel
