/*
 * Keeps the process-wide set of hooks, created empty on first use, and words the warning for an
 * unset one.
 */
#include "app/shell/menu/MainMenuHooks.h"

#include "platform/engine/Debug.h"

namespace Parlorama {

MainMenuHooks& MainMenuHooks::Current() {
    static MainMenuHooks hooks;
    return hooks;
}

void MainMenuHooks::LogNotAvailable(const std::string& what) {
    Platform::Debug::LogWarning("[MainMenu] " + what + " not available yet");
}

}  // namespace Parlorama
