#pragma once
// The audio library's module, "Platform.Engine.Audio" (clips, sources, mixers and their groups),
// registered after the engine layer's modules. Its name begins with "Platform.Engine", so the
// module-wide reflection queries of the foundation skip it.

#include <string_view>

namespace Platform {

inline constexpr std::string_view EngineAudioModuleName = "Platform.Engine.Audio";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterAudioModule();

}  // namespace Platform
