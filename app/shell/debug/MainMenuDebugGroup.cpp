/*
 * Builds a "Menu" group with two sub-groups in the debug menu and ties their buttons to the main
 * menu's window, the shake controller and the game counters. The constructor does all the
 * building; afterwards clicks go out through the target or the services, and counter changes come
 * back through an event that rewrites the captions. Handlers that use this object also hold a weak
 * reference to _alive and do nothing once it is gone. Dispose ends that reference, unsubscribes
 * and removes the groups.
 */
#include "app/shell/debug/MainMenuDebugGroup.h"

#include <cstdlib>

#include "app/conversation/progress/GameCounters.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/menu/ShakeController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/kits/MobileBackendKit.h"

namespace Parlorama {

namespace {
using Kestrel::Service::ServiceContainer;
// The service layer that holds the shake controller; the other services come from the permanent
// and data containers.
constexpr const char* MainMenuLayer = "MainMenuLayer";
}  // namespace

// For the key "QuizPlays" and the value 3 this gives "R:QuizPlays-[3]".
std::string MainMenuDebugGroup::CounterCaption(const std::string& key, std::int32_t value) {
    return "R:" + key + "-[" + std::to_string(value) + "]";
}

MainMenuDebugGroup::MainMenuDebugGroup(std::shared_ptr<IMainMenuDebugTarget> mainMenu) : _mainMenu(std::move(mainMenu)) {
    // Checked before any service is fetched or button added, so a failed construction leaves
    // nothing behind in the menu.
    if (!_mainMenu) throw Platform::ArgumentNullException("mainMenu");
    _shake = &ServiceContainer::GetService<ShakeController>(MainMenuLayer);
    _debugMenuController = &ServiceContainer::PermanentServices().GetService<DebugMenuController>();
    _gameCounters = &ServiceContainer::DataServices().GetService<GameCountersProvider>();
    _generalDescription = &ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>();

    const std::string menu(DebugMainMenuGroupName);
    // "Menu" comes first because both sub-groups name it as their parent.
    _debugMenuController->AddGroup(menu, std::string(DebugMenuController::DebugMainGroup));
    _debugMenuController->AddButton(menu, std::string(DebugShakeButtonName), Guard([this](DebugButtonController& b) { HandleDebugShake(b); }));
    AddConversationsGroup();
    AddGameCounterButtons();
    // This button and the next use no member of this object, so they need no Guard.
    _debugMenuController->AddButton(menu, "R:Crash", [](DebugButtonController& b) { HandleCrashButtonClicked(b); });
    _debugMenuController->AddButton(menu, "R:ThrowNonFatal", [](DebugButtonController&) {
        // The exception is never thrown; it only supplies the message for the report, and the app
        // carries on.
        const Platform::Exception error("Test exception");
        Platform::MobileBackendKit::Current()->LogNonFatal(error.Message());
    });
    // The event belongs to the counters service, which can outlive this object, hence the weak
    // reference in the handler. The token is kept so that Dispose can unsubscribe.
    _counterToken = _gameCounters->CounterChanged.Add(
        [this, alive = std::weak_ptr<int>(_alive)](const std::string& game, const std::string& counter, std::int32_t value) {
            if (alive.lock()) HandleCounterChanged(game, counter, value);
        });
}

// Undisposed, the buttons stay but do nothing: the services may already be gone.
MainMenuDebugGroup::~MainMenuDebugGroup() = default;

// Wraps a handler so that it runs only while _alive exists. Handlers capture a raw this, and the
// menu may keep a button longer than this object lives; both Dispose and destruction release
// _alive, after which lock fails and the click is dropped.
DebugButtonController::ClickHandler MainMenuDebugGroup::Guard(std::function<void(DebugButtonController&)> handler) const {
    return [alive = std::weak_ptr<int>(_alive), handler = std::move(handler)](DebugButtonController& button) {
        if (alive.lock()) handler(button);
    };
}

void MainMenuDebugGroup::AddConversationsGroup() {
    const std::string group(DebugMainMenuConversationsGroupName);
    _debugMenuController->AddGroup(group, std::string(DebugMainMenuGroupName));
    _debugMenuController->AddButton(group, "Back", Guard([this](DebugButtonController&) {
        _debugMenuController->SwitchGroup(std::string(DebugMainMenuGroupName));
    }));
    _debugMenuController->AddButton(group, std::string(DebugResetStartConversationPlayedButtonName),
                                    Guard([this](DebugButtonController&) { _mainMenu->ResetStartConversation(); }));
    _debugMenuController->AddButton(group, "PlayNextWelcomeConversation",
                                    Guard([this](DebugButtonController&) { _mainMenu->PlayNextWelcomeConversation(); }));
    for (const Platform::Ref<ConversationDescription>& conversation : _mainMenu->MenuConversations()) {
        if (!conversation) continue;
        // The handler keeps its own reference to the conversation and tests it again at the click,
        // because the object behind it may have been destroyed since the button was made.
        _debugMenuController->AddButton(group, "P:" + conversation->name(), Guard([this, conversation](DebugButtonController&) {
            if (conversation) _mainMenu->StartConversation(*conversation);
        }));
    }
}

// Makes one button per distinct mini-game name, showing its start counter; a click sets that
// counter to 0. Without a general description the group stays in the menu but empty.
void MainMenuDebugGroup::AddGameCounterButtons() {
    const std::string group(DebugMainMenuCountersGroupName);
    _debugMenuController->AddGroup(group, std::string(DebugMainMenuGroupName));
    GeneralDescription* general = _generalDescription->GetGeneralDescription();
    if (general == nullptr) {
        Platform::Debug::LogError("[MainMenuDebugGroup] The general description is not loaded: no counter buttons");
        return;
    }
    const std::string start(GameCountersProvider::StartCounterName);
    for (const Platform::Ref<MiniGameHeaderDescription>& header : general->MiniGames) {
        if (!header) continue;
        const std::string game = header->MiniGameName;
        // HandleCounterChanged joins game and counter in the same order, so both places must build
        // the key alike or the captions stop following the counters.
        const std::string key = game + start;
        // A second header of a game would fight the first for its caption.
        if (_counterButtons.ContainsKey(key)) {
            Platform::Debug::LogError("[MainMenuDebugGroup] A second mini-game header named " + game + ": no counter button for it");
            continue;
        }
        // The click does not change the caption itself; the new value reaches it through
        // CounterChanged.
        DebugButtonPtr button = _debugMenuController->AddButton(
            group, CounterCaption(key, _gameCounters->GetCounterValue(game, start)),
            Guard([this, game, start](DebugButtonController&) { _gameCounters->SetCounterValue(game, start, 0); }));
        _counterButtons.Add(key, std::move(button));
    }
}

void MainMenuDebugGroup::HandleDebugShake(DebugButtonController&) {
    // With nothing registered on Shake, the click does nothing.
    if (_shake != nullptr && _shake->Shake.Count() > 0) _shake->InvokeShake();
}

void MainMenuDebugGroup::HandleCrashButtonClicked(DebugButtonController&) {
    // Logged first, since nothing after the abort runs; abort neither unwinds the stack nor runs
    // destructors.
    Platform::Debug::Log("R:Crash");
    std::abort();
}

// Arrives for any counter the service reports, but only keys with a button are in the dictionary,
// so the others fall through without effect.
void MainMenuDebugGroup::HandleCounterChanged(const std::string& gameName, const std::string& counterName, std::int32_t counterValue) {
    const std::string key = gameName + counterName;
    if (DebugButtonPtr* button = _counterButtons.TryGet(key); button != nullptr && *button)
        (*button)->SetTitle(CounterCaption(key, counterValue));
}

void MainMenuDebugGroup::Dispose() {
    // A second call returns here, so the event and the groups are dealt with once.
    if (_disposed) return;
    _disposed = true;
    // Released first, so that guarded clicks and counter events are already dead while the rest is
    // taken down.
    _alive.reset();
    if (_counterToken) _gameCounters->CounterChanged.Remove(_counterToken);
    _counterButtons.Clear();
    // Sub-groups go before their parent, and each is looked up first so that one already gone from
    // the menu is skipped.
    for (std::string_view group : {DebugMainMenuConversationsGroupName, DebugMainMenuCountersGroupName, DebugMainMenuGroupName})
        if (_debugMenuController->FindGroup(std::string(group)) != nullptr) _debugMenuController->RemoveGroup(std::string(group));
}

}  // namespace Parlorama
