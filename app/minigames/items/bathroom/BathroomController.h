/*
 * Holds the parts and progress of one running game. The base class drives it through the protected
 * overrides, while activities and the window come back in through the two public handlers. Most
 * members are empty until OnInitialize or CreateGame fills them, so the accessors can return null,
 * also after a failed start.
 */
#pragma once
// The bathroom game: the child names three things passing on a belt (the take stage), then
// takes care of the avatar with them (the activities, which join through
// BathroomActivityRegistry). Every completed game is excellent: the description's experience,
// "Start" + 1, then the exit 3 s after the best-result phrase.

#include <memory>
#include <string_view>
#include <vector>

#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/minigames/items/bathroom/BathroomTakeStage.h"
#include "platform/engine/Tween.h"

namespace Parlorama {

class AvatarController;
class GeneralDescriptionAccessor;
class UiManager;

class BathroomController final : public MiniGameController {
    PLATFORM_CLASS(BathroomController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    // Layer name under which activities look up services in the ServiceContainer, as the cream
    // activity does for its EngineEventProxy.
    static constexpr std::string_view LayerId = "BathroomLayer";
    static constexpr std::string_view RootName = "BathroomRoot";
    static constexpr float AvatarLift = 0.95f;
    static constexpr float AvatarScale = 2.2f;
    static constexpr float ExitDelaySec = 3.0f;

    explicit BathroomController(Platform::Ref<MiniGameHeaderDescription> miniGameHeaderHeader);
    ~BathroomController() override;

    // For tests and the debug panel.
    const BathroomActivityList& Activities() const noexcept { return _activities; }
    // This and the accessors below lend pointers without ownership, and each can be null.
    BathroomTakeStage* TakeStage() const noexcept { return _takeStage.get(); }
    BathroomHintController* HintController() const noexcept { return _hintController.get(); }
    BathroomLevelDescription* Level() const noexcept { return _levelDescription.Get(); }
    BathroomLocationHierarchy* Location() const noexcept { return _bathroomLocationHierarchy.Get(); }
    AvatarController* Avatar() const noexcept { return _avatar.get(); }

    // Called through BathroomActivityBuild::HandleCompleted, once an activity reports its goal.
    void HandleActivityCompleted(bool playGoodJob);
    void HandleBackButton();

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override;
    void OnResetButtonClicked() override;
    void OnDispose() override;

private:
    void CreateGame();
    bool CreateLocation();
    void CreateActivities();
    void HandleTakeStageCompleted(const ItemSelectResult<BathroomLevelItemDescription>& selection);
    void ApplyResult();

    UiManager* _uiManager = nullptr;
    Platform::Ref<BathroomDescription> _bathroomDescription;
    Platform::Ref<Platform::SceneNode> _root;
    Platform::Ref<BathroomWindowHierarchy> _windowHierarchy;
    Platform::Ref<BathroomLocationHierarchy> _bathroomLocationHierarchy;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    // The same object as _shared->Shower; this controller disposes of it.
    std::shared_ptr<Platform::IDisposable> _showerController;
    std::shared_ptr<BathroomActivityShared> _shared;
    // The win is decided by counting the unfinished entries here.
    BathroomActivityList _activities;
    std::shared_ptr<AvatarController> _avatar;
    Platform::TweenSequence _delayCloseTween;
    Platform::Ref<BathroomLevelDescription> _levelDescription;
    std::unique_ptr<BathroomTakeStage> _takeStage;
    std::unique_ptr<BathroomHintController> _hintController;
    Platform::EventToken _backToken;
    // Set by the last completed activity or the complete button, whichever comes first, and not
    // cleared again.
    bool _won = false;
    // The sole owner of the flag; callbacks keep a weak_ptr and do nothing once it has expired. As
    // the last member it is destroyed first, so a callback raised while the other members are
    // being destroyed already finds it gone.
    std::shared_ptr<bool> _gameAlive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
