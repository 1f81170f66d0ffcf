/*
 * Runs the main menu from loading its asset bundle to taking the window down. Initialize finds the
 * services and requests the bundle; its arrival builds the window, the game items and the avatar.
 * Start begins the welcome conversation, which may come before the window exists, and its
 * completion reveals the buttons, the swipe panel and the hint. Conversations and the hint give
 * way to one another by being disposed before a new one starts. Callbacks check a shared life
 * token, and OnDispose also runs the list of removers gathered along the way.
 */
#include "app/shell/menu/MainMenuWindowController.h"

#include <algorithm>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/awards/AwardView.h"
#include "app/conversation/progress/CustomizationModel.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/menu/ShakeController.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FloatMath.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// The item chosen last in this process: a new menu opens on the game played last.
int lastSelectedIndex = -1;

// Turns the tag constant into a string once, on first use, so it can be handed out by reference.
const std::string& MenuTag() {
    static const std::string tag(MainMenuWindowController::Tag);
    return tag;
}

// No current language counts as left to right.
bool InterfaceRightToLeft() {
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    return language && language->IsRightToLeft;
}

}  // namespace

int MainMenuWindowController::LastSelectedIndex() { return lastSelectedIndex; }
// -1 means that nothing has been chosen yet; the menu then opens on item 0.
void MainMenuWindowController::ResetStatics() { lastSelectedIndex = -1; }

MainMenuWindowController::MainMenuWindowController() = default;
MainMenuWindowController::~MainMenuWindowController() = default;

// The token is tested when the action is called, not when it is wrapped. An event source may
// therefore keep the wrapper longer than this controller lives: once OnDispose resets the token,
// the call does nothing. The wrapper holds the token weakly, as a strong copy would keep it from
// ever expiring.
std::function<void()> MainMenuWindowController::WhileAlive(std::function<void()> action) {
    return [weak = std::weak_ptr<int>(_alive), action = std::move(action)] {
        if (!weak.expired()) action();
    };
}

void MainMenuWindowController::Initialize() {
    auto& permanent = ServiceContainer::PermanentServices();
    auto& data = ServiceContainer::DataServices();
    _assetsManager = &permanent.GetService<Corvane::UI::AssetsManager>();
    _uiManager = &permanent.GetService<UiManager>();
    _soundManager = &permanent.GetService<SoundsManager>();
    // Services fetched with TryGetService may be absent, so their pointers are tested before use;
    // those taken by reference through GetService are used without a test.
    _camera = permanent.TryGetService<MainCamera>();
    _conversationPlayerLocator = permanent.TryGetService<ConversationPlayerLocator>();
    _recognitionAvailability = &data.GetService<RecognitionAvailabilityService>();
    _player = &data.GetService<PlayerModel>();
    _playHistory = &data.GetService<MiniGamesPlayHistoryModel>();
    _customizationModel = &data.GetService<CustomizationModel>();
    _generalDescription = &data.GetService<GeneralDescriptionAccessor>();
    auto& own = ServiceContainer::GetLayer(Layer());
    _awardView = own.TryGetService<AwardView>();
    _shake = own.TryGetService<ShakeController>();

    const auto playerToken = _player->ModelChanged.Add(WhileAlive([this] { DrawLevel(); }));
    // Each remover keeps its own pointer to the service, so OnDispose has to run while the
    // services still exist.
    _unsubscribe.push_back([player = _player, playerToken] { player->ModelChanged.Remove(playerToken); });
    const auto customizationToken = _customizationModel->ModelChanged.Add(WhileAlive([this] { DrawCustomizationButton(); }));
    _unsubscribe.push_back(
        [model = _customizationModel, customizationToken] { model->ModelChanged.Remove(customizationToken); });
    if (_awardView != nullptr) {
        const auto awardToken = _awardView->AwardReceivedCompleted.Add(WhileAlive([this] { HandleAwardsReceived(); }));
        _unsubscribe.push_back([award = _awardView, awardToken] { award->AwardReceivedCompleted.Remove(awardToken); });
    }

    // Other code can reach this object through the locator from here on, which is why OnDispose
    // has to take the pointer back.
    if (_conversationPlayerLocator != nullptr) _conversationPlayerLocator->ConversationPlayer = this;
    // The reporter's windows sit behind the parental gate; without one the items go without it.
    if (permanent.TryGetService<Corvane::Services::CallParentsService>() != nullptr)
        _troubleReporter = std::make_shared<Corvane::UI::TroubleReporter>();
    _menuAssetBundleHandler = _assetsManager->GetAssetBundleHandler(std::string(MenuBundle));
    const std::weak_ptr<int> alive = _alive;
    // Loading can outlast the menu, so the token is tested before the window is built.
    _menuAssetBundleHandler->Start([this, alive](Corvane::Services::IFileHandler&) {
        if (!alive.expired()) BuildWindow();
    });
}

void MainMenuWindowController::BuildWindow() {
    // A repeated call must not create a second window with a second set of items; the flag goes up
    // before any of the work starts.
    if (_windowRequested) return;
    _windowRequested = true;
    MainMenuWindowHierarchy& hierarchy =
        _uiManager->CreateWindow<MainMenuWindowHierarchy>(WindowPath, Corvane::UI::FormShowMode::Usual);
    // Stored before the drawing calls below, as each of them returns at once without a window.
    _hierarchy = hierarchy;
    if (auto* arrows = hierarchy.HintArrows.Get()) arrows->SetActive(false);
    _player->ForceModelUpdate();

    GeneralDescription* general = _generalDescription->GetGeneralDescription();
    MainMenuItemHierarchy* blueprint = hierarchy.MainMenuItemBlueprint.Get();
    if (general != nullptr && blueprint != nullptr) {
        const int n = static_cast<int>(general->MiniGames.size());
        for (int i = 0; i < n; ++i) {
            MiniGameHeaderDescription* header = general->MiniGames[static_cast<std::size_t>(i)].Get();
            auto& node = Kestrel::Engine::EngineUtil::Clone(blueprint->sceneNode(), blueprint->transform().parent(), false);
            auto* itemHierarchy = node.GetComponent<MainMenuItemHierarchy>();
            if (itemHierarchy == nullptr) continue;
            auto item = std::make_shared<MainMenuItemController>(*itemHierarchy, header, _troubleReporter);
            MainMenuItemController* raw = item.get();
            item->Clicked.Add([this, alive = std::weak_ptr<int>(_alive)](MainMenuItemController& clicked) {
                if (!alive.expired()) HandleItemClicked(clicked);
            });
            _mainMenuItems->push_back(item);
            // With five games, item 2 gets 7 spacings as its first value, and all of the items
            // share 5 spacings as their second.
            raw->Show(static_cast<float>(n + i) * MainMenuItemController::ItemSpacing,
                      static_cast<float>(n) * MainMenuItemController::ItemSpacing, VisibleZoneDistance);
        }
        // The blueprint is only the pattern for the clones and must not show as an entry of its
        // own.
        blueprint->sceneNode().SetActive(false);
    }

    if (auto* button = hierarchy.CustomizationButton.Get()) {
        const auto token = button->onClick.AddListener([this, alive = std::weak_ptr<int>(_alive)] {
            // The lock is read at the moment of the click, so the listener stays attached while
            // LockButtonsAndPlay holds the buttons.
            if (alive.expired() || _buttonsLocked) return;
            CustomizationClicked.Invoke();
        });
        // Holds the button by reference, since the window may already be destroyed when the
        // remover runs.
        _unsubscribe.push_back([ref = Platform::Ref<Platform::Button>(button), token] {
            if (auto* b = ref.Get()) b->onClick.RemoveListener(token);
        });
    }

    // The avatar is optional: without a description or a loadable asset the menu still opens, and
    // later steps test the pointer. The zero duration puts it at the centre at once, where it
    // stays for the welcome until MoveAvatarAside.
    if (general != nullptr && general->AvatarDescription) {
        const std::string& path = general->AvatarDescription->AvatarSceneNode.Path();
        if (const auto* avatarBlueprint = _assetsManager->LoadAsset<Platform::SceneNode>(path)) {
            auto& avatarNode = Kestrel::Engine::EngineUtil::Clone(*avatarBlueprint, static_cast<Platform::Transform*>(nullptr), false);
            _avatar = std::make_shared<AvatarController>(avatarNode, true);
            _avatar->DoMove(AvatarCentre, Platform::Vector3{AvatarCentreScale, AvatarCentreScale, AvatarCentreScale}, 0.0f);
        } else {
            Platform::Debug::LogError("[MainMenu] No avatar at " + path);
        }
    }

    DrawLevel();
    auto& hooks = MainMenuHooks::Current();
    if (hooks.DebugGroup)
        _mainMenuDebugGroup = hooks.DebugGroup(*this);
    else
        MainMenuHooks::LogNotAvailable("debug group");
    // The test words receive a way to silence whatever is being said before they play their own.
    if (hooks.TestWords)
        _testWordsController = hooks.TestWords(*this, _avatar, WhileAlive([this] { DisposeAllConversationsAndHint(); }));
    else
        MainMenuHooks::LogNotAvailable("test words");

    // The buttons stay hidden during the welcome; HandleWelcomeCompleted switches the group on and
    // fades it in.
    if (auto* group = hierarchy.MenuButtonsCanvasGroup.Get()) group->sceneNode().SetActive(false);
    DrawCustomizationButton();
    DrawSleepBackground();
    // Start may have created the welcome while the bundle was still loading, when there was no
    // avatar to give it. This hands the avatar over now that it exists.
    if (_welcome && _avatar) _welcome->StartIfNeeded(_avatar);

    const auto language = AppContext::Account().GameLanguage();
    const auto languageToken = language->OnChanged.Add(
        [this, alive = std::weak_ptr<int>(_alive)](auto&, const auto&) {
            if (!alive.expired()) HandleGameLanguageChanged();
        });
    _unsubscribe.push_back([language, languageToken] { language->OnChanged.Remove(languageToken); });
}

void MainMenuWindowController::Start() { StartWelcomeConversation(); }

// May run before the window is built, in which case the avatar passed on is null and BuildWindow
// supplies it later. An earlier welcome is disposed first, and completion leads to
// HandleWelcomeCompleted.
void MainMenuWindowController::StartWelcomeConversation() {
    DisposeWelcome();
    _welcome = std::make_unique<WelcomeConversationController>();
    _welcome->Completed.Add(WhileAlive([this] { HandleWelcomeCompleted(); }));
    _welcome->Start(_avatar);
}

// Completed is not subscribed here, so the end of this conversation neither raises
// WelcomeConversationCompleted nor repeats the set-up that follows the first welcome.
void MainMenuWindowController::PlayNextWelcomeConversation() {
    DisposeAllConversationsAndHint();
    _welcome = std::make_unique<WelcomeConversationController>(true);
    _welcome->Start(_avatar);
}

void MainMenuWindowController::ResetStartConversation() {
    if (_welcome) _welcome->ResetStartConversationPlayed();
}

// The first completion sets up the interactive part of the menu; later ones only bring the items
// and the avatar back to their places without animation. The public event goes out first, so its
// listeners run before the buttons appear.
void MainMenuWindowController::HandleWelcomeCompleted() {
    WelcomeConversationCompleted.Invoke();
    if (_avatar) _avatar->SetIdleVariantEnabled(true);
    DrawLevel();
    MainMenuWindowHierarchy* hierarchy = _hierarchy.Get();
    const int focus = lastSelectedIndex < 0 ? 0 : lastSelectedIndex;
    if (_initializedAfterWelcomeConversationCompleted) {
        if (_mainMenuItemSwipePanel) _mainMenuItemSwipePanel->ShowItems(focus, 0.0f);
        MoveAvatarAside(0.0f);
        return;
    }
    // Leaves the initialized flag unset, so a later completion can still do the full set-up.
    if (hierarchy == nullptr) return;
    if (auto* group = hierarchy->MenuButtonsCanvasGroup.Get()) {
        group->sceneNode().SetActive(true);
        const Platform::Ref<Platform::CanvasGroup> ref(group);
        // Fades from whatever alpha the group has now up to 1. The group is held by reference
        // because it can be destroyed while the tween runs; the getter then reports the end value
        // and the setter does nothing.
        _buttonsFade = Platform::Tweens::To<float>([ref] { return ref ? ref->alpha() : 1.0f; },
                                                   [ref](float a) {
                                                       if (auto* g = ref.Get()) g->SetAlpha(a);
                                                   },
                                                   1.0f, FadeSeconds);
        _buttonsFade.SetUnscaled();
    }
    // Drawn again because changes of recognition are followed only from the subscriptions below
    // onwards; anything that changed during the welcome would be missed otherwise.
    DrawSleepBackground();
    const auto availableToken = _recognitionAvailability->AvailableChanged.Add(WhileAlive([this] { DrawSleepBackground(); }));
    _unsubscribe.push_back(
        [service = _recognitionAvailability, availableToken] { service->AvailableChanged.Remove(availableToken); });
    const auto counterToken = _player->RecognitionCounterChanged.Add(WhileAlive([this] { DrawSleepBackground(); }));
    _unsubscribe.push_back([player = _player, counterToken] { player->RecognitionCounterChanged.Remove(counterToken); });
    if (_shake != nullptr) {
        // Whether the avatar may react is asked on each shake, since it can start or stop resting
        // at any time between them.
        const auto shakeToken = _shake->Shake.Add(WhileAlive([this] {
            if (IsAvatarInteractive() && _avatar) _avatar->Shake();
        }));
        _unsubscribe.push_back([shake = _shake, shakeToken] { shake->Shake.Remove(shakeToken); });
    }
    if (_avatar) {
        // These two handlers have no entry in the removers: the avatar belongs to this controller
        // and is disposed with it, and the life token covers a late call.
        _avatar->ClickOnAvatar.Add(WhileAlive([this] {
            if (IsAvatarInteractive() && _avatar) _avatar->Hello();
        }));
        _avatar->SwipeOnAvatar().Add(WhileAlive([this] {
            if (IsAvatarInteractive() && _avatar) _avatar->Swipe();
        }));
    }
    // The panel has to exist before the two steps after it: AvatarAsidePosition asks it for the
    // direction, and StartHint returns without it.
    if (auto* swipe = hierarchy->SwipePanelHierarchy.Get()) {
        _mainMenuItemSwipePanel = std::make_unique<MainMenuItemSwipePanel>(*swipe, _mainMenuItems);
        _mainMenuItemSwipePanel->ScrollStarted.Add(WhileAlive([this] { DisposeHint(); }));
        _mainMenuItemSwipePanel->ShowItems(focus, FadeSeconds);
    }
    MoveAvatarAside(FadeSeconds);
    // Awards go before the hint. When there are some and a view to show them, the hint waits for
    // HandleAwardsReceived; otherwise it starts right away.
    auto awards = _customizationModel->GetAwardParts();
    if (!awards.empty() && _awardView != nullptr)
        _awardView->Process(std::move(awards));
    else
        StartHint();
    _initializedAfterWelcomeConversationCompleted = true;
}

// The wider the view, the further out the avatar stands, between 4.18 and 5.08 units from the
// centre. At 4:3 nothing is added; at 16:9 the excess of about 0.444 adds 0.4, giving x -4.58, or
// 4.58 when the panel is flipped. From an aspect of 7:3 upwards the distance no longer grows.
Platform::Vector3 MainMenuWindowController::AvatarAsidePosition() const {
    float aspect = 16.0f / 9.0f;
    // A missing camera or a view height of 0 leaves the 16:9 default, which also avoids dividing
    // by zero.
    if (_camera != nullptr && _camera->GetViewHeight() > 0.0f) aspect = _camera->GetViewWidth() / _camera->GetViewHeight();
    const bool flipped = _mainMenuItemSwipePanel ? _mainMenuItemSwipePanel->FlipDirection() : false;
    const float side = flipped ? 1.0f : -1.0f;
    return {side * (4.18f + 0.9f * Platform::FloatMath::Clamp01(aspect - 4.0f / 3.0f)), -1.5f, 0.0f};
}

void MainMenuWindowController::MoveAvatarAside(float duration) {
    if (!_avatar) return;
    _avatar->DoMove(AvatarAsidePosition(), Platform::Vector3{AvatarAsideScale, AvatarAsideScale, AvatarAsideScale}, duration);
}

// The item is looked up by address to get its index, and one that is not in the list is ignored.
// An active item plays its start sound and counts a play; an inactive one plays the locked sound
// and may make the avatar answer. Both end in the Clicked event.
void MainMenuWindowController::HandleItemClicked(MainMenuItemController& item) {
    const auto& items = *_mainMenuItems;
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& entry) { return entry.get() == &item; });
    if (found == items.end()) return;
    const int a = static_cast<int>(found - items.begin());
    const int n = static_cast<int>(items.size());
    bool flipped = false;
    if (MainMenuWindowHierarchy* hierarchy = _hierarchy.Get())
        if (auto* swipe = hierarchy->SwipePanelHierarchy.Get()) flipped = swipe->FlipDirectionForRtlLanguages && InterfaceRightToLeft();
    lastSelectedIndex = flipped ? n - a : a;
    Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Last Selected Index {0}", lastSelectedIndex));
    const MiniGameHeaderDescription* header = item.MiniGameHeaderHeader();
    const bool active = item.IsActive();
    if (active) {
        if (header != nullptr) {
            if (!header->StartSound.Path().empty()) _soundManager->PlayOneShot(header->StartSound);
            _playHistory->IncreaseGamePlayCounter(header->MiniGameName);
        }
    } else {
        if (MainMenuWindowHierarchy* hierarchy = _hierarchy.Get())
            if (auto* source = hierarchy->ClickOnLockedItemSound.Get(); source != nullptr && source->clip() != nullptr)
                source->PlayOneShot(source->clip());
        const GeneralDescription* general = _generalDescription->GetGeneralDescription();
        const WelcomeDescription* welcome = general != nullptr ? general->WelcomeDescription.Get() : nullptr;
        if (welcome != nullptr) {
            // Coming-soon and locked games have separate reactions, and either is skipped when it
            // is missing, its conditions fail or it holds no conversation.
            ConversationWithConditionDescription* reaction =
                item.IsComingSoon() ? welcome->ComingSoonGameConversation.Get() : welcome->LockedGameConversation.Get();
            if (reaction != nullptr && reaction->CheckConditions() && reaction->Conversation() != nullptr)
                StartConversation(*reaction->Conversation());
        }
    }
    // Raised last, so listeners find the selected index and the play counter already updated. A
    // missing header is reported as Unknown.
    Clicked.Invoke(header != nullptr ? header->MiniGameType() : MiniGameType::Unknown, active);
}

void MainMenuWindowController::StartConversation(ConversationDescription& conversation) {
    DisposeAllConversationsAndHint();
    PlayAsCustom(conversation, nullptr);
}

void MainMenuWindowController::LockButtonsAndPlay(ConversationDescription& conversation, std::function<void()> completed) {
    DisposeAllConversationsAndHint();
    // Set only after the disposal above: the disposed handler of a conversation still running
    // clears this flag, and would undo a lock taken earlier.
    _buttonsLocked = true;
    PlayAsCustom(conversation, std::move(completed));
}

// Plays one conversation and then any follow-ups it schedules, handing completed along so that it
// runs once, after the last of them. It stops nothing by itself, so callers first dispose whatever
// is playing. Without an avatar nothing plays and completed is not called.
void MainMenuWindowController::PlayAsCustom(ConversationDescription& conversation, std::function<void()> completed) {
    if (!_avatar) {
        Platform::Debug::LogWarning("[MainMenu] No avatar for " + conversation.name());
        // A conversation that cannot play must not keep the buttons locked.
        _buttonsLocked = false;
        return;
    }
    auto runner = ConversationController::Create(conversation, _avatar, MenuTag(), true);
    _customConversation = runner;
    const std::weak_ptr<int> alive = _alive;
    // The handlers capture the plain pointer, because a shared one stored in the runner's own
    // events would keep the runner alive. It also tells them whether this runner is still the
    // current one.
    ConversationController* raw = runner.get();
    runner->Completed.Add([this, alive, raw, completed = std::move(completed)](const ConversationCompleteResult& result) {
        if (alive.expired()) return;
        Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Completed {0} {1} {2}",
                                              raw->Description() != nullptr ? raw->Description()->name() : std::string(),
                                              result.IsSuccess ? "True" : "False", result.AnswerTid.value_or("")));
        // Cleared before going on, for two reasons. The follow-up or the completed action may set
        // a new conversation, which a later reset would wipe out. And a runner that has finished
        // is no longer current, so its disposal does not release the lock while the chain goes on.
        if (_customConversation.get() == raw) _customConversation.reset();
        if (ConversationDescription* next = result.NextScheduledConversation.Get()) {
            PlayAsCustom(*next, completed);
            return;
        }
        if (completed) completed();
    });
    // Disposed before it completes (another tap, the settings, a debug button): the launch it
    // stood for is off, so the buttons it locked come free.
    runner->AddDisposed([this, alive, raw](Kestrel::Disposable::IObservableDisposable&) {
        if (alive.expired()) return;
        if (_customConversation.get() == raw) _buttonsLocked = false;
    });
    // Started last, so that a conversation which ends at once still finds its handlers attached
    // and itself registered as current.
    runner->Start();
}

// The member stays set during Dispose, because the disposed handler compares it with its runner to
// decide whether to unlock the buttons. The local copy keeps the runner alive until the call
// returns.
void MainMenuWindowController::DisposeCustomConversation() {
    if (!_customConversation) return;
    const auto running = _customConversation;
    running->Dispose();
    _customConversation.reset();
}

// The member is emptied before Dispose, so a nested call finds nothing left to dispose, and a
// welcome started meanwhile would not be lost. DisposeHint works the same way.
void MainMenuWindowController::DisposeWelcome() {
    if (!_welcome) return;
    auto welcome = std::move(_welcome);
    welcome->Dispose();
}

void MainMenuWindowController::DisposeHint() {
    if (!_hintController) return;
    auto hint = std::move(_hintController);
    hint->Dispose();
}

void MainMenuWindowController::DisposeAllConversationsAndHint() {
    DisposeWelcome();
    DisposeHint();
    DisposeCustomConversation();
}

// Before Initialize there is no player, and the answer is false.
bool MainMenuWindowController::IsAvatarInteractive() const { return _player != nullptr && !_player->IsResting(); }

void MainMenuWindowController::StartWordConversation(WordDescription& word) {
    Platform::Debug::Log("Start word conversation " + word.name());
    DisposeAllConversationsAndHint();
    // The running conversation is stopped even when no hook is set; the call is then only logged.
    if (const auto& hook = MainMenuHooks::Current().WordConversation)
        hook(*this, word);
    else
        MainMenuHooks::LogNotAvailable("word conversations");
}

void MainMenuWindowController::PlaySoundSequence(const std::vector<Platform::AudioClip*>& clips) {
    DisposeAllConversationsAndHint();
    _soundManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
}

// Draws attention to the customization button and starts the hint that was held back while the
// awards were shown.
void MainMenuWindowController::HandleAwardsReceived() {
    if (MainMenuWindowHierarchy* hierarchy = _hierarchy.Get())
        if (auto* animator = hierarchy->CustomizationButtonAnimator.Get()) animator->SetTrigger(ActionTrigger);
    StartHint();
}

// Replaces any running hint. Nothing starts until the swipe panel exists, that is, before the
// first welcome has completed.
void MainMenuWindowController::StartHint() {
    DisposeHint();
    MainMenuWindowHierarchy* hierarchy = _hierarchy.Get();
    GeneralDescription* general = _generalDescription->GetGeneralDescription();
    if (hierarchy == nullptr || general == nullptr || !_mainMenuItemSwipePanel) return;
    std::vector<MainMenuItemController*> items;
    // The hint gets plain pointers to the items, so it must be disposed before the item list is
    // cleared; OnDispose keeps that order.
    for (const auto& item : *_mainMenuItems) items.push_back(item.get());
    _hintController = std::make_unique<MainMenuHintController>(*general, _avatar.get(), hierarchy->HintArrows.Get(), std::move(items),
                                                                *_mainMenuItemSwipePanel);
    _hintController->Start();
}

// Also called on each change of the player model, which can happen before the window exists; the
// call then does nothing.
void MainMenuWindowController::DrawLevel() {
    MainMenuWindowHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    if (auto* label = hierarchy->AvatarLevel.Get()) label->SetTextValue(std::to_string(_player->AvatarLevel()));
    const bool top = _player->MaxLevelReached();
    if (auto* node = hierarchy->MaxLevelReached.Get()) node->SetActive(top);
    if (auto* node = hierarchy->MaxLevelExperience.Get()) node->SetActive(top);
    if (auto* node = hierarchy->AvatarLevelPanel.Get()) node->SetActive(!top);
    const float progress = _player->GetExperience();
    // Full experience is half a turn: 0.25 gives 45 degrees, or -45 in a right-to-left interface,
    // and values outside 0 to 1 are clamped. The cutter below tests the unclamped value and shows
    // under 0.3.
    float angle = 180.0f * Platform::FloatMath::Clamp01(progress);
    if (InterfaceRightToLeft()) angle = -angle;
    if (auto* gauge = hierarchy->AvatarExperienceProgress.Get()) gauge->SetLocalEulerAngles({0.0f, 0.0f, angle});
    if (auto* cutter = hierarchy->AvatarExperienceProgressCutter.Get()) cutter->SetActive(progress < 0.3f);
}

// The sleep background answers to two causes, the no-internet window to one. A resting avatar with
// recognition available gives the background without the window; lost recognition brings up both.
void MainMenuWindowController::DrawSleepBackground() {
    MainMenuWindowHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const bool available = _recognitionAvailability->Available();
    if (auto* sleep = hierarchy->BackgroundSleep.Get()) sleep->SetActive(_player->IsResting() || !available);
    if (available)
        _recognitionAvailability->HideNoInternetWindow();
    else
        _recognitionAvailability->ShowNoInternetWindow();
}

void MainMenuWindowController::DrawCustomizationButton() {
    MainMenuWindowHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const auto& opened = _customizationModel->OpenedParts();
    // The button shows only if the opened parts exist, hold a value and that value is not empty.
    const bool anyPart = opened && opened->Value() && !opened->Value()->Empty();
    if (auto* button = hierarchy->CustomizationButton.Get()) button->sceneNode().SetActive(anyPart);
    if (auto* badge = hierarchy->CustomizationButtonNew.Get()) badge->SetActive(_customizationModel->HasNewElements());
}

void MainMenuWindowController::HandleGameLanguageChanged() {
    for (const auto& item : *_mainMenuItems) item->UpdateVisualState();
}

// The order matters: first whatever uses the window, the items and the avatar is stopped, then the
// subscriptions go, and only then are the avatar and the window destroyed.
void MainMenuWindowController::OnDispose() {
    // Items and swipe panel are disposed here only while the window still exists; it may have been
    // destroyed before this controller.
    if (_hierarchy) {
        for (const auto& item : *_mainMenuItems) item->Dispose();
        if (_mainMenuItemSwipePanel) _mainMenuItemSwipePanel->Dispose();
    }
    // Runs while the life token is still valid, as the disposed handler of a conversation ignores
    // the call without it.
    DisposeAllConversationsAndHint();
    _buttonsFade.Kill();
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
    _unsubscribe.clear();
    // From here the wrapped handlers do nothing, including those on the items, the swipe panel and
    // the avatar that have no remover.
    _alive.reset();
    if (_testWordsController) _testWordsController->Dispose();
    if (_avatar) _avatar->Dispose();
    if (_mainMenuDebugGroup) _mainMenuDebugGroup->Dispose();
    if (MainMenuWindowHierarchy* hierarchy = _hierarchy.Get()) Platform::EngineObject::Destroy(hierarchy->sceneNode());
    _mainMenuItems->clear();
    _mainMenuItemSwipePanel.reset();
    // The bundle is released after the window built from it has been told to go.
    if (_menuAssetBundleHandler) _menuAssetBundleHandler->MarkUnused();
    _menuAssetBundleHandler.reset();
    // Another menu may have registered itself in the meantime, and its entry must stay.
    if (_conversationPlayerLocator != nullptr && _conversationPlayerLocator->ConversationPlayer == this)
        _conversationPlayerLocator->ConversationPlayer = nullptr;
    if (_troubleReporter) _troubleReporter->Dispose();
    _troubleReporter.reset();
}

}  // namespace Parlorama
