#pragma once
// The runtime kit's module, "Platform.Runtime": the root object type, Attribute and the built-in
// value types and text. Start-up registers it first (see Kestrel::RegisterFoundationModules).

#include <string_view>

namespace Platform {

inline constexpr std::string_view RuntimeModuleName = "Platform.Runtime";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterRuntimeModule();

}  // namespace Platform
