#pragma once
// Puts the parents' windows behind the main menu's hooks: the settings window (with the menu's
// callbacks for its closing and its loading overlay) and the menu's icons of the maker's other
// apps. Set with the app's module registration.

namespace Parlorama {

void InstallSettingsMenuHooks();

}  // namespace Parlorama
