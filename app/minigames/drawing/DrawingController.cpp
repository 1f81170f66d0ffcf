/*
 * Builds the gallery of page tiles, runs the idle hint and hands over to one open page at a time.
 * CreateMenu derives the open and newly opened tiles from the avatar's level and the stored last
 * opened level, then starts the hint cycle, which rebuilds itself after each round. A clicked tile
 * hides the gallery and creates the page controller; its exit event saves the page and brings the
 * gallery back. Two flags tie these parts together: one makes scroll events leave the hint alone,
 * the other forbids new hints while a page is opening or open. Tile lists other than the owning
 * one hold plain pointers, so they must be cleared along with it.
 */
#include "app/minigames/drawing/DrawingController.h"

#include <algorithm>

#include "app/conversation/progress/PlayerModel.h"
#include "app/minigames/drawing/DrawingServices.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UIController.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Parlorama {

using Platform::Vector3;

DrawingController::DrawingController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader) : MiniGameController(std::move(miniGameHeader)) {}

DrawingController::~DrawingController() { *_alive = false; }

// Caches plain pointers to services that this controller does not own. The subscriptions made here
// are taken back in OnDispose, which relies on the order of the tokens.
void DrawingController::OnInitialize() {
    auto& permanent = PermanentServices();
    auto& data = DataServices();
    _soundsManager = &permanent.GetService<SoundsManager>();
    _uiManager = &permanent.GetService<UiManager>();
    _phraseProvider = &data.GetService<PhraseProvider>();
    _engineEventProxy = &CurrentServices().GetService<Corvane::Services::EngineEventProxy>();
    _camera = &permanent.GetService<MainCamera>();
    _drawingData = &Kestrel::Service::ServiceContainer::GetService<DrawingDataProvider>(LayerId);
    _generalDescription = &data.GetService<GeneralDescriptionAccessor>();
    // The layer disposes its proxy before this controller.
    std::weak_ptr<bool> alive = _alive;
    // The weak copy expires once the controller's own shared pointer is gone, so a late event
    // returns before it touches a member. Clearing the pointer here is what OnDispose later tests
    // before it unsubscribes from the proxy.
    _engineEventProxy->Disposing.Add([this, alive] {
        if (!alive.expired()) _engineEventProxy = nullptr;
    });
    // The open page is kept when the app goes to the background or quits.
    _appTokens.push_back(_engineEventProxy->ApplicationFocused.Add([this, alive](bool focused) {
        if (!alive.expired() && !focused) SaveOpenPage();
    }));
    _appTokens.push_back(Platform::Application::quitting.Add([this, alive] {
        if (!alive.expired()) SaveOpenPage();
    }));
}

void DrawingController::OnBundlesLoaded() { CreateGame(); }

// Completing and resetting both simply leave the game, by the same exit as the window's back
// button.
void DrawingController::OnCompleteButtonClicked() { InvokeExit(); }

void DrawingController::OnResetButtonClicked() { InvokeExit(); }

// Loads the description first because both the menu and the window take their asset paths from it.
// A missing description or an exception while building ends the game with an error, and the
// ambient colours are changed only after both were built.
void DrawingController::CreateGame() {
    _root = Platform::SceneNode::Create(std::string(RootName));
    MiniGameHeaderDescription* header = MiniGameHeader();
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    DrawingDescription* description = AssetsManager->LoadAsset<DrawingDescription>(path);
    if (description == nullptr) {
        ExitWithError("[Drawing] The game's description '" + path + "' is not loaded");
        return;
    }
    _drawingDescription = *description;
    try {
        CreateMenu();
        CreateWindow();
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        ExitWithError("[Drawing] The gallery cannot be built");
        return;
    }
    Platform::RenderSettings::SetAmbientEquatorColor(Platform::Color32(106, 84, 78, 255));
    Platform::RenderSettings::SetAmbientGroundColor(Platform::Color32(128, 6, 0, 255));
}

void DrawingController::CreateWindow() {
    auto& window = _uiManager->CreateWindow<MiniGameWindowHierarchy>(_drawingDescription->DrawingWindow.Path(), Corvane::UI::FormShowMode::Usual);
    _windowHierarchy = window;
    if (Platform::Button* back = window.BackButton.Get()) _backToken = back->onClick.AddListener([this] { InvokeExit(); });
}

// Needs the description and the services to be in place. Exceptions thrown here, such as for a
// gallery without a scroll view or tile templates, are caught in CreateGame, which then exits the
// game.
void DrawingController::CreateMenu() {
    auto& gallery =
        _uiManager->CreateWindow<DrawingMenuLocationHierarchy>(_drawingDescription->MenuLocation.Path(), Corvane::UI::FormShowMode::Usual);
    _drawingMenuLocationHierarchy = gallery;
    Platform::ScrollView* scroll = gallery.sceneNode().GetComponentInChildren<Platform::ScrollView>(true);
    if (scroll == nullptr) throw Platform::InvalidOperationException("The gallery has no scroll view");
    if (gallery.GalleryItemBlueprints.empty()) throw Platform::InvalidOperationException("The gallery has no tile templates");
    _scrollView = *scroll;
    _scrollToken = scroll->onValueChanged.AddListener([this](Platform::Vector2) { HandleChanged(); });

    const std::vector<Platform::Ref<DrawingLevelDescription>>& levels = _drawingDescription->Levels;
    _drawingMenuItems.reserve(levels.size() + 1);
    // The templates are part of the gallery itself, so they are hidden; only the copies made by
    // CreateItemHierarchy are switched on.
    for (const auto& blueprint : gallery.GalleryItemBlueprints)
        if (DrawingMenuItemHierarchy* b = blueprint.Get()) b->sceneNode().SetActive(false);

    const int avatarLevel = PlayerModel->AvatarLevel();
    // The stored level may not be above the avatar's. With 7 stored and an avatar at level 5 it
    // drops to 5, so pages of level 6 and 7 are locked and get their unlock animation when the
    // avatar reaches them.
    if (_drawingData->LastLevelOpened() > avatarLevel) _drawingData->SetLastLevelOpened(avatarLevel);
    const int lastLevelOpened = _drawingData->LastLevelOpened();

    std::vector<DrawingLevelDescription*> pages;
    for (const auto& level : levels)
        if (DrawingLevelDescription* page = level.Get()) pages.push_back(page);
    // A stable sort keeps pages of equal level in the order of the description. Null entries were
    // dropped above, so the comparison can dereference both sides.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const DrawingLevelDescription* a, const DrawingLevelDescription* b) { return a->WordLevel() < b->WordLevel(); });

    for (std::size_t index = 0; index < pages.size(); ++index) {
        DrawingLevelDescription& page = *pages[index];
        const int level = page.WordLevel();
        DrawingMenuItemHierarchy& view = CreateItemHierarchy(static_cast<int>(index));
        // The last argument is the locked state, measured against the last opened level and not
        // the avatar's. With 2 stored, an avatar at 4 and pages of level 1 to 5, pages 1 and 2
        // start open and 3 to 5 start locked; 3 and 4 then go into both lists below and play the
        // unlock, while 5 stays locked.
        auto tile = std::make_unique<DrawingMenuItemController>(page, view, *scroll, lastLevelOpened < level);
        tile->SetIcon(_drawingData->GetThumbnail(page));
        tile->Clicked.Add([this](DrawingLevelDescription& clicked) { StartSelectLevel(clicked); });
        // The pointer stays good after the move below, since moving a unique_ptr does not move the
        // tile it owns.
        DrawingMenuItemController* raw = tile.get();
        _drawingMenuItems.push_back(std::move(tile));
        if (level <= avatarLevel) {
            _unlockedItems.push_back(raw);
            if (lastLevelOpened < level) {
                _unlockingItems.push_back(raw);
                if (_firstUnlockingItem == nullptr) _firstUnlockingItem = raw;
            }
        }
    }
    DrawingMenuItemHierarchy& soonView = CreateItemHierarchy(static_cast<int>(pages.size()) + 1);
    _drawingMenuItems.push_back(std::make_unique<DrawingMenuItemController>(soonView, *scroll, DrawingMenuItemController::VisualState::ComingSoon));

    // The layout has to be brought up to date before the tiles record their positions and before a
    // scroll target is worked out from them.
    Platform::Canvas::ForceUpdateCanvases();
    for (const auto& tile : _drawingMenuItems) tile->ResetLastPosition();

    if (const GeneralDescription* general = GeneralDescriptionOf(*_generalDescription)) _avatar = MakeAvatar(*AssetsManager, *general);
    // A duration of zero puts the avatar at its starting place without a walk.
    if (_avatar) MoveAvatar(*_avatar, Vector3(4.5f, AvatarY, 0.0f), 0.0f);

    _updatedToken = _engineEventProxy->Updated.Add([this] { HandleUpdated(); });

    if (Platform::Transform* arrow = gallery.HintArrow.Get()) {
        arrow->sceneNode().SetActive(false);
        arrow->SetAsLastSibling();
    }

    if (_firstUnlockingItem != nullptr) {
        // The unlock scroll changes the scroll value too. Without the flag each of those changes
        // would restart the hint; the callback after the scroll clears it again.
        _disableScrollPositionTracking = true;
        Vector3 screen;
        _unlockSequence = Platform::Tweens::Sequence();
        _unlockSequence.Append(_firstUnlockingItem->ScrollToScreen(screen));
        _unlockSequence.AppendCallback([this] { _disableScrollPositionTracking = false; });
        bool first = true;
        // The first tile is appended after the scroll and the others are joined to it, so all new
        // tiles open together once the first of them has been scrolled to.
        for (DrawingMenuItemController* tile : _unlockingItems) {
            if (first) _unlockSequence.Append(tile->DoOpen());
            else _unlockSequence.Join(tile->DoOpen());
            first = false;
        }
        // Stored at once and not at the end of the animation, so leaving the game halfway does not
        // play the same unlock again next time.
        _drawingData->SetLastLevelOpened(avatarLevel);
    }
    StartHintSequence();
}

// Copies a template under the template's own parent. The index wraps around: with 3 templates,
// tiles 0 to 4 use templates 0, 1, 2, 0, 1. The list must not be empty, which CreateMenu checks
// before the first call.
DrawingMenuItemHierarchy& DrawingController::CreateItemHierarchy(int index) {
    const auto& blueprints = _drawingMenuLocationHierarchy->GalleryItemBlueprints;
    DrawingMenuItemHierarchy* blueprint = blueprints[static_cast<std::size_t>(index) % blueprints.size()].Get();
    if (blueprint == nullptr) throw Platform::InvalidOperationException("A gallery tile template is missing");
    DrawingMenuItemHierarchy& copy = Platform::EngineObject::Instantiate(*blueprint, blueprint->transform().parent());
    copy.sceneNode().SetActive(true);
    return copy;
}

void DrawingController::KillHint() {
    if (_hintSequence.IsActive()) _hintSequence.Kill();
    _hintSequence = nullptr;
}

// Replaces the running hint with a new one, so there is one cycle at a time and its pause starts
// from zero. With a pause p and a scroll lasting s, the first phrase starts at p + s and the
// second at 2p + s, because the second pause runs while the first phrase is still playing. The
// tile is picked when the cycle is built, not when the pause ends.
void DrawingController::StartHintSequence() {
    if (_disableHintCreation) return;
    KillHint();
    // No open tile: nothing to point at.
    if (_unlockedItems.empty() || _drawingDescription == nullptr) return;
    const float pause = _drawingDescription->HintTimeoutTid;
    std::weak_ptr<bool> alive = _alive;
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    sequence.AppendInterval(pause);
    sequence.Append(ScrollToRandom());
    sequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        if (_avatar) SetAvatarTalk(*_avatar, true);
        PlayHintPhrase(true, [this, alive] {
            if (alive.expired()) return;
            if (_avatar) SetAvatarTalk(*_avatar, false);
            // Scroll tracking stays off from the start of the hint's scroll until the first phrase
            // ends; from here a scroll by the child restarts the cycle again.
            _disableScrollPositionTracking = false;
        });
    });
    sequence.AppendInterval(pause);
    sequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        PlayHintPhrase(false, [this, alive] {
            // The next round starts when the second phrase ends, with a newly picked tile.
            if (!alive.expired()) StartHintSequence();
        });
    });
    // A hint can be killed in the middle of the phrase, before the callback that ends the talking
    // has run, so the avatar is silenced here as well.
    sequence.OnKill([this, alive] {
        if (!alive.expired() && _avatar) SetAvatarTalk(*_avatar, false);
    });
    _hintSequence = sequence;
}

// Requires at least one unlocked tile, which StartHintSequence checks. ScrollToScreen gives back
// the scroll tween and fills in the screen point, of which only the horizontal part is used: the
// avatar walks at the fixed height AvatarY.
Platform::TweenSequence DrawingController::ScrollToRandom() {
    DrawingMenuItemController* pick = _unlockedItems[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(_unlockedItems.size())))];
    Vector3 screen;
    Platform::Tween scroll = pick->ScrollToScreen(screen);
    const Vector3 world = _camera->ScreenToWorldPoint(screen);
    const Vector3 target(world.x, AvatarY, 0.0f);
    std::weak_ptr<bool> alive = _alive;
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    sequence.AppendCallback([this, alive, target] {
        if (alive.expired()) return;
        // Must run before the scroll tween, otherwise the hint's own scrolling would reach
        // HandleChanged and kill the hint.
        _disableScrollPositionTracking = true;
        if (_avatar) MoveAvatar(*_avatar, target, HintMoveSeconds);
    });
    sequence.Append(scroll);
    // Although added last, this callback is prepended and so runs first. The arrow takes only the
    // tile's x, read at that moment, and keeps its own height and depth.
    sequence.PrependCallback([this, alive, pick] {
        if (alive.expired()) return;
        DrawingMenuLocationHierarchy* gallery = _drawingMenuLocationHierarchy.Get();
        Platform::Transform* arrow = gallery != nullptr ? gallery->HintArrow.Get() : nullptr;
        if (arrow == nullptr) return;
        arrow->sceneNode().SetActive(true);
        Vector3 p = arrow->position();
        p.x = pick->Position().x;
        arrow->SetPosition(p);
    });
    return sequence;
}

void DrawingController::PlayHintPhrase(bool englishVoice, std::function<void()> then) {
    // A missing clip is skipped and the cycle goes on.
    if (!PlayPhrase(*_soundsManager, *_phraseProvider, _drawingDescription->LetsPaintThisTid, englishVoice, then) && then) then();
}

// Scrolling counts as activity: it restarts the hint, so the pause is measured from the last
// scroll event. Scrolls made by the hint or the unlock animation are left out through the flag.
void DrawingController::HandleChanged() {
    if (!_disableScrollPositionTracking) StartHintSequence();
}

// Tiles are updated only while the gallery is active, so they rest while a page is open.
void DrawingController::HandleUpdated() {
    DrawingMenuLocationHierarchy* gallery = _drawingMenuLocationHierarchy.Get();
    if (gallery == nullptr || !gallery->sceneNode().activeInHierarchy()) return;
    for (const auto& tile : _drawingMenuItems) tile->Update();
}

// Switches gallery, back button and avatar together. Showing them also starts a hint, but only if
// hint creation has been allowed again before this call.
void DrawingController::SetMenuVisible(bool visible) {
    if (DrawingMenuLocationHierarchy* gallery = _drawingMenuLocationHierarchy.Get()) gallery->sceneNode().SetActive(visible);
    if (MiniGameWindowHierarchy* window = _windowHierarchy.Get())
        if (Platform::Button* back = window->BackButton.Get()) back->sceneNode().SetActive(visible);
    if (_avatar) SetAvatarVisible(*_avatar, visible);
    if (visible) StartHintSequence();
}

// Hints are stopped before the fade begins, so that no phrase or scroll starts during it. The swap
// itself happens in the fade's callback; by then the controller may be gone or disposed or the
// page unloaded, and so these are checked first.
void DrawingController::StartSelectLevel(DrawingLevelDescription& page) {
    _disableHintCreation = true;
    KillHint();
    if (DrawingMenuLocationHierarchy* gallery = _drawingMenuLocationHierarchy.Get())
        if (Platform::Transform* arrow = gallery->HintArrow.Get()) arrow->sceneNode().SetActive(false);
    if (!page.LevelSelectClip.IsNull()) PlayOneShot(*_soundsManager, page.LevelSelectClip);
    Platform::Ref<DrawingLevelDescription> ref(page);
    std::weak_ptr<bool> alive = _alive;
    AppContext::UI().FadeInAll([this, alive, ref] {
        DrawingLevelDescription* opened = ref.Get();
        if (alive.expired() || opened == nullptr || IsDisposed()) return;
        SetMenuVisible(false);
        // The texture is null for a page without a stored picture. It belongs to the caller, and
        // so it is destroyed below whether or not the page could be created.
        Platform::Texture2D* drawing = _drawingData->GetDrawingTexture(*opened);
        const DrawingLevelCustomData custom = _drawingData->GetCustomData(*opened);
        try {
            _currentLevelController = std::make_unique<DrawingLevelController>(*opened, *_drawingDescription, drawing, custom);
        } catch (const std::exception& e) {
            Platform::Debug::LogException(e);
            _currentLevelController.reset();
        }
        // The page copied the stored picture into its buffers.
        if (drawing != nullptr) Platform::EngineObject::Destroy(drawing);
        if (!_currentLevelController) {
            // The flag has to be cleared before SetMenuVisible, whose call to StartHintSequence
            // would otherwise return without a hint. After a failed page the child is thus back in
            // a working gallery.
            _disableHintCreation = false;
            SetMenuVisible(true);
        } else {
            _currentLevelController->MinimalAreaDrawn.Add([this] { HandleMinimalAreaDrawn(); });
            _currentLevelController->Exit.Add([this] { HandleLevelExit(); });
            _currentLevelController->TakePhotoClicked.Add([this] { HandleTakePhotoClicked(); });
        }
        AppContext::UI().FadeOutAll(nullptr, true);
    }, true);
}

// The flag belongs to this controller and not to a page, so reaching the minimum on a second page,
// or again on the same one, adds no further experience.
void DrawingController::HandleMinimalAreaDrawn() {
    if (_awarded) return;
    MiniGameResult result;
    result.MinMistakesAmount = 0;
    result.Status = MiniGameResultStatus::Excellent;
    result.Experience = _drawingDescription->Experience;
    PlayerModel->AddResult(result);
    _awarded = true;
}

// Does nothing when no page is open or when the page has no drawing or border image, so the focus
// and quit events may call it at any moment.
void DrawingController::SaveOpenPage() {
    DrawingLevelController* level = _currentLevelController.get();
    if (level == nullptr) return;
    Platform::Texture2D* drawing = level->GetDrawingImage();
    Platform::Texture2D* border = level->GetBorderImage();
    if (drawing == nullptr || border == nullptr) return;
    _drawingData->SetData(level->LevelDescription(), *drawing, *border, level->GetZonesWithSparkle());
}

void DrawingController::HandleTakePhotoClicked() { SaveOpenPage(); }

// The save comes first: it reads the images from the page controller and makes the new thumbnail
// that the tile is given below. Once the controller is released, a repeated exit event returns at
// the first line.
void DrawingController::HandleLevelExit() {
    if (!_currentLevelController) return;
    SaveOpenPage();
    DrawingLevelDescription& page = _currentLevelController->LevelDescription();
    // Tiles are matched by the address of their description, not by its Id. The tile without a
    // description never matches, as it is not in this list.
    const auto it = std::find_if(_unlockedItems.begin(), _unlockedItems.end(),
                                 [&page](const DrawingMenuItemController* tile) { return tile->LevelDescription() == &page; });
    if (it != _unlockedItems.end() && (*it)->Icon() != nullptr) {
        Platform::Sprite* thumbnail = _drawingData->GetThumbnail(page);
        Platform::Debug::Log(Platform::Format("Thumbnail assigned {0}={1}", page.Id, thumbnail != nullptr ? thumbnail->name() : std::string("null")));
        (*it)->SetIcon(thumbnail);
    }
    // Disposed after the event that called here has returned.
    std::shared_ptr<DrawingLevelController> closing(_currentLevelController.release());
    closing->Dispose();
    // The empty callback matters only for what it captures. It keeps the page controller in memory
    // while its own Exit event is still returning through it; the object is destroyed when the
    // last copy of the pointer goes.
    Platform::Tweens::DelayedCall(0.0f, [closing] {});
    _disableHintCreation = false;
    SetMenuVisible(true);
}

void DrawingController::OnDispose() {
    *_alive = false;
    if (_root) Platform::EngineObject::Destroy(_root);
    if (_soundsManager != nullptr) StopAllSounds(*_soundsManager);
    // The avatar goes before KillHint, whose kill callback then finds no avatar and leaves it
    // alone.
    if (_avatar) {
        DisposeAvatar(*_avatar);
        _avatar.reset();
    }
    KillHint();
    // The unlock callback captures this without a check, so the sequence must not outlive the
    // controller.
    _unlockSequence.Kill();
    if (Platform::ScrollView* scroll = _scrollView.Get()) scroll->onValueChanged.RemoveListener(_scrollToken);
    if (MiniGameWindowHierarchy* window = _windowHierarchy.Get()) {
        if (Platform::Button* back = window->BackButton.Get()) back->onClick.RemoveListener(_backToken);
        Platform::EngineObject::Destroy(window->sceneNode());
    }
    // The tiles go before the gallery below, since they work on views and a scroll view that
    // belong to it. The two other lists point to the same tiles and are emptied with them.
    _drawingMenuItems.clear();
    _unlockedItems.clear();
    _unlockingItems.clear();
    if (DrawingMenuLocationHierarchy* gallery = _drawingMenuLocationHierarchy.Get()) Platform::EngineObject::Destroy(gallery->sceneNode());
    if (_currentLevelController) {
        _currentLevelController->Dispose();
        _currentLevelController.reset();
    }
    if (_engineEventProxy != nullptr) {
        _engineEventProxy->Updated.Remove(_updatedToken);
        // Index 0 is the focus token and index 1 the quit token, in the order OnInitialize adds
        // them. The size checks cover a controller whose initialisation did not get that far.
        if (_appTokens.size() > 0) _engineEventProxy->ApplicationFocused.Remove(_appTokens[0]);
    }
    if (_appTokens.size() > 1) Platform::Application::quitting.Remove(_appTokens[1]);
    MiniGameController::OnDispose();
}

}  // namespace Parlorama
