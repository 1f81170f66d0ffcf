#pragma once
// The labyrinth's types, "Parlorama.Labyrinth": its content records, scene parts and controller.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view LabyrinthModuleName = "Parlorama.Labyrinth";

// Once; again after ResetModules.
void RegisterLabyrinthModule();

}  // namespace Parlorama
