#pragma once
// EffectField, EffectsField: the values through which components name the effect templates
// they emit. An empty field (no template, or one destroyed since) emits nothing.
//
//   EffectField hit;                      // set with the content: {"_effect": {"asset": ...}}
//   hit.Emit(point);                      // the template's Emit, not turned
//   hit.ClearPools();                     // its free instances destroyed

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Effects {

class EffectField {
public:
    PLATFORM_STRUCT(EffectField, "Kestrel.Engine.Effects", PLATFORM_FIELD(_effect, PLATFORM_PRIVATE), PLATFORM_FIELD(Hash))

    EffectField() = default;
    explicit EffectField(VisualEffect* effect) : _effect(effect) {}

    // Editor data; nothing here reads it.
    std::int32_t Hash = 0;

    VisualEffect* Effect() const noexcept { return _effect.Get(); }
    void SetEffect(VisualEffect* effect) { _effect = effect; }

    // The template's Emit with the rotation given, or the identity.
    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) const;
    // Destroys the free instances of exactly this template's pool.
    void ClearPools() const;

private:
    Platform::Ref<VisualEffect> _effect;
};

class EffectsField {
public:
    PLATFORM_STRUCT(EffectsField, "Kestrel.Engine.Effects", PLATFORM_FIELD(_effects, PLATFORM_PRIVATE),
                    PLATFORM_FIELD(Hash))

    EffectsField() = default;
    explicit EffectsField(std::vector<Platform::Ref<VisualEffect>> effects) : _effects(std::move(effects)) {}

    // Editor data; nothing here reads it.
    std::int32_t Hash = 0;

    const std::vector<Platform::Ref<VisualEffect>>& Effects() const noexcept { return _effects; }
    void SetEffects(std::vector<Platform::Ref<VisualEffect>> effects) { _effects = std::move(effects); }

    // Each template in order, emitted once as by EffectField; empty entries are passed over.
    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) const;
    // Each template's free instances destroyed as by EffectField.
    void ClearPools() const;

private:
    std::vector<Platform::Ref<VisualEffect>> _effects;
};

}  // namespace Kestrel::Engine::Effects
