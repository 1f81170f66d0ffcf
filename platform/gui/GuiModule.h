#pragma once
// The immediate-mode GUI's module, "Platform.Engine.Gui" (GuiHost). Its name begins with
// "Platform.Engine", so the foundation's module-wide reflection queries skip it.

#include <string_view>

namespace Platform {

inline constexpr std::string_view GuiModuleName = "Platform.Engine.Gui";

// Registers the module unless one of that name is registered already, and installs the GUI's
// frame hooks.
void RegisterGuiModule();

}  // namespace Platform
