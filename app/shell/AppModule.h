#pragma once
// The app's module, "Parlorama": its states and their configurations, the start-up, the UI root,
// the main camera and the window manager.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view AppModuleName = "Parlorama";

// "Parlorama", then "Parlorama.Account" (the account and the backend service), then
// "Parlorama.Conversation".
// After the framework's modules (Corvane::RegisterFrameworkModules); a second call adds nothing,
// and a call after ResetModules registers it again.
void RegisterAppModules();

}  // namespace Parlorama
