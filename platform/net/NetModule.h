#pragma once
// The network library's module, "Platform.Engine.Net" (HTTP requests and web requests),
// registered after the engine layer's modules. Its name begins with "Platform.Engine", so the
// module-wide reflection queries of the foundation skip it.

#include <string_view>

namespace Platform {

inline constexpr std::string_view EngineNetModuleName = "Platform.Engine.Net";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterNetModule();

}  // namespace Platform
