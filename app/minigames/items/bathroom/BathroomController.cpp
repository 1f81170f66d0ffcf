/*
 * Runs one bathroom game from loaded bundles to exit. CreateGame picks a level, builds the
 * location with avatar, hints and activities, opens the window and starts the take stage, whose
 * completion unlocks the location and schedules hints. Activities then report back through
 * HandleActivityCompleted, which recounts what is left and, at zero, gives the result and delays
 * the exit. A missing description, level, location or window ends the game with an error, while a
 * missing avatar or activity blueprint is only logged. The _won flag is shared by the normal win
 * and the complete button, so one game gives one result.
 */
#include "app/minigames/items/bathroom/BathroomController.h"

#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetBundlesUtil.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Renderer.h"

namespace Parlorama {

using Platform::Vector3;

BathroomController::BathroomController(Platform::Ref<MiniGameHeaderDescription> miniGameHeaderHeader)
    : MiniGameController(std::move(miniGameHeaderHeader)) {}

BathroomController::~BathroomController() { *_gameAlive = false; }

void BathroomController::OnInitialize() {
    // Must come before CreateActivities, which finds its entries in the registry. Since entries
    // are replaced by name, starting another game does not double them.
    RegisterBathroomActivities();
    _uiManager = &PermanentServices().GetService<UiManager>();
    _generalDescription = &DataServices().GetService<GeneralDescriptionAccessor>();
}

void BathroomController::OnBundlesLoaded() { CreateGame(); }

// The steps depend on each other: the location needs the description and level, and the take stage
// needs the root, location and avatar. Each failed step calls ExitWithError and returns, so
// nothing after it runs on half-built state.
void BathroomController::CreateGame() {
    _root = Platform::SceneNode::Create(std::string(RootName));
    MiniGameHeaderDescription* header = MiniGameHeader();
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    BathroomDescription* description = AssetsManager->LoadAsset<BathroomDescription>(path);
    if (description == nullptr) {
        ExitWithError("[Bathroom] The game's description '" + path + "' is not loaded");
        return;
    }
    _bathroomDescription = *description;

    // List order is priority: the first level whose conditions hold is taken and the rest are not
    // asked. If the first fails and the second and third would pass, the second is played.
    for (const auto& level : description->Levels) {
        if (BathroomLevelDescription* candidate = level.Get(); candidate != nullptr && candidate->CheckConditions()) {
            _levelDescription = *candidate;
            Platform::Debug::Log("Level selected " + candidate->name());
            break;
        }
    }
    if (!_levelDescription) {
        ExitWithError("No level selected. Check conditions.");
        return;
    }
    if (!CreateLocation()) return;

    // A window that throws while being made is logged and ends the game with an error instead of
    // letting the exception leave CreateGame.
    try {
        auto& window = _uiManager->CreateWindow<BathroomWindowHierarchy>(description->BathroomWindow.Path(), Corvane::UI::FormShowMode::Usual);
        _windowHierarchy = window;
        if (Platform::SceneNode* panel = window.WinPanel.Get()) panel->SetActive(false);
        std::weak_ptr<bool> alive = _gameAlive;
        if (Platform::Button* back = window.BackButton.Get()) _backToken = back->onClick.AddListener([this, alive] {
            if (!alive.expired()) HandleBackButton();
        });
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        ExitWithError("[Bathroom] The game's window cannot be made");
        return;
    }

    // Pools the items of all the level's activities into one list for the selection. An item
    // listed by two activities goes in twice, and activities whose blueprint failed to load still
    // contribute theirs.
    BathroomStageArgs args;
    for (const auto& activity : _levelDescription->Activities)
        if (const BathroomActivityDescription* a = activity.Get())
            args.Items.insert(args.Items.end(), a->Items.begin(), a->Items.end());
    args.GeneralDescription = _generalDescription->GetGeneralDescription();
    args.BathroomDescription = description;
    args.LocationRoot = _root;
    args.Level = _levelDescription.Get();
    args.Location = _bathroomLocationHierarchy;
    args.Avatar = _avatar;
    // Has to be made before args is moved into the stage, because it reads args.Items. The same
    // result is passed to Start and captured for ApplySelection, so the items shown are the ones
    // scored.
    auto selection = ItemSelectHelper().Select(args.Items, *WordStatisticProvider, 3, 0, 3);

    _takeStage = std::make_unique<BathroomTakeStage>(std::move(args));
    std::weak_ptr<bool> alive = _gameAlive;
    // Added before Start so that a completion raised during Start would still be heard.
    _takeStage->Completed.Add([this, alive, selection] {
        if (!alive.expired()) HandleTakeStageCompleted(selection);
    });
    _takeStage->Start(selection);
}

// Builds in order of need: the location gives the avatar its anchor, the avatar goes to the hint
// controller, and both go to the shower and activities. Only a missing location returns false,
// after the error exit has been called.
bool BathroomController::CreateLocation() {
    BathroomDescription& description = *_bathroomDescription;
    Platform::SceneNode* blueprint = Corvane::UI::AssetBundlesUtil::LoadFromBundle(description.Location);
    BathroomLocationHierarchy* location = nullptr;
    if (blueprint != nullptr) {
        Platform::SceneNode& instance = Platform::EngineObject::Instantiate(*blueprint, &_root->transform());
        location = instance.GetComponentInChildren<BathroomLocationHierarchy>(true);
    }
    if (location == nullptr) {
        ExitWithError("[Bathroom] The location '" + description.Location.Path() + "' is not loaded");
        return false;
    }
    _bathroomLocationHierarchy = *location;

    const GeneralDescription* general = _generalDescription->GetGeneralDescription();
    const AvatarDescription* avatarDescription = general != nullptr ? general->AvatarDescription.Get() : nullptr;
    Platform::SceneNode* avatarBlueprint =
        avatarDescription != nullptr ? AssetsManager->LoadAsset<Platform::SceneNode>(avatarDescription->AvatarSceneNode.Path()) : nullptr;
    if (avatarBlueprint != nullptr) {
        Platform::Transform* anchor = location->AvatarPositionAnchor.Get();
        Platform::SceneNode& avatarNode = Platform::EngineObject::Instantiate(*avatarBlueprint, anchor);
        _avatar = std::make_shared<AvatarController>(avatarNode, false);
        // The lift is added to the model's current height: a model at y 0.2 is sent to y 1.15,
        // with 2.2 passed for all three scale axes.
        if (Platform::Transform* model = _avatar->ModelRoot())
            _avatar->DoMove(model->position() + Vector3(0.0f, AvatarLift, 0.0f), Vector3(AvatarScale, AvatarScale, AvatarScale), 0.0f);
        // Switches off only the renderer; the part's node stays active.
        if (auto* part = _avatar->Customizer().GetCustomMeshPart(AvatarPart::Howerboard))
            if (auto* renderer = part->sceneNode().GetComponentInChildren<Platform::Renderer>(true)) renderer->SetEnabled(false);
    } else {
        Platform::Debug::LogWarning("[Bathroom] The avatar's template is not loaded");
    }

    // Made before the shower and the activities because they receive a reference or raw pointer to
    // it. Without an avatar it gets null and the game goes on.
    _hintController = std::make_unique<BathroomHintController>(_avatar.get(), _activities, description.HintNotActiveDelaySec);
    _shared = std::make_shared<BathroomActivityShared>();
    // Needs a registered maker, an avatar and a shower in the location. If one is lacking,
    // _showerController stays null and so does the shared Shower that activities see.
    if (const auto& makeShower = BathroomActivityRegistry::Shower(); makeShower && _avatar && location->Shower)
        _showerController = makeShower(*location->Shower, *_avatar, *_hintController);
    _shared->Shower = _showerController;
    CreateActivities();
    return true;
}

// One blueprint may yield several controllers, since Build returns all that its entries make. A
// blueprint that fails to load adds none, so it is not counted among the activities left and the
// game can be won without it.
void BathroomController::CreateActivities() {
    std::weak_ptr<bool> alive = _gameAlive;
    BathroomActivityBuild shared;
    shared.Avatar = _avatar.get();
    shared.HintController = _hintController.get();
    shared.Description = _bathroomDescription.Get();
    shared.HandleCompleted = [this, alive](bool playGoodJob) {
        if (!alive.expired()) HandleActivityCompleted(playGoodJob);
    };
    shared.Shared = _shared;
    for (const auto& ref : _levelDescription->Activities) {
        const BathroomActivityDescription* activity = ref.Get();
        if (activity == nullptr) continue;
        Platform::SceneNode* blueprint = Corvane::UI::AssetBundlesUtil::LoadFromBundle(activity->ActivityBlueprint);
        if (blueprint == nullptr) {
            Platform::Debug::LogWarning("[Bathroom] The activity blueprint '" + activity->ActivityBlueprint.Path() + "' is not loaded");
            continue;
        }
        Platform::SceneNode& instance = Platform::EngineObject::Instantiate(*blueprint, &_bathroomLocationHierarchy->transform());
        for (auto& made : BathroomActivityRegistry::Build(instance, shared)) _activities.push_back(std::move(made));
    }
}

// Removes the lock object before scheduling a hint, so the location is open by the time the child
// is prompted to use it.
void BathroomController::HandleTakeStageCompleted(const ItemSelectResult<BathroomLevelItemDescription>& selection) {
    if (BathroomLocationHierarchy* location = _bathroomLocationHierarchy.Get())
        if (Platform::SceneNode* lock = location->LockItemsObject.Get()) lock->SetActive(false);
    if (_hintController) _hintController->ScheduleHint();
    ApplySelection(selection);
}

void BathroomController::HandleActivityCompleted(bool playGoodJob) {
    // The win counts once.
    if (_won || IsDisposed()) return;
    // Recounted on each call rather than decremented, so a repeated report from one activity
    // cannot bring the win forward. BathroomActivityBase sets its flag before raising the event,
    // so the reporting activity already counts as done. With three activities and two done, left
    // is 1 and only the optional good-job phrase plays.
    int left = 0;
    for (const auto& activity : _activities)
        if (activity && !activity->IsCompleted()) ++left;
    const GeneralDescription* general = _generalDescription->GetGeneralDescription();
    if (left == 0) {
        _won = true;
        if (_hintController && general != nullptr)
            _hintController->Play(general->TidBestResult, Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
        ApplyResult();
        if (_avatar) _avatar->Answered(AnswerAnimationVariant::RightAnswer2);
        std::weak_ptr<bool> alive = _gameAlive;
        // Kept in a member so that the back button and OnDispose can stop the pending exit.
        _delayCloseTween = Platform::Tweens::Sequence();
        _delayCloseTween.AppendInterval(ExitDelaySec);
        _delayCloseTween.AppendCallback([this, alive] {
            if (!alive.expired()) InvokeExit();
        });
        return;
    }
    if (playGoodJob && _hintController) _hintController->Play(_bathroomDescription->TidSayBathroomGoodJob, LocalizatorQzr::Gizmotalk(), 0.0f);
}

// Both callers set _won first, which keeps the counter and the experience from being given twice.
// Experience falls back to 0 if the description is gone.
void BathroomController::ApplyResult() {
    SetStartCounter(StartCounter() + 1);
    MiniGameResult result;
    result.Status = MiniGameResultStatus::Excellent;
    result.Experience = _bathroomDescription ? _bathroomDescription->Experience : 0;
    result.MinMistakesAmount = 0;
    PlayerModel->AddResult(result);
}

void BathroomController::HandleBackButton() {
    // Cancels the exit still pending after a win, so leaving by the button does not trigger a
    // second one. Before a win no tween is active and the game leaves at once without a result.
    if (_delayCloseTween.IsActive()) _delayCloseTween.Kill();
    _delayCloseTween = nullptr;
    InvokeExit();
}

void BathroomController::OnCompleteButtonClicked() {
    // Reaches the take stage even when the game is already won; only the result below is guarded.
    // This route records the result without the phrase or the delayed exit.
    if (_takeStage) _takeStage->InvokeComplete();
    if (_won || !_bathroomDescription) return;
    _won = true;
    ApplyResult();
}

// Covers the items of every level in the description, not just the selected level. Null levels,
// activities, items and words are skipped.
void BathroomController::OnResetButtonClicked() {
    if (!_bathroomDescription) return;
    for (const auto& level : _bathroomDescription->Levels) {
        if (!level) continue;
        for (const auto& activity : level->Activities) {
            if (!activity) continue;
            for (const auto& item : activity->Items)
                if (item && item->Word) ResetWordStatistic(*item->Word);
        }
    }
}

void BathroomController::OnDispose() {
    *_gameAlive = false;
    // Stopped first so the delayed exit cannot fire into a game being torn down. The base class is
    // disposed last, after the parts made here.
    if (_delayCloseTween.IsActive()) _delayCloseTween.Kill();
    if (_avatar) _avatar->Dispose();
    if (_root) Platform::EngineObject::Destroy(_root);
    if (_hintController) _hintController->Dispose();
    if (BathroomWindowHierarchy* window = _windowHierarchy.Get()) Platform::EngineObject::Destroy(window->sceneNode());
    if (_showerController) _showerController->Dispose();
    for (const auto& activity : _activities)
        if (activity) activity->Dispose();
    if (_takeStage) _takeStage->Dispose();
    MiniGameController::OnDispose();
}

}  // namespace Parlorama
