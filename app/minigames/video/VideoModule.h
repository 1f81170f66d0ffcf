#pragma once
// The video theater's module, "Parlorama.Video": its content records, views and services.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view VideoModuleName = "Parlorama.Video";

// Once; again after ResetModules.
void RegisterVideoModule();

}  // namespace Parlorama
