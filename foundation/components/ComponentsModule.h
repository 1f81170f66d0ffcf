#pragma once
// The foundation components library's module, "Kestrel.Components": the reusable scene
// components (so far the drag and click behaviours and the inertial and bounded cameras). The
// app registers it right after RegisterFoundationModules (foundation/engine/FoundationEngineModule.h).

#include <string_view>

namespace Kestrel {

inline constexpr std::string_view ComponentsModuleName = "Kestrel.Components";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterComponentsModule();

}  // namespace Kestrel
