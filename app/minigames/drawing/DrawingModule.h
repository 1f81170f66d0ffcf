#pragma once
// The drawing book's module, "Parlorama.Drawing": its content assets, scene components and
// services, so that content can name and fill them.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view DrawingModuleName = "Parlorama.Drawing";

// A second call adds nothing; a call after ResetModules registers it again.
void RegisterDrawingModule();

}  // namespace Parlorama
