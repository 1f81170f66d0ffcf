#pragma once
// The bathroom's tools: objects the child presses, drags to the avatar and lets go. A tool grows
// while pressed, follows the pointer, reports a fill at its working point each drag step, flies
// back to its place when let go, says its name when tapped, and once done shows a check mark and
// stays put. The dryer is the one towel all washing activities share.

#include <memory>
#include <vector>

#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "foundation/components/animations/AnimatorStateReactorHandler.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Parlorama {

class BathroomHintController;
class BathroomWashController;
class MainCamera;
class PointerEventProxyComponent;
enum class FillState;

class BathroomFillerHierarchy : public Platform::ComponentT<BathroomFillerHierarchy> {
    PLATFORM_CLASS(BathroomFillerHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Color), PLATFORM_FIELD(Button),
                   PLATFORM_FIELD(FillerCenter), PLATFORM_FIELD(ScaleCenter), PLATFORM_FIELD(OnBeginDrag),
                   PLATFORM_FIELD(OnBeginFill), PLATFORM_FIELD(OnEndFill), PLATFORM_FIELD(OnSuccessAction),
                   PLATFORM_FIELD(OnEndDrag), PLATFORM_FIELD(AssignedCheckMark), PLATFORM_FIELD(UseSound),
                   PLATFORM_FIELD(TakeSound), PLATFORM_FIELD(ItemDescription), PLATFORM_FIELD(ActionReactor))

public:
    BathroomFillerHierarchy() = default;
    BathroomFillerHierarchy(const BathroomFillerHierarchy&) = default;

    Platform::Color32 Color{255, 255, 255, 255};
    Platform::Ref<PointerEventProxyComponent> Button;
    // The moving part; its position is the working point.
    Platform::Ref<Platform::Transform> FillerCenter;
    // Enlarged and bounced; FillerCenter when empty.
    Platform::Ref<Platform::Transform> ScaleCenter;
    Platform::EngineEvent<> OnBeginDrag;
    Platform::EngineEvent<> OnBeginFill;
    Platform::EngineEvent<> OnEndFill;
    Platform::EngineEvent<> OnSuccessAction;
    Platform::EngineEvent<> OnEndDrag;
    Platform::Ref<Platform::SceneNode> AssignedCheckMark;
    Platform::Ref<Platform::AudioSource> UseSound;
    Platform::Ref<Platform::AudioClip> TakeSound;
    Platform::Ref<BathroomLevelItemDescription> ItemDescription;
    Platform::Ref<Kestrel::Components::AnimatorStateReactorHandler> ActionReactor;

    void RemapReferences(Platform::ReferenceRemap& remap) override;
};

class BathroomMultiFillerHierarchy final : public Platform::ComponentT<BathroomMultiFillerHierarchy, BathroomFillerHierarchy> {
    PLATFORM_CLASS(BathroomMultiFillerHierarchy, "Parlorama", PLATFORM_BASE(BathroomFillerHierarchy),
                   PLATFORM_FIELD(SecondaryFillerCenters))

public:
    std::vector<Platform::Ref<Platform::Transform>> SecondaryFillerCenters;
};

class BathroomToothbrushHierarchy final : public Platform::ComponentT<BathroomToothbrushHierarchy, BathroomFillerHierarchy> {
    PLATFORM_CLASS(BathroomToothbrushHierarchy, "Parlorama", PLATFORM_BASE(BathroomFillerHierarchy), PLATFORM_FIELD(ToothPaste),
                   PLATFORM_FIELD(BrushParticles))

public:
    // Hidden until paste is put on.
    Platform::Ref<Platform::SceneNode> ToothPaste;
    Platform::Ref<Platform::ParticleSystem> BrushParticles;
};

class BathroomFillerController : public virtual Platform::IDisposable {
public:
    static constexpr float PressedScale = 1.3f;
    static constexpr int SortingRaise = 1000;
    static constexpr float MaxFlyBackSec = 0.5f;
    static constexpr float NameDelaySec = 0.5f;

    // One drag step.
    struct FillArgs {
        Platform::Vector2 Position;
        Platform::Color32 Color;
        bool Used = false;
        bool SuccessAction = false;
    };

    // hintController may be null.
    BathroomFillerController(BathroomFillerHierarchy& hierarchy, BathroomHintController* hintController);
    ~BathroomFillerController() override;
    BathroomFillerController(const BathroomFillerController&) = delete;
    BathroomFillerController& operator=(const BathroomFillerController&) = delete;

    Platform::Event<> PointerDown;
    Platform::Event<> PointerUp;
    Platform::Event<> TryDragNotDraggable;
    Platform::Event<> Clicked;
    Platform::Event<> BeginDrag;
    Platform::Event<FillArgs&> Fill;
    Platform::Event<FillArgs&> Action;
    Platform::Event<> EndDrag;

    bool Draggable = true;

    bool Checked() const noexcept { return _checked; }
    // True takes effect once the tool is back in place (or at UpdateCheckMark); false at once.
    void SetChecked(bool value);
    void UpdateCheckMark();
    Platform::Vector2 Center() const;
    BathroomFillerHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    void SetVisible(bool visible);
    // -1 bounces until stopped.
    void Highlight(int loops);
    bool MovingBack() const noexcept { return _moveBack; }
    void Dispose() override;

protected:
    Platform::Ref<BathroomFillerHierarchy> _hierarchy;
    BathroomHintController* _hintController;

private:
    void HandlePointerDown(Platform::PointerEventData& e);
    void HandleBeginDrag(Platform::PointerEventData& e);
    void HandleDrag(Platform::PointerEventData& e);
    void HandleEndDrag(Platform::PointerEventData& e);
    void HandlePointerUp(Platform::PointerEventData& e);
    void HandleAction();
    void FinishMoveBack();
    void RaiseSorting(int by);
    void ResetScalePart();
    void KillMove();

    Platform::Vector3 _savedFillCenterPosition;
    Platform::Vector3 _savedScaleCenterPosition;
    MainCamera* _camera;
    float _maxVolume = 0.0f;
    bool _checked = false;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> _spriteRenderers;
    Platform::TweenSequence _moveSequence;
    Platform::Tween _playUsedSoundTween;
    bool _feelBegin = false;
    bool _moveBack = false;
    bool _clickWhenMovingBack = false;
    bool _raised = false;
    std::shared_ptr<FillArgs> _lastFillArgs;
    Platform::Ref<Platform::Transform> _scaleCenterTransform;
    Platform::Ref<PointerEventProxyComponent> _button;
    std::vector<Platform::EventToken> _buttonTokens;
    Platform::Ref<Kestrel::Components::AnimatorStateReactorHandler> _reactor;
    Platform::EventToken _reactorToken;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class BathroomMultiFillerController final : public BathroomFillerController {
public:
    BathroomMultiFillerController(BathroomMultiFillerHierarchy& hierarchy, BathroomHintController* hintController);
    // The main working point, else any secondary one, in the zone.
    bool FillCenterInZone(const Platform::Collider2D& zone) const;
};

class BathroomToothbrushController final : public BathroomFillerController {
public:
    static constexpr int BrushParticleCount = 10;
    explicit BathroomToothbrushController(BathroomToothbrushHierarchy& hierarchy);
    Platform::Transform* Transform() const;
    void ActivateToothpaste();
    void EmitParticles();

private:
    Platform::Ref<BathroomToothbrushHierarchy> _brush;
};

// The towel (or dryer) every washing activity shares, and the questions about all of them.
class BathroomDryerController final : public BathroomFillerController {
public:
    BathroomDryerController(BathroomFillerHierarchy& hierarchy, BathroomHintController* hintController, BathroomDescription* description);

    void Assign(BathroomWashController* washController);
    // True for no assigned activity.
    bool IsAllWashControllerInState(FillState state) const;
    // False for no assigned activity.
    bool IsAnyWashControllerInState(FillState state) const;
    void HighlightAndPlayTakePhrase();
    void PlayTakePhrase();
    const std::vector<BathroomWashController*>& Assigned() const noexcept { return _assignedWashControllers; }
    // Every washing activity disposes the shared dryer: only the first call counts.
    void Dispose() override;

private:
    std::vector<BathroomWashController*> _assignedWashControllers;
    BathroomDescription* _bathroomDescription;
    bool _disposed = false;
};

}  // namespace Parlorama
