#pragma once
// The kinds of visual effect that play what their template holds:
// - AnimationEffect: a clip animation on its node; asked to stop, it plays its end clip and ends
//   once nothing plays;
// - AnimatorParticleEffect: an animator and particle systems in its children; with IsAutoStop it
//   ends once the animator's first layer has played its state through (outside a transition),
//   or, without an animator, once no particle system is alive. Its instances stay where the
//   pool or the copy put them and have no Blueprint;
// - ParticleEffect: particle systems in its children, switched by its emit mode (below);
// - BlueprintEffect: a whole template that runs until asked to stop.
//
// ParticleEffect, by EmitMode, once its start delay has passed (the elapsed time then starts
// again from 0):
// - UntilStop: emission on; cut after EmissionTime when that is above 0; ends once more than
//   0.1 s and at least Duration have passed and no system holds a particle;
// - EmitTime: the same cut; ends once Duration has passed;
// - EmitOnce: one burst (each system emits as many particles as it holds); ends once Duration
//   has passed.
// Its emission mirrors a flag: switching acts only when the wanted state differs. Each start
// switches the systems off first, so a reused instance never emits through its start delay.

#include <optional>
#include <string>
#include <vector>

#include "foundation/engine/effects/VisualEffect.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Effects {

class AnimationEffect : public Platform::ComponentT<AnimationEffect, VisualEffect> {
    PLATFORM_CLASS(AnimationEffect, "Kestrel.Engine.Effects", PLATFORM_FIELD(_endAnimation, PLATFORM_PRIVATE))

public:
    AnimationEffect() = default;
    AnimationEffect(const AnimationEffect& other) : ComponentT(other), _endAnimation(other._endAnimation) {}

    // The clip played when the effect is asked to stop.
    const std::string& EndAnimation() const noexcept { return _endAnimation; }
    void SetEndAnimation(std::string name) { _endAnimation = std::move(name); }

    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) override;
    // Each start clears the end request of an earlier run.
    void OnStart() override;
    void Awake() override;

protected:
    void _taskUpdate() override;
    void OnStopEffect() override;
    IEffectEmitter& CreateEmitter() override { return *this; }
    Platform::Routine _precache() override { return _precacheFromPool(Platform::Ref<AnimationEffect>(*this)); }

private:
    std::string _endAnimation;
    Platform::Ref<Platform::ClipAnimation> _animation;
    bool _isEnding = false;
};

class AnimatorParticleEffect : public Platform::ComponentT<AnimatorParticleEffect, VisualEffect> {
    PLATFORM_CLASS(AnimatorParticleEffect, "Kestrel.Engine.Effects", PLATFORM_FIELD(IsAutoStop))

public:
    AnimatorParticleEffect() = default;
    AnimatorParticleEffect(const AnimatorParticleEffect& other) : ComponentT(other), IsAutoStop(other.IsAutoStop) {}

    // Whether the effect ends by itself.
    bool IsAutoStop = true;

    // The first animator in its children (found on creation); null when none or destroyed.
    Platform::Animator* Animator() const noexcept { return _animator.Get(); }

    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) override;
    void Awake() override;

protected:
    void _taskUpdate() override;
    IEffectEmitter& CreateEmitter() override { return *this; }
    Platform::Routine _precache() override { return _precacheFromPool(Platform::Ref<AnimatorParticleEffect>(*this)); }

private:
    std::vector<Platform::Ref<Platform::ParticleSystem>> _particleSystems;
    Platform::Ref<Platform::Animator> _animator;
};

// How a ParticleEffect emits (see the top of this file).
enum class EmitMode { UntilStop = 0, EmitTime = 1, EmitOnce = 2 };
PLATFORM_ENUM(EmitMode, "Kestrel.Engine.Effects", UntilStop, EmitTime, EmitOnce)

class ParticleEffect : public Platform::ComponentT<ParticleEffect, VisualEffect> {
    PLATFORM_CLASS(ParticleEffect, "Kestrel.Engine.Effects", PLATFORM_FIELD(_emitMode, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_emissionTime, PLATFORM_PRIVATE), PLATFORM_FIELD(_duration, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_startDelay, PLATFORM_PRIVATE))

public:
    // Seconds: an UntilStop effect never ends before this.
    static constexpr float MinimumParticlesTimeCheck = 0.1f;

    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect& other)
        : ComponentT(other),
          _emitMode(other._emitMode),
          _emissionTime(other._emissionTime),
          _duration(other._duration),
          _startDelay(other._startDelay) {}

    // ---- Settings (seconds) -------------------------------------------------------------------
    EmitMode Mode() const noexcept { return _emitMode; }
    void SetMode(EmitMode mode) noexcept { _emitMode = mode; }
    float EmissionTime() const noexcept { return _emissionTime; }
    void SetEmissionTime(float seconds) noexcept { _emissionTime = seconds; }
    float Duration() const noexcept { return _duration; }
    void SetDuration(float seconds) noexcept { _duration = seconds; }
    float StartDelay() const noexcept { return _startDelay; }
    void SetStartDelay(float seconds) noexcept { _startDelay = seconds; }

    // Seconds since the start, and again since emission began.
    float ElapsedTime() const noexcept { return _elapsedTime; }
    void SetElapsedTime(float seconds) noexcept { _elapsedTime = seconds; }

    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) override;
    // Not emitting, no time elapsed, every system's emission off; then the start of every effect.
    void OnStart() override;
    // After End, the node is deactivated.
    void Stop(bool isCancelled = false) override;
    void Awake() override;
    // With a start delay, emission off; without one, emitting at once.
    void OnEnable() override;

protected:
    void _taskUpdate() override;
    // Emission off when emitting; the effect then ends by its per-frame rule.
    void OnStopEffect() override;
    IEffectEmitter& CreateEmitter() override { return *this; }
    Platform::Routine _precache() override { return _precacheFromPool(Platform::Ref<ParticleEffect>(*this)); }

private:
    void _setEmit(bool value);
    void _emissionOff();
    bool HoldsParticles() const;

    EmitMode _emitMode = EmitMode::UntilStop;
    float _emissionTime = 0.0f;
    float _duration = 0.1f;
    float _startDelay = 0.0f;
    std::vector<Platform::Ref<Platform::ParticleSystem>> _particleSystems;
    bool _isEmitting = false;
    float _elapsedTime = 0.0f;
    bool _isParticlesEnabled = false;
};

class BlueprintEffect : public Platform::ComponentT<BlueprintEffect, VisualEffect> {
    PLATFORM_CLASS(BlueprintEffect, "Kestrel.Engine.Effects")

public:
    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) override;

protected:
    // Stops at once, not cancelled.
    void OnStopEffect() override { Stop(false); }
    IEffectEmitter& CreateEmitter() override { return *this; }
    Platform::Routine _precache() override { return _precacheFromPool(Platform::Ref<BlueprintEffect>(*this)); }
};

}  // namespace Kestrel::Engine::Effects
