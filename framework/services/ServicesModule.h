#pragma once
// The framework services library's module, "Corvane.Services": the engine-event proxy, the debug
// flags and item data, configuration, the account base and its records, connection checks, the
// store and app helpers and analytics. Registered after the foundation's modules (see
// RegisterFrameworkModules in framework/ui/FrameworkUiModule.h).

#include <string_view>

namespace Corvane {

inline constexpr std::string_view ServicesModuleName = "Corvane.Services";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterServicesModule();

}  // namespace Corvane
