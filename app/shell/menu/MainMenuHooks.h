#pragma once
// What the main menu hands over to windows and states built beside it: each is one replaceable
// hook, set once where its owner registers (start-up, a module, a test). An unset hook logs
// "[MainMenu] <what> not available yet" and does nothing. They live for the process (an owner
// registers once, like the module registration); tests put them back with Reset.

#include <functional>
#include <memory>
#include <string>

#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "framework/services/account/ServerSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/IDisposable.h"

namespace Parlorama {

class IState;
class IConversationTargetAvatar;
class MainMenuWindowController;
class WordDescription;

// The settings window's callbacks for the menu state.
struct SettingsWindowCallbacks {
    std::function<void()> Closed;
    std::function<void()> LoadingScreenShown;
    std::function<void()> LoadingScreenHided;
};

// The menu's test-word conversations (debug): raises BeforeWordConversationStarted itself.
class IMainMenuTestWords : public virtual Platform::IDisposable {
public:
    ~IMainMenuTestWords() override = default;
    // Plays the test conversation of this word, ending the one before it.
    virtual void StartConversation(WordDescription& word) = 0;
};

struct MainMenuHooks {
    // The mini-game state for a header's type; null when the type has none.
    std::function<std::shared_ptr<IState>(MiniGameType, MiniGameHeaderDescription&)> MiniGameState;
    // The avatar customizer's state (no header).
    std::function<std::shared_ptr<IState>()> CustomizerState;
    // Reloads the bundles after a language change; previousLanguage is the name before it.
    std::function<std::shared_ptr<IState>(const std::string& previousLanguage)> LoadingBundlesState;
    // A transition state that starts next once it has run.
    std::function<std::shared_ptr<IState>(std::shared_ptr<IState> next)> TransitionState;
    // Opens the settings window in the foreground panel.
    std::function<void(SettingsWindowCallbacks)> OpenSettingsWindow;
    // The menu's debug buttons for one window; disposed with it.
    std::function<std::shared_ptr<Platform::IDisposable>(MainMenuWindowController&)> DebugGroup;
    // The test-word conversations for the menu's avatar; beforeStarted runs before each plays.
    std::function<std::shared_ptr<IMainMenuTestWords>(MainMenuWindowController&, std::shared_ptr<IConversationTargetAvatar>,
                                                      std::function<void()> beforeStarted)>
        TestWords;
    // Sets up one app icon of the main-menu view (a copy of its template, active): binds its
    // button to clicked, loads its picture on host; gives the icon's blink. Unset: the icon's
    // first button is bound and nothing blinks.
    std::function<std::function<void()>(Platform::SceneNode& icon, const Corvane::Playforge::Account::CrossPromoApp& app,
                                        std::function<void()> clicked, Platform::Behaviour& host)>
        CrossPromoIcon;
    // The test conversation of one word (debug).
    std::function<void(MainMenuWindowController&, WordDescription&)> WordConversation;

    static MainMenuHooks& Current();
    static void Reset() { Current() = MainMenuHooks{}; }
    // "[MainMenu] " + what + " not available yet", a warning.
    static void LogNotAvailable(const std::string& what);
};

}  // namespace Parlorama
