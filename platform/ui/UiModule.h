#pragma once
// The UI library's module, "Platform.Engine.UI": rectangle transforms, canvases, graphics,
// images, texts, layout and scroll views. Its name begins with "Platform.Engine", so the
// foundation's module-wide reflection queries skip it as they skip the engine's own.

#include <string_view>

namespace Platform {

inline constexpr std::string_view UiModuleName = "Platform.Engine.UI";

// Registers the module unless one of that name is registered already.
void RegisterUiModule();

}  // namespace Platform
