#pragma once
// The flying saucer that carries things across the screen: it flies in, carries an object under
// it with its beam, drops it and flies away, tilting by its direction of travel and fading its
// engine and beam sounds. A plain object over one instance of the saucer template; every Do...
// returns its sequence, already playing, which the caller may extend or kill.

#include <functional>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Parlorama {

class UfoHierarchy : public Platform::ComponentT<UfoHierarchy> {
    PLATFORM_CLASS(UfoHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(RayAnimator), PLATFORM_FIELD(HighlightAnimator),
                   PLATFORM_FIELD(FlyAudioSource), PLATFORM_FIELD(RayAudioSource), PLATFORM_FIELD(SortingGroup))

public:
    UfoHierarchy() = default;
    UfoHierarchy(const UfoHierarchy& other)
        : ComponentT(other),
          RayAnimator(other.RayAnimator),
          HighlightAnimator(other.HighlightAnimator),
          FlyAudioSource(other.FlyAudioSource),
          RayAudioSource(other.RayAudioSource),
          SortingGroup(other.SortingGroup) {}

    Platform::Ref<Platform::Animator> RayAnimator;
    Platform::Ref<Platform::Animator> HighlightAnimator;
    Platform::Ref<Platform::AudioSource> FlyAudioSource;
    Platform::Ref<Platform::AudioSource> RayAudioSource;
    Platform::Ref<Platform::SortingGroup> SortingGroup;
    // Raised when the editor draws its gizmos.
    Platform::Event<> DrawGizmos;
};

class UfoController {
public:
    static constexpr float MaxTilt = 5.0f;

    // Reads the two base volumes.
    explicit UfoController(UfoHierarchy& hierarchy);
    ~UfoController() = default;
    UfoController(const UfoController&) = delete;
    UfoController& operator=(const UfoController&) = delete;

    UfoHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    Platform::Vector3 StartPosition() const noexcept { return _startPosition; }
    Platform::Vector3 FinishPosition() const noexcept { return _finishPosition; }

    // Stores both and places the saucer at the start.
    void SetStartAndFinishPositions(Platform::Vector3 start, Platform::Vector3 finish);
    void SetSortingOrder(int order);
    void SetHighlight(float value);
    void SetRaysEnabled(bool enabled);
    // The engine volume factor times volume; starts the engine sound when it is silent.
    void SetFlySoundVolume(float volume);
    void SetMaxFlyVolume(float volume) noexcept { _flyVolumeFactor = volume; }

    Platform::TweenSequence DoFlyIn(Platform::Transform& transform, float duration);
    Platform::TweenSequence DoCarry(Platform::Transform& transform, Platform::Vector3 target, float duration, bool enableRays);
    Platform::TweenSequence DoFlyAway(Platform::Vector3 target, float duration);
    Platform::TweenSequence DoMove(Platform::Transform& transform, Platform::Vector3 target, float duration, std::function<void()> dropCallback);
    Platform::TweenSequence DoBring(Platform::Transform& transform, Platform::Vector3 target, float duration, std::function<void()> dropCallback);

    // Degrees about z for a flight from one point to another: at most 5 either way.
    static float TiltAngle(Platform::Vector3 from, Platform::Vector3 to);

    // Destroys the saucer's scene node.
    void Dispose();

private:
    Platform::TweenSequence Tilt(Platform::Vector3 from, Platform::Vector3 to, float duration, bool rays);
    Platform::Tween FadeFly(float volume, float duration);
    Platform::Tween FadeRay(float volume, float duration);
    void StartFlySound();
    Platform::TweenSequence BuildFlyIn(Platform::Transform& transform, float duration);
    Platform::TweenSequence BuildCarry(Platform::Transform& transform, Platform::Vector3 target, float duration, bool enableRays);
    Platform::TweenSequence BuildFlyAway(Platform::Vector3 target, float duration);
    Platform::Transform& Saucer() const { return _hierarchy.Value().transform(); }

    Platform::Ref<UfoHierarchy> _hierarchy;
    float _flyBaseVolume = 1.0f;
    float _rayFullVolume = 1.0f;
    float _flyVolumeFactor = 1.0f;
    Platform::Vector3 _startPosition;
    Platform::Vector3 _finishPosition;
    static inline const int Highlight = Platform::Animator::NameHash("Highlight");
    static inline const int Fx = Platform::Animator::NameHash("FX");
};

}  // namespace Parlorama
