#pragma once
// The drawing book's controller, in the layer "DrawingLayer" (after its DrawingDataProvider and
// EngineEventProxy). The child sees a gallery of colouring pages, one tile each with the page's
// saved thumbnail; pages open with the avatar's level, newly opened ones unlock with an
// animation, and after a pause without scrolling the avatar walks under a random open page and
// invites the child to paint it. An open tile opens its page; closing the page saves it and
// shows the gallery again with the new thumbnail. The first page of a run that reaches its
// minimum gives the description's experience, once per run.

#include <memory>
#include <vector>

#include "app/minigames/drawing/DrawingDataProvider.h"
#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/DrawingLevelController.h"
#include "app/minigames/drawing/DrawingMenuItem.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/frame/MiniGameWindowHierarchy.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/ui/ScrollView.h"

namespace Corvane::Services {
class EngineEventProxy;
}  // namespace Corvane::Services

namespace Parlorama {

class AvatarController;
class MainCamera;
class UiManager;

class DrawingController final : public MiniGameController {
    PLATFORM_CLASS(DrawingController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    static constexpr std::string_view LayerId = "DrawingLayer";
    static constexpr std::string_view RootName = "DrawingRoot";
    static constexpr float AvatarY = -4.54f;
    static constexpr float HintMoveSeconds = 0.6f;

    explicit DrawingController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader);
    ~DrawingController() override;

    // What the tests and the hint read.
    DrawingDescription* Description() const noexcept { return _drawingDescription.Get(); }
    const std::vector<std::unique_ptr<DrawingMenuItemController>>& MenuItems() const noexcept { return _drawingMenuItems; }
    const std::vector<DrawingMenuItemController*>& UnlockedItems() const noexcept { return _unlockedItems; }
    const std::vector<DrawingMenuItemController*>& UnlockingItems() const noexcept { return _unlockingItems; }
    DrawingLevelController* CurrentLevel() const noexcept { return _currentLevelController.get(); }
    DrawingMenuLocationHierarchy* Gallery() const noexcept { return _drawingMenuLocationHierarchy.Get(); }
    Platform::ScrollView* GalleryScroll() const noexcept { return _scrollView.Get(); }
    AvatarController* Avatar() const noexcept { return _avatar.get(); }
    MiniGameWindowHierarchy* Window() const noexcept { return _windowHierarchy.Get(); }
    const Platform::TweenSequence& HintSequence() const noexcept { return _hintSequence; }
    bool Awarded() const noexcept { return _awarded; }

    void StartSelectLevel(DrawingLevelDescription& page);
    void HandleLevelExit();
    void HandleTakePhotoClicked();
    void HandleMinimalAreaDrawn();
    void HandleChanged();
    // Saves the open page (the app pauses or quits).
    void SaveOpenPage();

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override;
    void OnResetButtonClicked() override;
    void OnDispose() override;

private:
    void CreateGame();
    void CreateWindow();
    void CreateMenu();
    DrawingMenuItemHierarchy& CreateItemHierarchy(int index);
    void StartHintSequence();
    Platform::TweenSequence ScrollToRandom();
    void PlayHintPhrase(bool englishVoice, std::function<void()> then);
    void HandleUpdated();
    void SetMenuVisible(bool visible);
    void KillHint();

    SoundsManager* _soundsManager = nullptr;
    UiManager* _uiManager = nullptr;
    PhraseProvider* _phraseProvider = nullptr;
    Corvane::Services::EngineEventProxy* _engineEventProxy = nullptr;
    MainCamera* _camera = nullptr;
    DrawingDataProvider* _drawingData = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    Platform::Ref<DrawingDescription> _drawingDescription;
    Platform::Ref<Platform::SceneNode> _root;
    Platform::Ref<MiniGameWindowHierarchy> _windowHierarchy;
    Platform::Ref<DrawingMenuLocationHierarchy> _drawingMenuLocationHierarchy;
    Platform::Ref<Platform::ScrollView> _scrollView;
    std::unique_ptr<DrawingLevelController> _currentLevelController;
    std::vector<std::unique_ptr<DrawingMenuItemController>> _drawingMenuItems;
    std::vector<DrawingMenuItemController*> _unlockedItems;
    std::vector<DrawingMenuItemController*> _unlockingItems;
    std::shared_ptr<AvatarController> _avatar;
    Platform::TweenSequence _hintSequence;
    Platform::TweenSequence _unlockSequence;
    bool _disableScrollPositionTracking = false;
    bool _disableHintCreation = false;
    bool _awarded = false;
    DrawingMenuItemController* _firstUnlockingItem = nullptr;
    Platform::EventToken _updatedToken{};
    Platform::EventToken _scrollToken{};
    Platform::EventToken _backToken{};
    std::vector<Platform::EventToken> _appTokens;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
