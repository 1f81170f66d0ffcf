#pragma once
// The scene component of an engine-event proxy: raises its events from the engine's frame,
// physics-step, late-frame and focus callbacks, and keeps its node across scene loads whenever it
// is enabled. An event without handlers is skipped. A copy starts without handlers.

#include "platform/engine/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class EngineEventProxyComponent : public Platform::ComponentT<EngineEventProxyComponent> {
    PLATFORM_CLASS(EngineEventProxyComponent, "Corvane.Services", PLATFORM_BASE(Platform::Behaviour))

public:
    EngineEventProxyComponent() = default;
    EngineEventProxyComponent(const EngineEventProxyComponent& other) : ComponentT(other) {}

    Platform::Event<> Updated;
    Platform::Event<> FixedUpdated;
    Platform::Event<> LateUpdated;
    Platform::Event<bool> ApplicationFocused;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace Corvane::Services
