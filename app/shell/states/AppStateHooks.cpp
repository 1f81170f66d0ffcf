/*
 * Gives the main menu functions that build the shell's states, so that it can reach them as plain
 * IState objects. Each call makes a new state, and nothing here starts it.
 */
#include "app/shell/states/AppStateHooks.h"

#include <memory>

#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/states/CustomizationGameState.h"
#include "app/shell/states/LoadingBundlesState.h"
#include "app/shell/states/TransitionState.h"
#include "app/shell/states/games/MiniGameStates.h"

namespace Parlorama {

void InstallMainMenuStateHooks() {
    // A reference, so the assignments change the shared hooks; calling this again simply replaces
    // them.
    MainMenuHooks& hooks = MainMenuHooks::Current();
    hooks.MiniGameState = [](MiniGameType type, MiniGameHeaderDescription& header) {
        return CreateMiniGameState(type, Platform::Ref<MiniGameHeaderDescription>(header));
    };
    hooks.CustomizerState = []() -> std::shared_ptr<IState> { return std::make_shared<CustomizationGameState>(); };
    hooks.LoadingBundlesState = [](const std::string& previousLanguage) -> std::shared_ptr<IState> {
        return std::make_shared<LoadingBundlesState>(previousLanguage);
    };
    hooks.TransitionState = [](std::shared_ptr<IState> next) -> std::shared_ptr<IState> {
        // The transition takes over the ownership of the state that follows it.
        return std::make_shared<TransitionState>(std::move(next));
    };
}

}  // namespace Parlorama
