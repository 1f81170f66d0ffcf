#pragma once
// The video library's module, "Platform.Engine.Video" (the video player, its catalog of media
// and subtitles), registered after the engine layer's modules. Its name begins with
// "Platform.Engine", so the module-wide reflection queries of the foundation skip it.

#include <string_view>

namespace Platform {

inline constexpr std::string_view EngineVideoModuleName = "Platform.Engine.Video";

// Registers the module unless one of that name is registered already.
void RegisterVideoModule();

}  // namespace Platform
