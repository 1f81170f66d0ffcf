#pragma once
// The input library's module, "Platform.Engine.Input": the event system, the raycasters and the
// kinds of event handler. Registering it installs the input hooks (InstallInput).

#include <string_view>

namespace Platform {

inline constexpr std::string_view EngineInputModuleName = "Platform.Engine.Input";

// Registers the module unless one of that name is registered already.
void RegisterInputModule();

}  // namespace Platform
