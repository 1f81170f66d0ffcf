/*
 * Runs the effects and decides when they end: Emit hands the request to helpers of the base
 * effect, Awake looks up the components to drive, and _taskUpdate calls Stop(false) once a kind's
 * end condition holds. The components are looked up once and kept as references, so code that
 * reads them must allow for null. For particles two flags work side by side: _isEmitting says that
 * the start delay is over, _isParticlesEnabled mirrors the emission switch. They can differ, for
 * instance after the emission time has cut the emission of an effect that is still running.
 */
#include "foundation/engine/effects/EffectKinds.h"

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Kestrel::Engine::Effects {

namespace {

// Inactive children included: an activation awakes a node's components before its children
// count as active.
std::vector<Platform::Ref<Platform::ParticleSystem>> SystemsInChildren(const Platform::Component& component) {
    // The list is a snapshot: a system added below the node later is not in it, and one destroyed
    // later reads as null.
    std::vector<Platform::Ref<Platform::ParticleSystem>> systems;
    for (Platform::ParticleSystem* system : component.GetComponentsInChildren<Platform::ParticleSystem>(true))
        systems.emplace_back(*system);
    return systems;
}

}  // namespace

// ---- AnimationEffect ----------------------------------------------------------------------------

void AnimationEffect::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                           const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) {
    _emitPlaced(*this, position, rotation, context, effectTaskCallback);
}

void AnimationEffect::OnStart() {
    // Without this, a reused instance that ended before would still count as ending, and its first
    // update with no clip playing would stop it.
    _isEnding = false;
    ComponentT::OnStart();
}

void AnimationEffect::Awake() {
    ComponentT::Awake();
    _animation = GetComponent<Platform::ClipAnimation>();
}

void AnimationEffect::_taskUpdate() {
    // Until a stop is asked for, a clip that runs out does not end the effect.
    if (!_isEnding) return;
    const Platform::ClipAnimation* animation = _animation.Get();
    if (animation == nullptr || !animation->isPlaying()) Stop(false);
}

void AnimationEffect::OnStopEffect() {
    // Set even when there is no animation to play: the next _taskUpdate then finds nothing playing
    // and ends the effect.
    _isEnding = true;
    if (Platform::ClipAnimation* animation = _animation.Get()) animation->Play(_endAnimation);
}

// ---- AnimatorParticleEffect ---------------------------------------------------------------------

void AnimatorParticleEffect::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                                  const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) {
    _executeEffect(&_newInstance(*this), position, rotation, context, effectTaskCallback);
}

void AnimatorParticleEffect::Awake() {
    ComponentT::Awake();
    _particleSystems = SystemsInChildren(*this);
    _animator = GetComponentInChildren<Platform::Animator>(true);
}

void AnimatorParticleEffect::_taskUpdate() {
    if (!IsAutoStop) return;
    // A living animator decides alone, and the particle systems are not looked at. If it is
    // destroyed during the run, the decision passes to them.
    if (Platform::Animator* animator = _animator.Get()) {
        // An animator without a controller has no layer to play through.
        if (animator->layerCount() > 0 && animator->CurrentState(0).normalizedTime > 1.0f && !animator->InTransition(0))
            Stop(false);
        return;
    }
    for (const auto& entry : _particleSystems)
        if (const Platform::ParticleSystem* system = entry.Get(); system != nullptr && system->IsAlive(false)) return;
    // Reached at the first update when there is neither an animator nor a particle system, so such
    // an effect ends at once.
    Stop(false);
}

// ---- ParticleEffect -----------------------------------------------------------------------------

void ParticleEffect::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                          const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) {
    _emitPlaced(*this, position, rotation, context, effectTaskCallback);
}

void ParticleEffect::OnStart() {
    _isEmitting = false;
    _elapsedTime = 0.0f;
    _emissionOff();
    ComponentT::OnStart();
}

void ParticleEffect::Stop(bool isCancelled) {
    // A call on an effect that is not active must leave its node as it is, so the check covers the
    // deactivation below as well as the base's Stop.
    if (_state != Vask::TaskState::Active) return;
    ComponentT::Stop(isCancelled);
    sceneNode().SetActive(false);
}

void ParticleEffect::Awake() {
    ComponentT::Awake();
    // The list has to be filled before _emissionOff, which switches only the systems found in it.
    _particleSystems = SystemsInChildren(*this);
    // The systems follow the flag from the first: whatever the template left on is off.
    _emissionOff();
}

void ParticleEffect::OnEnable() {
    if (_startDelay > 0.0f) {
        _setEmit(false);
        return;
    }
    _isEmitting = true;
    _elapsedTime = 0.0f;
    _setEmit(true);
}

void ParticleEffect::_taskUpdate() {
    _elapsedTime += Platform::Time::deltaTime();
    if (!_isEmitting) {
        // With a delay of 0.5 s and frames of 0.2 s, the third update (0.6 s) begins emission. The
        // extra 0.1 s is dropped, and the end conditions are first tested in the update after
        // that.
        if (_elapsedTime < _startDelay) return;
        _isEmitting = true;
        _elapsedTime = 0.0f;
        // The burst bypasses _setEmit, so _isParticlesEnabled does not change and continuous
        // emission is not switched on.
        if (_emitMode == EmitMode::EmitOnce) EngineUtil::CallEmit(_particleSystems);
        else _setEmit(true);
        return;
    }
    // An emission time of 0 means no cut. The flag in the condition makes the cut happen once, and
    // the end test below still runs in the same update.
    if (_emitMode != EmitMode::EmitOnce && _isParticlesEnabled && _emissionTime > 0.0f && _elapsedTime >= _emissionTime)
        _setEmit(false);
    switch (_emitMode) {
        case EmitMode::UntilStop:
            // With an emission time of 1 s and a duration of 3 s, emission stops at 1 s and the
            // effect ends at the first update from 3 s on that finds no particles. Only particle
            // counts matter here, not whether emission is still on.
            if (_elapsedTime > MinimumParticlesTimeCheck && _elapsedTime >= _duration && !HoldsParticles()) Stop(false);
            break;
        case EmitMode::EmitTime:
        case EmitMode::EmitOnce:
            // Particles still alive do not delay this end.
            if (_elapsedTime >= _duration) Stop(false);
            break;
    }
}

void ParticleEffect::OnStopEffect() {
    if (_isEmitting) _setEmit(false);
}

void ParticleEffect::_setEmit(bool value) {
    // Relies on the flag matching the real state of the systems; code that switches them directly
    // must set the flag too.
    if (value == _isParticlesEnabled) return;
    _isParticlesEnabled = value;
    EngineUtil::SetEmitForParticleSystems(_particleSystems, value, false);
}

void ParticleEffect::_emissionOff() {
    // Switches without comparing first: the flag may already be false while the systems are on, as
    // with a fresh copy, and _setEmit(false) would then return without touching them.
    _isParticlesEnabled = false;
    EngineUtil::SetEmitForParticleSystems(_particleSystems, false, false);
}

bool ParticleEffect::HoldsParticles() const {
    for (const auto& entry : _particleSystems)
        if (const Platform::ParticleSystem* system = entry.Get(); system != nullptr && system->particleCount() > 0) return true;
    return false;
}

// ---- BlueprintEffect ----------------------------------------------------------------------------

void BlueprintEffect::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                           const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) {
    _emitPlaced(*this, position, rotation, context, effectTaskCallback);
}

}  // namespace Kestrel::Engine::Effects
