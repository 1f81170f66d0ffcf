/*
 * Builds the menu's service layer once the general description is loaded, then creates the view
 * and runs the start queue before the menu window starts. Choices that leave the menu go through
 * GoTo, which stores the next state and stops this one; OnStop then fades in, tears down the layer
 * and the view and starts the stored state. Event handlers hold weak pointers and lock them on
 * entry, so a late event does nothing once the state is gone. Game states and other screens come
 * from MainMenuHooks; a missing hook is logged and the player stays on the menu.
 */
#include "app/shell/states/MainMenuState.h"

#include "app/conversation/awards/AwardView.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/menu/MainMenuWindowController.h"
#include "app/shell/menu/ShakeController.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/ui/UIController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/config/Config.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/news/NewsWindow.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

std::string CurrentLanguageName() {
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    return language ? language->Name : std::string();
}

}  // namespace

MainMenuState::MainMenuState() {
    _parentalGate = ServiceContainer::PermanentServices().TryGetService<Corvane::Services::CallParentsService>();
}

// A default token means OnStart found the description already loaded, or never ran, so there is
// nothing to remove. The accessor is looked up again with the Try variant because its layer may be
// gone by now.
MainMenuState::~MainMenuState() {
    if (_descriptionLoadedToken != Platform::EventToken{})
        if (auto* accessor = ServiceContainer::DataServices().TryGetService<GeneralDescriptionAccessor>())
            accessor->GeneralDescriptionLoaded.Remove(_descriptionLoadedToken);
}

StateConfigBase* MainMenuState::GetStateConfig() { return _stateConfig.Get(); }

void MainMenuState::OnStart() {
    _stateConfig = StateMachine()->GetStateConfig<MainMenuStateConfig>();
    PlayBackgroundSound(GetBackSound());
    Platform::Debug::Log("MainState. Started");
    auto& accessor = ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>();
    if (accessor.Loaded()) {
        BuildMenu();
        return;
    }
    // The accessor's event must not keep this state alive, and a description that arrives after
    // the state was stopped must not build a menu.
    const std::weak_ptr<MainMenuState> self = weak_from_this();
    _descriptionLoadedToken = accessor.GeneralDescriptionLoaded.Add([self] {
        if (const auto state = self.lock(); state && state->Enabled()) state->BuildMenu();
    });
}

void MainMenuState::BuildMenu() {
    // The accessor reports every ready bundle: the menu is built once.
    if (_menuBuilt) return;
    // OnStop reads this flag too, to know whether there is a layer to dispose.
    _menuBuilt = true;
    auto window = std::make_shared<MainMenuWindowController>();
    // A borrowed pointer: the window is handed to the layer below, so it is cleared when OnStop
    // disposes that layer, and users test it for null first.
    _mainMenu = window.get();
    const std::weak_ptr<MainMenuState> self = weak_from_this();
    window->Clicked.Add([self](MiniGameType type, bool active) {
        if (const auto state = self.lock()) state->HandleMenuItemClicked(type, active);
    });
    window->CustomizationClicked.Add([self] {
        if (const auto state = self.lock()) state->HandleCustomizationClicked();
    });
    auto& layer = ServiceContainer::GetLayerSafe(MainMenuLayerId);
    layer.Add<MainMenuWindowController>(window);
    layer.Add<AwardView>(std::make_shared<AwardView>());
    layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
    layer.Add<ShakeController>(std::make_shared<ShakeController>(ShakeController::DefaultTimeOut, ShakeController::DefaultMagnitudeThreshold));
    // Initialization comes after the window's events are connected and all four services are in
    // the layer.
    ServiceContainer::InitializeLayer(MainMenuLayerId);
    ShowMainMenuView();
    AppContext::UI().FadeOutAll(nullptr, true);
}

// Also called again after the settings window closes, so everything tied to one view is set up
// inside the callback: handlers, news bell and starter.
void MainMenuState::ShowMainMenuView() {
    const std::weak_ptr<MainMenuState> self = weak_from_this();
    AppContext::UI().BeginCreateForm<MainMenuViewInformer>(
        [self](MainMenuViewInformer& informer) {
            // The state may have been stopped or destroyed between the request and the creation of
            // the form.
            const auto state = self.lock();
            if (!state || !state->Enabled()) return;
            auto controller = Corvane::Informers::ControllerFactory::Create<MainMenuViewController>(informer);
            state->_mainMenuController = controller;
            controller->OnSettingsClicked.Add([self] {
                if (const auto owner = self.lock()) owner->OpenSettingsWindow();
            });
            controller->OnAccountButtonClicked.Add([self] {
                const auto owner = self.lock();
                if (!owner || owner->_mainMenu == nullptr) return;
                owner->_mainMenu->DisposeAllConversationsAndHint();
                owner->_mainMenu->UnlockButtons();
            });
            controller->OnCrossPromoAppClicked.Add([self](const MainMenuViewInformer::App& app) {
                if (const auto owner = self.lock()) owner->HandleCrossPromoAppClicked(app);
            });
            controller->OnAccountClosed.Add([self](bool changed) {
                if (const auto owner = self.lock()) owner->HandleAccountClosed(changed);
            });
            controller->Initialize();

            // The bell may be null. It starts hidden and is shown only when the welcome
            // conversation has completed.
            state->_newsButtonController = Corvane::Services::NewsButtonController::CreateAndInitNewsController(informer.sceneNode(), nullptr);
            if (const auto& news = state->_newsButtonController) {
                news->Clicked.Add([self] {
                    if (const auto owner = self.lock()) owner->HandleNewsClicked();
                });
                news->Hide();
            }
            const std::weak_ptr<MainMenuViewController> weakView = controller;
            // The bell lives as long as its view: closing the view, from ClearMenu or from OnStop,
            // disposes it here. A new view makes a new one.
            controller->AddClosed([self, weakView](Corvane::Informers::IWindowController&) {
                const auto owner = self.lock();
                if (!owner) return;
                if (owner->_newsButtonController) owner->_newsButtonController->Dispose();
                owner->_newsButtonController.reset();
            });

            AppContext::UI().FadeOutAll(nullptr, true);
            state->_starter = std::make_unique<MainMenuStarter>();
            // The window starts only after the start queue is done, and the secondary elements
            // appear after that. The view is held weakly because it can be closed while the queue
            // runs.
            state->_starter->Completed.Add([self, weakView] {
                const auto owner = self.lock();
                if (!owner || !owner->Enabled() || owner->_mainMenu == nullptr) return;
                owner->_mainMenu->WelcomeConversationCompleted.Add([self] {
                    if (const auto menu = self.lock(); menu && menu->_newsButtonController) menu->_newsButtonController->Show();
                });
                owner->_mainMenu->Start();
                if (const auto view = weakView.lock()) view->ShowSecondaryElements();
            });
            // Runs last, so the Completed handler is in place even if the queue finishes at once.
            state->_starter->Start(informer);
        },
        {Corvane::UI::FormShowMode::Foreground});
}

// Leaves the layer and the window alive: only the view is closed, while running conversations are
// dropped and the buttons unlocked, so that ShowMainMenuView can bring the menu back.
void MainMenuState::ClearMenu() {
    if (_mainMenuController) {
        // Moved out first, so the member is already null while the view's closed handlers run.
        const auto view = std::move(_mainMenuController);
        view->Close();
    }
    if (_mainMenu != nullptr) {
        _mainMenu->DisposeAllConversationsAndHint();
        _mainMenu->UnlockButtons();
    }
}

void MainMenuState::OpenSettingsWindow() {
    ClearMenu();
    ShowSettingsWindow();
}

void MainMenuState::ShowSettingsWindow() {
    // Remembered by value before the window opens, since the language can change while it is
    // shown.
    const std::string previous = CurrentLanguageName();
    const auto& hook = MainMenuHooks::Current().OpenSettingsWindow;
    if (!hook) {
        MainMenuHooks::LogNotAvailable("settings window");
        // The view is already closed at this point. Reporting an unchanged language leads straight
        // to ShowMainMenuView, so the player gets the menu back.
        HandleSettingsClosed(previous);
        return;
    }
    const std::weak_ptr<MainMenuState> self = weak_from_this();
    SettingsWindowCallbacks callbacks;
    callbacks.Closed = [self, previous] {
        if (const auto state = self.lock(); state && state->Enabled()) state->HandleSettingsClosed(previous);
    };
    callbacks.LoadingScreenShown = [self] {
        if (const auto state = self.lock(); state && state->_stateConfig) PlayBackgroundSound(state->_stateConfig->LoadingBackgroundSound);
    };
    callbacks.LoadingScreenHided = [self] {
        if (const auto state = self.lock(); state && state->_stateConfig) PlayBackgroundSound(state->_stateConfig->BackgroundSound);
    };
    hook(std::move(callbacks));
}

// A changed language needs its bundles reloaded, unless assets come from the engine database. For
// example, "English" before and "French" now goes to the loading state; "English" both times just
// shows the view again.
void MainMenuState::HandleSettingsClosed(const std::string& previousLanguage) {
    if (!Enabled()) return;
    if (Corvane::Services::EnvSpecificConfig::BundleAssetsSourceInEditor() != Corvane::Services::BundleAssetsSourceInEditor::EngineDatabase &&
        CurrentLanguageName() != previousLanguage) {
        if (const auto& hook = MainMenuHooks::Current().LoadingBundlesState) {
            GoTo(hook(previousLanguage));
            return;
        }
        // Without the reloading state the code falls through and reopens the menu in the new
        // language.
        MainMenuHooks::LogNotAvailable("bundle reloading");
    }
    ShowMainMenuView();
}

// Null when the accessor, the description or a matching header is absent. The pointer is borrowed
// from the general description, so it is looked up for each use and not stored.
MiniGameHeaderDescription* MainMenuState::FindHeader(MiniGameType type) const {
    auto* accessor = ServiceContainer::DataServices().TryGetService<GeneralDescriptionAccessor>();
    GeneralDescription* general = accessor != nullptr ? accessor->GetGeneralDescription() : nullptr;
    if (general == nullptr) return nullptr;
    for (const auto& header : general->MiniGames)
        if (header && header->MiniGameType() == type) return header.Get();
    return nullptr;
}

// The first tap on an active item plays its start conversation, and the game launches when that
// ends; a second tap on the same item launches at once. Tapping item A, then B, drops A's
// conversation and plays B's; tapping B again launches B.
void MainMenuState::HandleMenuItemClicked(MiniGameType type, bool active) {
    Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "[MainMenu] Clicked {0}", ToString(type)));
    if (_mainMenu == nullptr) return;
    if (active && _previousMenuItemClicked && *_previousMenuItemClicked == type) {
        LaunchMiniGame(type);
        // The launch may already have taken the layer down.
        if (_mainMenu != nullptr) _mainMenu->DisposeCustomConversation();
        return;
    }
    if (_previousMenuItemClicked) _mainMenu->DisposeCustomConversation();
    // An inactive item never launches and forgets the previous choice, so the next tap on an
    // active item counts as a first tap.
    if (!active) {
        _previousMenuItemClicked.reset();
        return;
    }
    _previousMenuItemClicked = type;
    ConversationDescription* conversation = nullptr;
    // The loop does not stop at a match, so the last entry whose conditions hold wins: if entries
    // 1 and 3 of three pass, 3 is played.
    if (MiniGameHeaderDescription* header = FindHeader(type))
        for (const auto& entry : header->StartGameConversations)
            if (entry && entry->CheckConditions() && entry->Conversation() != nullptr) conversation = entry->Conversation();
    // With nothing to say, the first tap launches directly.
    if (conversation == nullptr) {
        LaunchMiniGame(type);
        return;
    }
    const std::weak_ptr<MainMenuState> self = weak_from_this();
    _mainMenu->LockButtonsAndPlay(*conversation, [self, type] {
        if (const auto state = self.lock(); state && state->Enabled()) state->LaunchMiniGame(type);
    });
}

// Reached from a tap or from the end of a conversation, which may come after the state began to
// stop; the guard drops such late calls. Each failure path unlocks the buttons, because the
// conversation may have left them locked.
void MainMenuState::LaunchMiniGame(MiniGameType type) {
    if (!Enabled() || _stopping) return;
    MiniGameHeaderDescription* header = FindHeader(type);
    const auto& hook = MainMenuHooks::Current().MiniGameState;
    if (!hook) {
        MainMenuHooks::LogNotAvailable("mini-game states");
        if (_mainMenu != nullptr) _mainMenu->UnlockButtons();
        return;
    }
    // The hook takes the header by reference, so a missing header skips it and is handled like a
    // hook that returned no state.
    std::shared_ptr<IState> next = header != nullptr ? hook(type, *header) : nullptr;
    if (!next) {
        // No state to start: the menu stays usable.
        Platform::Debug::LogError(Platform::Format(Platform::Culture::Invariant(), "[MainMenu] No state for mini-game type {0}",
                                                   static_cast<int>(type)));
        _previousMenuItemClicked.reset();
        if (_mainMenu != nullptr) _mainMenu->UnlockButtons();
        return;
    }
    GoTo(std::move(next));
}

void MainMenuState::HandleCustomizationClicked() {
    const auto& hook = MainMenuHooks::Current().CustomizerState;
    if (!hook) {
        MainMenuHooks::LogNotAvailable("customizer state");
        return;
    }
    GoTo(hook());
}

// An unchanged account only replays the welcome conversation. A changed one replaces this state
// with a new MainMenuState, so nothing held here carries over.
void MainMenuState::HandleAccountClosed(bool changed) {
    if (!changed) {
        if (_mainMenu != nullptr) _mainMenu->StartWelcomeConversation();
        return;
    }
    const auto& hook = MainMenuHooks::Current().TransitionState;
    if (!hook) {
        MainMenuHooks::LogNotAvailable("transition state");
        if (_mainMenu != nullptr) _mainMenu->StartWelcomeConversation();
        return;
    }
    GoTo(hook(std::make_shared<MainMenuState>()));
}

void MainMenuState::HandleNewsClicked() {
    if (_mainMenu == nullptr) return;
    _mainMenu->DisposeCustomConversation();
    _mainMenu->UnlockButtons();
}

void MainMenuState::HandleCrossPromoAppClicked(const MainMenuViewInformer::App& app) {
    if (_mainMenu != nullptr && _mainMenu->ButtonsLocked()) return;
    OpenUrlBehindParentalGate(app.GetUrl());
}

// Without a gate the address is not opened at all. The address is captured by value because the
// gate may answer after the caller's string is gone.
void MainMenuState::OpenUrlBehindParentalGate(const std::string& url) {
    if (_parentalGate == nullptr) {
        MainMenuHooks::LogNotAvailable("parental gate");
        return;
    }
    _parentalGate->ShowParentalGate([url] { OpenStoreAddress(url); }, nullptr, nullptr, std::nullopt,
                                    Corvane::Services::CallParentsReference::CrossApp);
}

// The next state is stored before the stop, because OnStop's fade callback reads it to decide what
// to start.
void MainMenuState::GoTo(std::shared_ptr<IState> next) {
    if (!next || !Enabled()) return;
    _nextState = std::move(next);
    StateMachine()->StopState(this);
}

void MainMenuState::OnStop() {
    _stopping = true;
    // A strong reference on purpose: the state must survive until the fade ends, even if the state
    // machine lets go of it earlier.
    const std::shared_ptr<MainMenuState> self = shared_from_this();
    AppContext::UI().FadeInAll(
        [self] {
            // Stopped while still waiting for the general description: there is no layer.
            if (self->_menuBuilt) ServiceContainer::Dispose(MainMenuLayerId);
            // Disposing the layer ends the window's life there, so the pointer is cleared before
            // the view closes and its handlers can run.
            self->_mainMenu = nullptr;
            if (self->_mainMenuController) {
                const auto view = std::move(self->_mainMenuController);
                view->Close();
            }
            // Stopped from outside, without GoTo, there is no stored state and nothing is started
            // here.
            if (self->_nextState) AppContext::SM().StartState(self->_nextState);
        },
        true);
}

}  // namespace Parlorama
