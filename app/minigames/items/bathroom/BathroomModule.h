#pragma once

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view BathroomModuleName = "Parlorama.Bathroom";

// The bathroom's content and scene types. A second call adds nothing.
void RegisterBathroomModule();

}  // namespace Parlorama
