/*
 * Declares the component that carries the window's scene references and the service that runs the
 * window on top of them. Initialize has to come before Start, because the service pointers stay
 * null until it fetches them. Item clicks come in through HandleItemClicked and choices go out
 * through the events; conversations come in through StartConversation and LockButtonsAndPlay. The
 * items, avatar, swipe panel, hint and welcome flow are separate objects held here, and the
 * accessors lend them to tests and debug tools.
 */
#pragma once
// The main menu's window, a service of "MainMenuLayer": one carousel item per mini-game, the
// avatar in the middle, the level gauge, the customization button, the sleep background, the
// welcome flow, the hint, awards, and the conversations played before a game or on a locked
// tap. It tells the menu state which item was chosen and locks the menu's buttons while a
// start-game conversation plays; while it lives it is the conversation player of the locator.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/conversation/views/ConversationServices.h"
#include "app/shell/menu/MainMenuHintController.h"
#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/menu/MainMenuItemController.h"
#include "app/shell/menu/MainMenuItemSwipePanel.h"
#include "app/shell/menu/WelcomeConversationController.h"
#include "foundation/core/services/ServiceBase.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class AssetsManager;
class TroubleReporter;
}  // namespace Corvane::UI

namespace Parlorama {

// Declarations are enough here: below, these classes are only the targets of raw pointers or
// shared_ptr, neither of which needs the complete type in a header.
class AvatarController;
class AwardView;
class CustomizationModel;
class GeneralDescriptionAccessor;
class MainCamera;
class MiniGamesPlayHistoryModel;
class PlayerModel;
class RecognitionAvailabilityService;
class ShakeController;
class SoundsManager;
class UiManager;

// The window's scene references, set in the editor.
class MainMenuWindowHierarchy : public Platform::ComponentT<MainMenuWindowHierarchy> {
    // Registers each reference by name; this list and the fields below have to stay in step when
    // one is added, renamed or removed.
    PLATFORM_CLASS(MainMenuWindowHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(MainMenuItemBlueprint),
                   PLATFORM_FIELD(SwipePanelHierarchy), PLATFORM_FIELD(AvatarLevelPanel), PLATFORM_FIELD(AvatarLevel),
                   PLATFORM_FIELD(AvatarExperienceProgress), PLATFORM_FIELD(AvatarExperienceProgressCutter),
                   PLATFORM_FIELD(MaxLevelReached), PLATFORM_FIELD(MaxLevelExperience), PLATFORM_FIELD(CustomizationButtonAnimator),
                   PLATFORM_FIELD(CustomizationButton), PLATFORM_FIELD(CustomizationButtonNew), PLATFORM_FIELD(BackgroundSleep),
                   PLATFORM_FIELD(MenuButtonsCanvasGroup), PLATFORM_FIELD(HintArrows), PLATFORM_FIELD(ClickOnLockedItemSound))

public:
    MainMenuWindowHierarchy() = default;
    MainMenuWindowHierarchy(const MainMenuWindowHierarchy&) = default;

    Platform::Ref<MainMenuItemHierarchy> MainMenuItemBlueprint;
    Platform::Ref<MainMenuItemSwipePanelHierarchy> SwipePanelHierarchy;
    Platform::Ref<Platform::SceneNode> AvatarLevelPanel;
    Platform::Ref<Platform::RichTextLabel> AvatarLevel;
    Platform::Ref<Platform::Transform> AvatarExperienceProgress;
    Platform::Ref<Platform::SceneNode> AvatarExperienceProgressCutter;
    Platform::Ref<Platform::SceneNode> MaxLevelReached;
    Platform::Ref<Platform::SceneNode> MaxLevelExperience;
    Platform::Ref<Platform::Animator> CustomizationButtonAnimator;
    Platform::Ref<Platform::Button> CustomizationButton;
    Platform::Ref<Platform::SceneNode> CustomizationButtonNew;
    Platform::Ref<Platform::SceneNode> BackgroundSleep;
    Platform::Ref<Platform::CanvasGroup> MenuButtonsCanvasGroup;
    Platform::Ref<Platform::SceneNode> HintArrows;
    Platform::Ref<Platform::AudioSource> ClickOnLockedItemSound;
};

// The raw pointer members are borrowed services and keep nothing alive, while the shared_ptr and
// unique_ptr members hold what they point to. The interface is a virtual base, so a derived class
// that also inherits it virtually still has a single IConversationPlayer.
class MainMenuWindowController : public Kestrel::Service::ServiceBase, public virtual IConversationPlayer {
    PLATFORM_CLASS(MainMenuWindowController, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view WindowPath = "Assets/Bundle/MainMenu/Blueprint/MainMenuWindow.blueprint";
    static constexpr std::string_view MenuBundle = "menu";
    static constexpr std::string_view ActionTrigger = "Action";
    static constexpr std::string_view Tag = "MainMenu";
    static constexpr float VisibleZoneDistance = 1700.0f;
    static constexpr float FadeSeconds = 0.5f;
    // A fixed point, unlike the place beside the carousel, which AvatarAsidePosition returns on
    // request. By the two scales below, the avatar aside has about 72 percent of its centred size
    // (1.3 / 1.8 = 0.72).
    static constexpr Platform::Vector3 AvatarCentre{0.0f, -2.38f, 0.0f};
    static constexpr float AvatarCentreScale = 1.8f;
    static constexpr float AvatarAsideScale = 1.3f;

    MainMenuWindowController();
    ~MainMenuWindowController() override;

    // The item's type and whether it was active.
    Platform::Event<MiniGameType, bool> Clicked;
    Platform::Event<> WelcomeConversationCompleted;
    Platform::Event<> CustomizationClicked;

    // Takes the services, becomes the conversation player, starts loading the "menu" bundle.
    void Initialize() override;
    // Starts the welcome flow (the menu state, once its start queue completed).
    void Start();
    void StartWelcomeConversation();

    // ---- IConversationPlayer
    void StartConversation(ConversationDescription& conversation) override;

    void LockButtonsAndPlay(ConversationDescription& conversation, std::function<void()> completed);
    void DisposeCustomConversation();
    void DisposeAllConversationsAndHint();
    // The lock is a flag and not a count: one call here releases it, however many times it was
    // set. Nothing else changes, so this stops neither a running conversation nor the buttons'
    // fade.
    void UnlockButtons() noexcept { _buttonsLocked = false; }
    bool ButtonsLocked() const noexcept { return _buttonsLocked; }
    bool IsAvatarInteractive() const;

    // ---- Debug
    void PlayNextWelcomeConversation();
    void ResetStartConversation();
    void StartWordConversation(WordDescription& word);
    void PlaySoundSequence(const std::vector<Platform::AudioClip*>& clips);

    // ---- What the window shows (tests, the debug group)
    MainMenuWindowHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    // Dereferences without a check, which holds because the list exists, empty, from construction
    // on: before the items are built a caller sees zero items. The result is the live list, not a
    // copy.
    const std::vector<std::shared_ptr<MainMenuItemController>>& Items() const noexcept { return *_mainMenuItems; }
    const std::shared_ptr<AvatarController>& Avatar() const noexcept { return _avatar; }
    // The raw pointers from Welcome, TestWords, DebugGroup, Hint and SwipePanel stay owned by the
    // window and are null while the object does not exist, so test them on each use and do not
    // store them.
    WelcomeConversationController* Welcome() const noexcept { return _welcome.get(); }
    IMainMenuTestWords* TestWords() const noexcept { return _testWordsController.get(); }
    Platform::IDisposable* DebugGroup() const noexcept { return _mainMenuDebugGroup.get(); }
    MainMenuHintController* Hint() const noexcept { return _hintController.get(); }
    const std::shared_ptr<ConversationController>& CustomConversation() const noexcept { return _customConversation; }
    MainMenuItemSwipePanel* SwipePanel() const noexcept { return _mainMenuItemSwipePanel.get(); }
    bool InitializedAfterWelcome() const noexcept { return _initializedAfterWelcomeConversationCompleted; }
    // Where the avatar goes beside the carousel.
    Platform::Vector3 AvatarAsidePosition() const;

    // Called by the items' clicks.
    void HandleItemClicked(MainMenuItemController& item);

    // The item chosen last in this process, -1 before the first choice.
    static int LastSelectedIndex();
    static void ResetStatics();

protected:
    void OnDispose() override;

private:
    void BuildWindow();
    // The welcome flow can end inside its own Start, for example when the player is resting, so
    // the code here has to cope with running before that call has returned.
    void HandleWelcomeCompleted();
    void PlayAsCustom(ConversationDescription& conversation, std::function<void()> completed);
    void MoveAvatarAside(float duration);
    void StartHint();
    void DrawLevel();
    void DrawSleepBackground();
    void DrawCustomizationButton();
    void HandleAwardsReceived();
    void HandleGameLanguageChanged();
    void DisposeWelcome();
    void DisposeHint();
    // Gives back a callable of the same shape as the action, so the wrapped one fits wherever the
    // plain one would go. The token to watch for the window's lifetime is _alive.
    std::function<void()> WhileAlive(std::function<void()> action);

    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _menuAssetBundleHandler;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    UiManager* _uiManager = nullptr;
    SoundsManager* _soundManager = nullptr;
    MainCamera* _camera = nullptr;
    ConversationPlayerLocator* _conversationPlayerLocator = nullptr;
    RecognitionAvailabilityService* _recognitionAvailability = nullptr;
    PlayerModel* _player = nullptr;
    MiniGamesPlayHistoryModel* _playHistory = nullptr;
    CustomizationModel* _customizationModel = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    AwardView* _awardView = nullptr;
    ShakeController* _shake = nullptr;

    Platform::Ref<MainMenuWindowHierarchy> _hierarchy;
    // Created together with the window so that Items() has something to dereference. The type is
    // the swipe panel's own, so panel and window can work on one list instead of two copies.
    MainMenuItemSwipePanel::Items _mainMenuItems = std::make_shared<std::vector<std::shared_ptr<MainMenuItemController>>>();
    std::shared_ptr<AvatarController> _avatar;
    std::shared_ptr<Platform::IDisposable> _mainMenuDebugGroup;
    std::shared_ptr<IMainMenuTestWords> _testWordsController;
    // Destroying this object runs its Dispose, which also calls StopAll on the sounds manager.
    // Reset it before starting a sound that has to be heard, not after.
    std::unique_ptr<WelcomeConversationController> _welcome;
    std::unique_ptr<MainMenuHintController> _hintController;
    std::shared_ptr<ConversationController> _customConversation;
    std::unique_ptr<MainMenuItemSwipePanel> _mainMenuItemSwipePanel;
    std::shared_ptr<Corvane::UI::TroubleReporter> _troubleReporter;
    bool _buttonsLocked = false;
    bool _initializedAfterWelcomeConversationCompleted = false;
    bool _windowRequested = false;
    Platform::Tween _buttonsFade;

    // Holds callables rather than event tokens, so sources with different event types can share
    // one list.
    std::vector<std::function<void()>> _unsubscribe;
    // Members are destroyed in reverse order of declaration, so this token goes first and a
    // weak_ptr to it has expired before the members above are torn down. Keep it last, and let
    // callbacks capture a weak_ptr: a shared_ptr copy would stop it from expiring.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Parlorama
