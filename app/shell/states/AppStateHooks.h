#pragma once
// Puts the shell's game, customizer, reloading and transition states into the main menu's hooks.

namespace Parlorama {

void InstallMainMenuStateHooks();

}  // namespace Parlorama
