#pragma once
// The core library's module, "Kestrel.Core": collections, disposables and services, the Vask
// task model, data bases and precaching, the state machines and the parser. Registered after the
// engine layer's modules (see RegisterFoundationModules in foundation/engine/FoundationEngineModule.h).

#include <string_view>

namespace Kestrel {

inline constexpr std::string_view CoreModuleName = "Kestrel.Core";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterCoreModule();

}  // namespace Kestrel
