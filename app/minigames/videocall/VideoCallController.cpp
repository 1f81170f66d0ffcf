/*
 * Builds a video call from its description, hands it to a chain of stages and ends it once. The
 * stages, the window and this controller share one context, which holds the avatars, the location,
 * the conversation picker, the mistake count and the callback for completion. A finished call and
 * a back click both end in Leave, which fades the screen before the exit; only a finished call
 * raises the start counter and adds a result. Callbacks that may run late hold a weak token, so
 * they do nothing once the controller is gone.
 */
#include "app/minigames/videocall/VideoCallController.h"

#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/SimpleAvatarController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/MiniGameResultUtils.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UiManager.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

VideoCallController::VideoCallController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader)
    : MiniGameController(std::move(miniGameHeader)) {}

VideoCallController::~VideoCallController() { *_alive = false; }

void VideoCallController::OnInitialize() {
    _availability = RecognitionAvailabilityService;
    // This handler holds a plain pointer to the controller, so its token is kept and OnDispose has
    // to remove it.
    _okToken = _availability->OkButtonPressed.Add([this] { HandleBackButtonClicked(); });
    auto& permanent = PermanentServices();
    _uiManager = &permanent.GetService<UiManager>();
    _camera = &permanent.GetService<MainCamera>();
    _player = &DataServices().GetService<::Parlorama::PlayerModel>();
}

// An exception while building is logged and turned into an exit with an error, so it does not
// reach the caller.
void VideoCallController::OnBundlesLoaded() {
    try {
        BuildGame();
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        ExitWithError("The call cannot be built");
    }
}

void VideoCallController::BuildGame() {
    _root = Platform::SceneNode::Create(std::string(RootName));
    _context = std::make_shared<VideoCallContext>();
    MiniGameHeaderDescription* header = MiniGameHeader();
    // Without a header the path is empty, and the failed load below then ends the game with an
    // error.
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    VideoCallDescription* description = AssetsManager->LoadAsset<VideoCallDescription>(path);
    if (description == nullptr) {
        ExitWithError("The game's description '" + path + "' is not loaded");
        return;
    }
    _context->VideoCallDescription = *description;
    if (GeneralDescription* general = AssetsManager->LoadAsset<GeneralDescription>(GeneralDescription::AssetPath))
        _context->GeneralDescription = *general;
    std::weak_ptr<bool> alive = _alive;
    // Set before a stage exists, since the first stage is started at the end of this method and
    // may use it from then on.
    _context->Completed = [this, alive] {
        if (!alive.expired()) HandleCompleted();
    };

    auto& window = _uiManager->CreateWindow<MiniGameWindowHierarchy>(description->Window.Path(), Corvane::UI::FormShowMode::Usual);
    _windowHierarchy = window;
    if (Platform::Button* back = window.BackButton.Get()) back->onClick.AddListener([this, alive] {
        if (!alive.expired()) HandleBackButtonClicked();
    });

    const AvatarDescription* avatarDescription = _context->GeneralDescription ? _context->GeneralDescription->AvatarDescription.Get() : nullptr;
    Platform::SceneNode* avatarBlueprint =
        avatarDescription != nullptr ? AssetsManager->LoadAsset<Platform::SceneNode>(avatarDescription->AvatarSceneNode.Path()) : nullptr;
    // A missing avatar is only logged and the call goes on without one, so later code has to check
    // the pointer. A missing location, in contrast, ends the game.
    if (avatarBlueprint != nullptr)
        _context->Avatar = std::make_shared<AvatarController>(Platform::EngineObject::Instantiate(*avatarBlueprint), true);
    else
        Platform::Debug::LogError("[VideoCallController] The avatar's template is not loaded");

    Platform::SceneNode* locationBlueprint = AssetsManager->LoadAsset<Platform::SceneNode>(description->Location.Path());
    if (locationBlueprint == nullptr) {
        ExitWithError("The location's template '" + description->Location.Path() + "' is not loaded");
        return;
    }
    Platform::SceneNode& location = Platform::EngineObject::Instantiate(*locationBlueprint, &_root->transform(), true);
    auto* hierarchy = location.GetComponent<VideoCallLocationHierarchy>();
    // The interface is checked here because the lines below use it without asking again.
    if (hierarchy == nullptr || !hierarchy->Ui) {
        ExitWithError("The location needs a VideoCallLocationHierarchy with its interface");
        return;
    }
    _context->LocationHierarchy = *hierarchy;
    if (Platform::Transform* place = hierarchy->AvatarPosition.Get(); place != nullptr && _context->Avatar)
        _context->Avatar->DoMove(place->position(), place->localScale(), 0.0f);
    if (Platform::SpriteRenderer* back = hierarchy->Ui->EmojiBackImage.Get()) back->sceneNode().SetActive(false);
    if (SimpleAvatarHierarchy* nola = hierarchy->NolaAvatarHierarchy.Get()) _context->NolaAvatar = std::make_shared<SimpleAvatarController>(*nola);

    // Chosen once: speech coming back during the call changes nothing.
    const bool offline = OfflineMode();
    _context->ConversationPicker =
        std::make_shared<VideoCallConversationPicker>(offline ? description->OfflineConversations : description->OnlineConversations);
    // The stage comes last: it receives the context and starts at once, so everything above must
    // already be in place.
    _context->Stage = std::make_shared<IntroVideoCallStage>(_context);
    _context->Stage->Start();
}

void VideoCallController::HandleCompleted() {
    // One ending per call: a debug complete during the closing fade adds nothing.
    if (_completed || IsDisposed()) return;
    _completed = true;
    SetStartCounter(StartCounter() + 1);
    const VideoCallDescription* description = _context ? _context->VideoCallDescription.Get() : nullptr;
    // The result is picked from the description's table by the mistakes counted in the context.
    // With no table the error is logged and the call still leaves.
    if (description != nullptr && !description->Results.empty())
        _player->AddResult(MiniGameResultUtils::GetResultByMistakeCount(description->Results, _context->MistakeCount));
    else
        Platform::Debug::LogError("[VideoCallController] The call has no result table");
    Leave();
}

// Going back leaves without a result and without raising the start counter.
void VideoCallController::HandleBackButtonClicked() { Leave(); }

void VideoCallController::Leave() {
    // The back button, the recognition message's button and the completion can all arrive during
    // the fade; only the first starts it, so the exit is asked for once.
    if (_leaving) return;
    _leaving = true;
    std::weak_ptr<bool> alive = _alive;
    AppContext::UI().FadeInAll([this, alive] {
        // The controller can be disposed while the fade is still running, and then the exit must
        // not be invoked.
        if (!alive.expired() && !IsDisposed()) InvokeExit();
    }, true);
}

void VideoCallController::OnCompleteButtonClicked() { HandleCompleted(); }

// Building can stop at several points, so each part is checked before it is released.
void VideoCallController::OnDispose() {
    if (Platform::SceneNode* root = _root.Get()) Platform::EngineObject::Destroy(*root);
    if (_context) {
        // The stage is moved out first, so the context no longer holds one while the stage cleans
        // up, and the avatars are still there for it.
        if (std::shared_ptr<VideoCallStageBase> stage = std::move(_context->Stage)) stage->OnDispose();
        if (_context->Avatar) _context->Avatar->Dispose();
        _context->Avatar.reset();
        if (_context->NolaAvatar) _context->NolaAvatar->Dispose();
        _context->NolaAvatar.reset();
        _context->Completed = nullptr;
    }
    if (_camera != nullptr) {
        // The camera belongs to the permanent services and outlives the call, so its size and
        // state are put back here.
        _camera->SetOrthographicSize(CameraSize);
        _camera->Reset();
    }
    if (MiniGameWindowHierarchy* window = _windowHierarchy.Get()) Platform::EngineObject::Destroy(window->sceneNode());
    if (_availability != nullptr) _availability->OkButtonPressed.Remove(_okToken);
    MiniGameController::OnDispose();
}

}  // namespace Parlorama
