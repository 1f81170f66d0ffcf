/*
 * Passes the emit and clear requests of both field types on to the effects they refer to. Both
 * types go through the same two helpers, which take a plain pointer read from the reference at the
 * time of the call and do nothing on null. An effect destroyed between two calls is therefore
 * skipped, and in a list the entries after it still get their turn.
 */
#include "foundation/engine/effects/EffectField.h"

#include "foundation/engine/StaticPool.h"

namespace Kestrel::Engine::Effects {

namespace {

void EmitOne(VisualEffect* effect, Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
             const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) {
    if (effect == nullptr) return;
    effect->Emit(position, rotation.value_or(Platform::Quaternion::identity), context, effectTaskCallback);
}

void ClearPoolOf(const VisualEffect* effect) {
    if (effect == nullptr) return;
    // Matched by address, not by settings: the pool of another template with equal values is left
    // alone.
    Pooling::StaticPool::ClearComponentPool<VisualEffect>([effect](VisualEffect& blueprint) { return &blueprint == effect; });
}

}  // namespace

void EffectField::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                       const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) const {
    EmitOne(_effect.Get(), position, rotation, context, effectTaskCallback);
}

void EffectField::ClearPools() const { ClearPoolOf(_effect.Get()); }

void EffectsField::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                        const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) const {
    // By index: a callback may change the list.
    for (std::size_t i = 0; i < _effects.size(); ++i) EmitOne(_effects[i].Get(), position, rotation, context, effectTaskCallback);
}

void EffectsField::ClearPools() const {
    for (const Platform::Ref<VisualEffect>& effect : _effects) ClearPoolOf(effect.Get());
}

}  // namespace Kestrel::Engine::Effects
