#pragma once
// The foundation components library's module, "Kestrel.Components": the reusable scene
// components and their configuration assets (the language list, event reporters, parent/child
// assets, the drag and click behaviours, the inertial and bounded cameras). Registered after the
// foundation's modules.

#include <string_view>

namespace Kestrel {

inline constexpr std::string_view ComponentsModuleName = "Kestrel.Components";

// Registers the foundation's modules (RegisterFoundationModules), then this one unless it is
// registered already: a second call adds nothing.
void RegisterComponentsModule();

}  // namespace Kestrel
