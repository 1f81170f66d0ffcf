#pragma once
// GeometryHitEffect: the visual effect that throws a spray of physical pieces, copies of one
// template with rigid bodies, flung out with random velocities, left to fall, then sunk out of
// sight and handed back to the template's pool. Emit on the template throws one burst, or, with
// a Duration, starts a fountain (FountainGeometryEffectTask) that throws a burst every
// EmissionDelta seconds while it runs. Pieces always come from the template's component pool.
//
// A burst: between SpawnMin and SpawnMax - 1 pieces (SpawnMin when the two are equal; none below
// 1), each at the burst point + a random point of the ellipsoid Ellipsoid + (0, 1, 0), randomly
// turned, its scale InitialScale × (1 ± ScaleRandomCoef), its body dynamic with velocities of
// Velocity ± VelocityRandom and AngularVelocity ± AngularVelocityRandom per axis, started on the
// main task host. The rotation given to Emit plays no part.
//
// A piece each frame: once DestroyTime has passed it ends; while falling, the physics moves it
// until SleepTime has passed, then it turns kinematic (not moving that frame); after that it
// drops DisappearVelocity a frame (not scaled by the frame time). Below height -0.5 it ends.
//
// A fountain with an EmissionDelta of 0 or less throws one burst a step from its second step on
// (one warning per template).

#include <cstdint>
#include <limits>
#include <optional>

#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Effects {

class FountainGeometryEffectTask;

class GeometryHitEffect : public Platform::ComponentT<GeometryHitEffect, VisualEffect> {
    PLATFORM_CLASS(GeometryHitEffect, "Kestrel.Engine.Effects", PLATFORM_FIELD(SpawnMin), PLATFORM_FIELD(SpawnMax),
                   PLATFORM_FIELD(Velocity), PLATFORM_FIELD(VelocityRandom), PLATFORM_FIELD(AngularVelocity),
                   PLATFORM_FIELD(AngularVelocityRandom), PLATFORM_FIELD(Ellipsoid), PLATFORM_FIELD(ScaleRandomCoef),
                   PLATFORM_FIELD(SleepTime), PLATFORM_FIELD(DisappearVelocity), PLATFORM_FIELD(DestroyTime),
                   PLATFORM_FIELD(InitialScale), PLATFORM_FIELD(Duration), PLATFORM_FIELD(EmissionDelta),
                   PLATFORM_FIELD(RigidBody))

public:
    using FountainGeometryEffectTask = Effects::FountainGeometryEffectTask;

    GeometryHitEffect() = default;
    // Copies the settings; the piece's run state starts afresh.
    GeometryHitEffect(const GeometryHitEffect& other);

    std::int32_t SpawnMin = 1;
    std::int32_t SpawnMax = 1;
    Platform::Vector3 Velocity;
    Platform::Vector3 VelocityRandom;
    // Radians per second.
    Platform::Vector3 AngularVelocity;
    Platform::Vector3 AngularVelocityRandom;
    // Half-axes of the region around the burst point where pieces start.
    Platform::Vector3 Ellipsoid;
    float ScaleRandomCoef = 0.0f;
    // Seconds after which a piece starts to sink.
    float SleepTime = 0.0f;
    // World units a sinking piece drops each frame.
    float DisappearVelocity = 0.0f;
    // Seconds after which a piece ends whatever it does.
    float DestroyTime = std::numeric_limits<float>::max();
    // The local scale when created (a template that was never awoken takes it at its first Emit).
    Platform::Vector3 InitialScale;
    // Seconds: 0 for one burst, otherwise how long a fountain runs.
    float Duration = 0.0f;
    // Seconds between two bursts of a fountain.
    float EmissionDelta = 0.0f;
    // Found or added on creation.
    Platform::Ref<Platform::Rigidbody> RigidBody;

    // One burst, or a fountain that is started with the context and handed to the callback.
    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) override;
    // One burst of pieces at position (on the template).
    void Burst(Platform::Vector3 position);

    void Awake() override;
    // Each activation: the timer at 0, falling.
    void OnEnable() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

protected:
    // The piece's step (instead of the base's).
    void _taskStep() override;
    IEffectEmitter& CreateEmitter() override { return *this; }
    Platform::Routine _precache() override { return _precacheFromPool(Platform::Ref<GeometryHitEffect>(*this)); }

private:
    enum class _State { Falling = 0, Disappearing = 1 };

    void _onCreated();

    float _sleepTimeElapsed = 0.0f;
    _State _state = _State::Falling;
    bool _created = false;
    bool _warnedEmissionDelta = false;
};

// The fountain of a GeometryHitEffect template: a duration task throwing bursts at Position.
class FountainGeometryEffectTask : public Vask::TaskT<FountainGeometryEffectTask, Vask::DurationTask> {
    PLATFORM_CLASS(FountainGeometryEffectTask, "Kestrel.Engine.Effects.GeometryHitEffect")

public:
    FountainGeometryEffectTask() = default;
    FountainGeometryEffectTask(const FountainGeometryEffectTask&) = default;

    Platform::Vector3 Position;
    Platform::Quaternion Rotation = Platform::Quaternion::identity;

    // The template; null when none or destroyed (the fountain then throws nothing).
    Effects::GeometryHitEffect* GeometryHitEffect() const noexcept { return _geometryHitEffect.Get(); }
    void SetGeometryHitEffect(Effects::GeometryHitEffect* effect) { _geometryHitEffect = effect; }

protected:
    void _onStart() override;
    // While the time since the last burst exceeds EmissionDelta: a burst; then the frame time is
    // added. So the first step never throws.
    void _updateStep() override;
    void _reset() override;

private:
    float _elapsedEmmision = 0.0f;
    Platform::Ref<Effects::GeometryHitEffect> _geometryHitEffect;
};

}  // namespace Kestrel::Engine::Effects
