#pragma once
// The main menu's debug buttons while the menu is on screen: the "Menu" group (a test shake, the
// menu's conversations, the mini-games' start counters, a crash and a non-fatal report) and its
// sub-groups "Conversations" and "Game Counters". The main-menu window makes it after its avatar
// and disposes it with itself, through the small target below.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/runner/ConversationModel.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Parlorama {

class GameCountersProvider;
class GeneralDescriptionAccessor;
class ShakeController;

// What the debug group drives of the main menu's window.
class IMainMenuDebugTarget {
public:
    virtual ~IMainMenuDebugTarget() = default;
    // Ends the menu's running conversations and hint and plays this one with the menu's avatar.
    virtual void StartConversation(ConversationDescription& conversation) = 0;
    virtual void PlayNextWelcomeConversation() = 0;
    // Has the welcome controller mark the start conversation as not played; nothing without one.
    virtual void ResetStartConversation() = 0;
    // The conversations of the "P:" buttons, in order: the first-start one, each welcome one, each
    // after-game one (absent ones left out).
    virtual std::vector<Platform::Ref<ConversationDescription>> MenuConversations() const = 0;
};

class MainMenuDebugGroup : public virtual Platform::IDisposable {
public:
    static constexpr std::string_view DebugMainMenuGroupName = "Menu";
    static constexpr std::string_view DebugMainMenuConversationsGroupName = "Conversations";
    static constexpr std::string_view DebugMainMenuCountersGroupName = "Game Counters";
    static constexpr std::string_view DebugShakeButtonName = "Shake";
    static constexpr std::string_view DebugResetStartConversationPlayedButtonName = "R:StartConversation";

    // Takes the shake detector ("MainMenuLayer"), the debug menu ("Permanent"), the counters and
    // the general description ("Data"), and builds the groups.
    explicit MainMenuDebugGroup(std::shared_ptr<IMainMenuDebugTarget> mainMenu);
    ~MainMenuDebugGroup() override;
    MainMenuDebugGroup(const MainMenuDebugGroup&) = delete;
    MainMenuDebugGroup& operator=(const MainMenuDebugGroup&) = delete;

    // Unsubscribes, then removes "Conversations", "Game Counters" and "Menu".
    void Dispose() override;

    void HandleDebugShake(DebugButtonController& button);
    // Logs "R:Crash" and ends the process.
    [[noreturn]] static void HandleCrashButtonClicked(DebugButtonController& button);
    void HandleCounterChanged(const std::string& gameName, const std::string& counterName, std::int32_t counterValue);

    // "R:{key}-[{value}]".
    static std::string CounterCaption(const std::string& key, std::int32_t value);

private:
    DebugButtonController::ClickHandler Guard(std::function<void(DebugButtonController&)> handler) const;
    void AddConversationsGroup();
    void AddGameCounterButtons();

    std::shared_ptr<IMainMenuDebugTarget> _mainMenu;
    DebugMenuController* _debugMenuController = nullptr;
    ShakeController* _shake = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    GameCountersProvider* _gameCounters = nullptr;
    Platform::Dictionary<std::string, DebugButtonPtr> _counterButtons;
    Platform::EventToken _counterToken{};
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _disposed = false;
};

}  // namespace Parlorama
