#pragma once
// The module of the app's account and backend service, "Parlorama.Account": the account with its
// server settings records and user record, the backend service and its settings command.
// Registered after the framework's modules, by the app's module registration.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view AccountModuleName = "Parlorama.Account";

// Registers the module unless one of that name is registered already.
void RegisterAppShellAccountModule();

}  // namespace Parlorama
