/*
 * Adds a debug reset button to the framework's news provider and keeps the menu and the button, so
 * that exactly this button can be taken out again.
 */
#include "app/shell/loading/ParloramaNewsProvider.h"

namespace Parlorama {

ParloramaNewsProvider::ParloramaNewsProvider(std::string storageKey) : NewsProvider(std::move(storageKey)) {}

void ParloramaNewsProvider::AddDebugButtons() {
    _debugMenu = &PermanentServices().GetService<DebugMenuController>();
    _resetButton = _debugMenu->AddButton(std::string(DebugMenuController::DebugResetGroup), std::string(ResetButtonTitle),
                                         [this](DebugButtonController&) { Reset(); });
}

// Both handles are cleared, so a second call, or one without a button, does nothing.
void ParloramaNewsProvider::RemoveDebugButtons() {
    if (_debugMenu != nullptr && _resetButton) _debugMenu->RemoveButton(*_resetButton);
    _resetButton.reset();
    _debugMenu = nullptr;
}

}  // namespace Parlorama
