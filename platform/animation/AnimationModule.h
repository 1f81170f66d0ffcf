#pragma once
// The animation library's module, "Platform.Engine.Animation": clips, animator controllers,
// animators and their state behaviours, clip animations, particle systems and their renderer.

#include <string_view>

namespace Platform {

inline constexpr std::string_view EngineAnimationModuleName = "Platform.Engine.Animation";

// Registers the module unless one of that name is registered already.
void RegisterAnimationModule();

}  // namespace Platform
