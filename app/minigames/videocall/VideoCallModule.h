#pragma once
// The pretend video call's module, "Parlorama.VideoCall": its content assets, scene components
// and controller, so that content can name and fill them.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view VideoCallModuleName = "Parlorama.VideoCall";

// A second call adds nothing; a call after ResetModules registers it again.
void RegisterVideoCallModule();

}  // namespace Parlorama
