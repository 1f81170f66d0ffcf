/*
 * Splits the shower into scene components that hold references and controllers that hold
 * behaviour. The shower controller owns one lever controller for each lever its hierarchy names
 * and listens to their Changed and Clicked events. Its own events pass pointer actions, water
 * state and flow on to the washing, the hints and the avatar. Controllers cannot be copied,
 * because their callbacks capture this.
 */
#pragma once
// The bathroom's shower: a head dragged along a track above the avatar and two mixer levers (hot
// and cold) tapped open and shut. The volume is the levers' mean opening, the temperature their
// difference; once washing allows it, the shower reports every frame where its water falls.

#include <memory>
#include <vector>

#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Tween.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Parlorama {

class AvatarController;
class BathroomHintController;
class MainCamera;
class PointerEventProxyComponent;
class SoundsManager;

// The numbers are handed to the avatar as plain ints, so they must not be reordered.
enum class WaterState { None = 0, Normal = 1, Hot = 2, Cold = 3 };
PLATFORM_ENUM(WaterState, "Parlorama", None, Normal, Hot, Cold)

struct BathroomShowerFlowState {
    // World position of the head; dragging changes x alone.
    Platform::Vector3 RootPosition;
    // Taken once from the drops' emitter shape; 0 without that particle system.
    float Radius = 0.0f;
    // From 0 (shut) to 1 (both levers fully open).
    float Volume = 0.0f;
};

// Scene side of one lever: what turns and what is tapped.
class BathroomMixerLambHierarchy final : public Platform::ComponentT<BathroomMixerLambHierarchy> {
    PLATFORM_CLASS(BathroomMixerLambHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Transform), PLATFORM_FIELD(Button))

public:
    // The handle that turns.
    Platform::Ref<Platform::Transform> Transform;
    Platform::Ref<PointerEventProxyComponent> Button;
};

// Scene side of the shower. The controller checks each reference before use, so an unset one costs
// its effect and not the whole shower.
class BathroomShowerHierarchy final : public Platform::ComponentT<BathroomShowerHierarchy> {
    PLATFORM_CLASS(BathroomShowerHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(DropsParticleSystem),
                   PLATFORM_FIELD(SnowflakesParticleSystem), PLATFORM_FIELD(SteamParticleSystem), PLATFORM_FIELD(ShowerRoot),
                   PLATFORM_FIELD(Slider), PLATFORM_FIELD(EnabledShowerCollider), PLATFORM_FIELD(AssignedCheckMark),
                   PLATFORM_FIELD(HotLamb), PLATFORM_FIELD(ColdLamb), PLATFORM_FIELD(WaterSound), PLATFORM_FIELD(SteamSound),
                   PLATFORM_FIELD(OpenLambClip), PLATFORM_FIELD(HintArrows), PLATFORM_FIELD(ShowerItem))

public:
    // Its emission rate in the scene is read as the rate at full flow.
    Platform::Ref<Platform::ParticleSystem> DropsParticleSystem;
    Platform::Ref<Platform::ParticleSystem> SnowflakesParticleSystem;
    Platform::Ref<Platform::ParticleSystem> SteamParticleSystem;
    Platform::Ref<Platform::Transform> ShowerRoot;
    Platform::Ref<PointerEventProxyComponent> Slider;
    // Active exactly while the volume is above 0.
    Platform::Ref<Platform::SceneNode> EnabledShowerCollider;
    // Switched on by StopAndCheck.
    Platform::Ref<Platform::SceneNode> AssignedCheckMark;
    Platform::Ref<BathroomMixerLambHierarchy> HotLamb;
    Platform::Ref<BathroomMixerLambHierarchy> ColdLamb;
    Platform::Ref<Platform::AudioSource> WaterSound;
    Platform::Ref<Platform::AudioSource> SteamSound;
    Platform::Ref<Platform::AudioClip> OpenLambClip;
    Platform::Ref<Platform::SceneNode> HintArrows;
    Platform::Ref<BathroomLevelItemDescription> ShowerItem;
};

// Drives one lever. The opening is what the handle shows at the moment, _switchedOn is where it is
// heading; the two differ during a swing.
class BathroomMixerLambController final : public virtual Platform::IDisposable {
public:
    // Seconds for a swing over the full range.
    static constexpr float SwitchDuration = 0.5f;

    BathroomMixerLambController(BathroomMixerLambHierarchy& lambHierarchy, float temperature);
    ~BathroomMixerLambController() override;
    BathroomMixerLambController(const BathroomMixerLambController&) = delete;
    BathroomMixerLambController& operator=(const BathroomMixerLambController&) = delete;

    // Raised by each step of a swing, after the opening has been stored.
    Platform::Event<BathroomMixerLambController&> Changed;
    // Raised once for each accepted tap, after its swing has been set up.
    Platform::Event<BathroomMixerLambController&> Clicked;

    float EnabledVolume() const noexcept { return _enabledVolume; }
    float Temperature() const noexcept { return _temperature; }
    bool Stopped() const noexcept { return _stopped; }

    // A tap: opens a shut lever, shuts an open one, reverses a swing.
    void Tap();
    void Stop();
    // Queues a closing swing behind the running one; does nothing for a lever that is shut,
    // shutting or stopped.
    void AppendSwitchOff();
    // Pulses the lever's scale until a tap, a stop or the destructor ends it.
    void Highlight();
    void Dispose() override;
    // Each step of a swing: the opening, the handle's turn, Changed (tests set openings directly).
    void SetValue(float value);

private:
    void KillHighlight();

    Platform::Ref<BathroomMixerLambHierarchy> _hierarchy;
    float _enabledVolume = 0.0f;
    float _temperature;
    Platform::Vector3 _savedScale;
    Platform::Ref<Platform::Transform> _rootTransform;
    Platform::TweenSequence _switchTween;
    Platform::TweenSequence _highlightSequence;
    bool _stopped = false;
    // The side the lever is heading for: false from the moment a closing swing is ordered, while
    // the opening is still above 0.
    bool _switchedOn = false;
    Platform::Ref<PointerEventProxyComponent> _button;
    Platform::EventToken _upToken;
    // Callbacks keep weak references to this and check whether it has expired. As the last member
    // it is destroyed first, so they fall silent before the other members go.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class BathroomShowerController final : public virtual Platform::IDisposable {
public:
    // World units to either side of the head's place in the scene.
    static constexpr float TrackHalfLength = 2.5f;
    static constexpr float ArrowsDelaySec = 3.0f;

    BathroomShowerController(BathroomShowerHierarchy& hierarchy, AvatarController* avatar, BathroomHintController* hintController);
    ~BathroomShowerController() override;
    BathroomShowerController(const BathroomShowerController&) = delete;
    BathroomShowerController& operator=(const BathroomShowerController&) = delete;

    // Handed out by reference to the controller's own state; a listener that needs it later must
    // copy it.
    Platform::Event<const BathroomShowerFlowState&> Flow;
    Platform::Event<> PointerDown;
    Platform::Event<> PointerUp;
    Platform::Event<> Clicked;
    // Raised when a drag of the head begins while no water runs.
    Platform::Event<> BeginDragWithoutFlow;
    Platform::Event<WaterState> WaterStateChanged;

    // Water is running.
    bool Enabled() const noexcept { return _enabled; }
    // Set from outside once water is wanted. While false, opened levers swing back and Flow is not
    // raised.
    bool AllowEnable = false;
    bool Stopped() const noexcept { return _stopped; }
    BathroomLevelItemDescription* ShowerItem() const;
    const BathroomShowerFlowState& FlowState() const noexcept { return _flowState; }
    WaterState State() const noexcept { return _state; }
    // Valid only if the hierarchy named this lever; there is no null check. The same holds for
    // ColdLamb.
    BathroomMixerLambController& HotLamb() noexcept { return *_hotLamb; }
    BathroomMixerLambController& ColdLamb() noexcept { return *_coldLamb; }

    // Final for this shower: nothing here clears the stopped flag again.
    void StopAndCheck();
    void HighlightLambs();
    void Dispose() override;

private:
    void HandleDrag(Platform::PointerEventData& e);
    void UpdateWater();
    void HideArrows();
    void Tick();

    Platform::Ref<BathroomShowerHierarchy> _hierarchy;
    std::unique_ptr<BathroomMixerLambController> _hotLamb;
    std::unique_ptr<BathroomMixerLambController> _coldLamb;
    MainCamera* _camera;
    SoundsManager* _soundsManager;
    Corvane::Services::EngineEventProxy* _engineEvent;
    float _rateOverTimeMultiplierMax = 0.0f;
    float _minPosition = 0.0f;
    float _maxPosition = 0.0f;
    bool _stopped = false;
    bool _enabled = false;
    bool _disposed = false;
    WaterState _state = WaterState::None;
    BathroomShowerFlowState _flowState;
    Platform::Tween _hintTween;
    Platform::EventToken _tickToken;
    Platform::Ref<PointerEventProxyComponent> _slider;
    // Same order as the subscriptions in the constructor; the destructor relies on it.
    std::vector<Platform::EventToken> _sliderTokens;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
