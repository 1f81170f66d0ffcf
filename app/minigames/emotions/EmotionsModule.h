#pragma once
// The emotions game's module, "Parlorama.Emotions": its content assets, scene components and
// controller, so that content can name and fill them.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view EmotionsModuleName = "Parlorama.Emotions";

// A second call adds nothing; a call after ResetModules registers it again.
void RegisterEmotionsModule();

}  // namespace Parlorama
