#pragma once
// MainMenuTutorialCat: the view of the main menu's hand-guided tutorial. It holds the scene parts
// (cat, pointing hand, growing arrow, tapping hand, sound source, panel, skip button) and offers
// what a tutorial driver needs; the steps themselves belong to the driver.
//
// The pointing hand loops: it appears at the cat ("Shown"), glides to the target in 2 s, hides,
// waits 1 s and starts again. The first run grows the arrow from the cat first, for 2 s, while
// the hand waves ("Wavy"). The loop is one tween sequence that dies with this component.

#include <vector>

#include "foundation/components/cameras/Anchor2Camera.h"
#include "foundation/components/helpers/HelperComponents.h"
#include "foundation/components/input/DragBehaviours.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Lib::Util {

class MainMenuTutorialCat : public Platform::ComponentT<MainMenuTutorialCat> {
    PLATFORM_CLASS(MainMenuTutorialCat, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(_mouseCatcher),
                   PLATFORM_FIELD(_audioSource), PLATFORM_FIELD(_draggableCat), PLATFORM_FIELD(_draggableCatCollider2D),
                   PLATFORM_FIELD(_draggableCatAnimator), PLATFORM_FIELD(_constantMovements), PLATFORM_FIELD(_tutorialHand),
                   PLATFORM_FIELD(_tutorialHandAnimator), PLATFORM_FIELD(_clickHand), PLATFORM_FIELD(_arrowHeadLenght),
                   PLATFORM_FIELD(_arrowLineRenderer), PLATFORM_FIELD(_arrow), PLATFORM_FIELD(_arrowEnd),
                   PLATFORM_FIELD(_mainPanel), PLATFORM_FIELD(_skipTutorialButton), PLATFORM_FIELD(CurrentTutorialStep))

public:
    static constexpr int ArrowPoints = 20;

    MainMenuTutorialCat() = default;
    // A copy takes the parts, not the running loop or the subscribers.
    MainMenuTutorialCat(const MainMenuTutorialCat& other);

    // ---- Editor-set parts
    Platform::Ref<Platform::SceneNode> _mouseCatcher;
    Platform::Ref<Platform::AudioSource> _audioSource;
    Platform::Ref<SimpleDraggableBehaviour> _draggableCat;
    Platform::Ref<Platform::Collider2D> _draggableCatCollider2D;
    Platform::Ref<Platform::Animator> _draggableCatAnimator;
    std::vector<Platform::Ref<ConstantMovement>> _constantMovements;
    Platform::Ref<Platform::SceneNode> _tutorialHand;
    // With the bools "Shown" and "Wavy"; a mesh renderer on its node draws the hand.
    Platform::Ref<Platform::Animator> _tutorialHandAnimator;
    // An animator in it or its children has the triggers "Show" and "Hide".
    Platform::Ref<Platform::SceneNode> _clickHand;
    float _arrowHeadLenght = 0.0f;
    Platform::Ref<Platform::LineRenderer> _arrowLineRenderer;
    Platform::Ref<Platform::SceneNode> _arrow;
    Platform::Ref<Platform::Transform> _arrowEnd;
    Platform::Ref<Platform::SceneNode> _mainPanel;
    // With an Anchor2Camera on its node.
    Platform::Ref<SimpleDraggableBehaviour> _skipTutorialButton;

    // For the driver; not read here.
    int CurrentTutorialStep = 0;
    // Raised when the skip button is tapped.
    Platform::Event<> SkipTutorialClicked;

    Platform::SceneNode* MouseCatcher() const noexcept { return _mouseCatcher.Get(); }
    Platform::AudioSource* AudioSource() const noexcept { return _audioSource.Get(); }
    SimpleDraggableBehaviour* DraggableCat() const noexcept { return _draggableCat.Get(); }
    Platform::Collider2D* DraggableCatCollider2D() const noexcept { return _draggableCatCollider2D.Get(); }
    Platform::Animator* DraggableCatAnimator() const noexcept { return _draggableCatAnimator.Get(); }
    // The running hand loop, or an empty handle.
    const Platform::TweenSequence& HandSequence() const noexcept { return _tutorialHandSequence; }

    void SetEnableMovements(bool newValue);
    void ShowAndMoveFinger(Platform::Vector3 target);
    void ShowFinger(Platform::Vector3 target);
    void HideFinger();
    void StopMoveFinger();
    void ShowClickHand(Platform::Vector3 position);
    void HideClickHand();
    void PlayTutorialSound(Platform::AudioClip* clip);
    void FadeLastSound();
    void SetEnabled(bool newValue);
    void SetCamera(Platform::Camera* camera);
    void SetSkipTutorialEnabled(bool e);

    // Draws the arrow from the cat towards target at growth g (0 to 1).
    void DrawArrow(Platform::Vector3 target, float growth);

    void Start() override;
    void OnDestroy() override;

private:
    void MoveFingerTo(Platform::Vector3 target, bool firstTime);
    void KillHandSequence();
    void SetHandBool(const char* name, bool value) const;
    Platform::Animator* ClickHandAnimator() const;

    Platform::TweenSequence _tutorialHandSequence;
    Platform::EventToken _skipSubscription;
};

}  // namespace Corvane::Lib::Util
