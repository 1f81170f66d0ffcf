#pragma once
// EnablerEffect: a visual effect that lasts while a watched node stays active (its own node when
// none is set). Emit takes an instance from the template's pool, places and starts it; a running
// instance ends (not cancelled) in the first step that finds the watched node inactive or gone.
// Its instances stay where the pool put them and have no Blueprint.

#include <optional>

#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Orvo {

class EnablerEffect : public Platform::ComponentT<EnablerEffect, Kestrel::Engine::Effects::VisualEffect> {
    PLATFORM_CLASS(EnablerEffect, "Orvo", PLATFORM_FIELD(WatchObject))

public:
    EnablerEffect() = default;
    EnablerEffect(const EnablerEffect& other) : ComponentT(other), WatchObject(other.WatchObject) {}

    // The node whose deactivation ends the effect; the effect's own node once created when unset.
    Platform::Ref<Platform::SceneNode> WatchObject;

    void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
              const Platform::Any& context = {},
              const Kestrel::Engine::Effects::EffectTaskCallback& effectTaskCallback = {}) override;
    void Awake() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

protected:
    void _taskUpdate() override;
    Kestrel::Engine::Effects::IEffectEmitter& CreateEmitter() override { return *this; }
    Platform::Routine _precache() override { return _precacheFromPool(Platform::Ref<EnablerEffect>(*this)); }
};

}  // namespace Orvo
