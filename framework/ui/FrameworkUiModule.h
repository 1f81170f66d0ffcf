#pragma once
// The framework UI library's module, "Corvane.UI": informers and controllers, windows, the UI
// root, orientation, the confirm window and the notices; and the start-up entry point that
// registers every module below the app in load order.

#include <string_view>

namespace Corvane {

inline constexpr std::string_view UiModuleName = "Corvane.UI";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterUiModule();

// Start-up: the foundation's modules and "Kestrel.Components" (RegisterComponentsModule), then
// "Corvane.Services" and "Corvane.UI". Calling it again adds nothing.
void RegisterFrameworkModules();

}  // namespace Corvane
