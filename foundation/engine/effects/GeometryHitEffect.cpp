/*
 * Throws bursts of pieces and steps each piece until it ends. One class plays two parts: on the
 * template, Emit calls Burst directly or starts a fountain task that calls it over time; on a
 * piece, OnEnable resets the run and _taskStep takes it from falling to sinking. Burst reads the
 * settings of the template it is called on, and uses of each piece only its transform, node and
 * body. The fountain refers to its template without relying on it to stay alive.
 */
#include "foundation/engine/effects/GeometryHitEffect.h"

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/util/Util.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/math/numbers/RandomUtil.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Kestrel::Engine::Effects {

using Platform::Random;
using Platform::Vector3;

namespace {

// Compared with the piece's own height, not with how far it has dropped since the burst.
constexpr float kSunkHeight = -0.5f;

}  // namespace

// A new setting must be added to this list, or the pieces copied from a template get its default.
// _created is left out so that a copy does not pass for one already set up.
GeometryHitEffect::GeometryHitEffect(const GeometryHitEffect& other)
    : ComponentT(other),
      SpawnMin(other.SpawnMin),
      SpawnMax(other.SpawnMax),
      Velocity(other.Velocity),
      VelocityRandom(other.VelocityRandom),
      AngularVelocity(other.AngularVelocity),
      AngularVelocityRandom(other.AngularVelocityRandom),
      Ellipsoid(other.Ellipsoid),
      ScaleRandomCoef(other.ScaleRandomCoef),
      SleepTime(other.SleepTime),
      DisappearVelocity(other.DisappearVelocity),
      DestroyTime(other.DestroyTime),
      InitialScale(other.InitialScale),
      Duration(other.Duration),
      EmissionDelta(other.EmissionDelta),
      RigidBody(other.RigidBody) {}

void GeometryHitEffect::Awake() {
    ComponentT::Awake();
    _onCreated();
}

void GeometryHitEffect::_onCreated() {
    _created = true;
    InitialScale = transform().localScale();
    RigidBody = &EngineUtil::GetOrAddComponent<Platform::Rigidbody>(sceneNode());
}

void GeometryHitEffect::OnEnable() {
    // A reused piece still has the time and state of its last run, and would otherwise sink or end
    // right after being thrown.
    _sleepTimeElapsed = 0.0f;
    _state = _State::Falling;
}

void GeometryHitEffect::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(RigidBody);
}

void GeometryHitEffect::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                             const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) {
    // Templates live outside the scenes and are never awoken: this one takes its scale now.
    if (!_created) {
        _created = true;
        InitialScale = transform().localScale();
    }
    _componentPool(*this);
    // A single burst has no task to hand out, so the context and the callback are not used on this
    // path.
    if (Duration == 0.0f) {
        Burst(position);
        return;
    }
    // Written as a negated comparison so that NaN is caught along with 0 and negative values.
    if (!(EmissionDelta > 0.0f) && Util::CheckFalse(_warnedEmissionDelta))
        Platform::Debug::LogWarning(
            "GeometryHitEffect: EmissionDelta is not above 0, so the fountain throws one burst a frame", this);
    FountainGeometryEffectTask& fountain = Vask::Task::New<FountainGeometryEffectTask>();
    fountain.SetGeometryHitEffect(this);
    fountain.Position = position;
    fountain.Rotation = rotation.value_or(Platform::Quaternion::identity);
    fountain.SetDuration(Duration);
    Vask::TaskHelper::Execute(fountain, nullptr, context);
    if (effectTaskCallback) effectTaskCallback(fountain);
}

void GeometryHitEffect::Burst(Platform::Vector3 position) {
    // The upper bound is excluded: 3 and 6 give 3, 4 or 5 pieces.
    const int count = SpawnMin == SpawnMax ? SpawnMin : Random::Range(SpawnMin, SpawnMax);
    Pooling::Pool<GeometryHitEffect>& pool = _componentPool(*this);
    for (int i = 0; i < count; ++i) {
        GeometryHitEffect& piece = pool.Get().Value();
        Platform::Transform& placed = piece.transform();
        Vector3 offset;
        RandomUtil::RandomEllipsoid(Ellipsoid, offset);
        placed.SetPosition(position + offset + Vector3::up);
        // Drawn in separate statements because C++ leaves the evaluation order of call arguments
        // open; this way the draws always go to x, y, z and w in turn.
        const float x = Random::Range(-1.0f, 1.0f);
        const float y = Random::Range(-1.0f, 1.0f);
        const float z = Random::Range(-1.0f, 1.0f);
        const float w = Random::Range(-1.0f, 1.0f);
        placed.SetRotation(Platform::Quaternion(x, y, z, w).normalized());
        // One factor for all three axes keeps the proportions: a scale of (2, 2, 2) with a draw of
        // 0.1 becomes (2.2, 2.2, 2.2). It starts from the template's InitialScale, so a reused
        // piece does not grow or shrink from run to run.
        placed.SetLocalScale(InitialScale + InitialScale * Random::Range(-ScaleRandomCoef, ScaleRandomCoef));
        // Has to come before the body is read: the activation awakes a new piece, and Awake is
        // where its own body is found or added.
        piece.sceneNode().SetActive(true);
        if (Platform::Rigidbody* body = piece.RigidBody.Get()) {
            // A piece that sank in its last run is still kinematic, so this comes before the
            // velocities are set.
            body->SetIsKinematic(false);
            Vector3 velocity;
            RandomUtil::RandomRange(Velocity, VelocityRandom, velocity);
            body->SetVelocity(velocity);
            Vector3 angularVelocity;
            RandomUtil::RandomRange(AngularVelocity, AngularVelocityRandom, angularVelocity);
            body->SetAngularVelocity(angularVelocity);
        }
        Vask::TaskHelper::Execute(piece);
    }
}

void GeometryHitEffect::_taskStep() {
    Vector3 position = transform().position();
    _sleepTimeElapsed += Platform::Time::deltaTime();
    if (_sleepTimeElapsed >= DestroyTime) {
        Stop(false);
        return;
    }
    if (_state == _State::Falling) {
        if (_sleepTimeElapsed > SleepTime) {
            _state = _State::Disappearing;
            // From here on the code places the piece itself; a dynamic body would go on being
            // moved by the physics as well.
            if (Platform::Rigidbody* body = RigidBody.Get()) body->SetIsKinematic(true);
        }
    } else {
        position.y -= DisappearVelocity;
        transform().SetPosition(position);
    }
    // Applies to falling pieces too. For a sinking one at height 0.25 that drops 0.25 a frame, the
    // third drop reaches -0.5 exactly and does not end it; the fourth, at -0.75, does.
    if (position.y < kSunkHeight) Stop(false);
}

// ---- FountainGeometryEffectTask -----------------------------------------------------------------

void FountainGeometryEffectTask::_onStart() {
    DurationTask::_onStart();
    _elapsedEmmision = 0.0f;
}

void FountainGeometryEffectTask::_updateStep() {
    if (Effects::GeometryHitEffect* effect = _geometryHitEffect.Get()) {
        const float delta = effect->EmissionDelta;
        // With a delta of 0.25 and frames of 0.5 s, the steps throw 0, 1, 2, 2 bursts and so on:
        // what is left over is carried to the next step, and a rest equal to delta waits. The
        // negated comparison lets a NaN delta in, so that the check below can deal with it.
        while (_elapsedEmmision > 0.0f && !(_elapsedEmmision <= delta)) {
            const float rest = _elapsedEmmision - delta;
            // A delta of 0 or less (or NaN), or one too small to count down, would never end the loop:
            // one burst, and the count starts again.
            if (!(delta > 0.0f) || rest == _elapsedEmmision) {
                _elapsedEmmision = 0.0f;
                effect->Burst(Position);
                break;
            }
            _elapsedEmmision = rest;
            effect->Burst(Position);
        }
    }
    // Added after the loop and also when the template is gone, in which case the time only piles
    // up.
    _elapsedEmmision += Platform::Time::deltaTime();
}

// Puts back the values of a new task, so that neither the place nor the template of one fountain
// carries over to another. A field added to the task needs its line here.
void FountainGeometryEffectTask::_reset() {
    DurationTask::_reset();
    Position = Vector3::zero;
    Rotation = Platform::Quaternion::identity;
    _elapsedEmmision = 0.0f;
    _geometryHitEffect.Reset();
}

}  // namespace Kestrel::Engine::Effects
