#pragma once
// The mini-games' module, "Parlorama.MiniGames": the shared content records (headers, words,
// results, the general description) and the services beside them.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view MiniGamesModuleName = "Parlorama.MiniGames";

// Once; again after ResetModules.
void RegisterMiniGamesModule();

}  // namespace Parlorama
