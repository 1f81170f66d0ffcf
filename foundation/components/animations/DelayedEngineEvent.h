#pragma once
// Editor events fired after delays: a DelayedEngineEvent invokes its event Delay seconds of
// unscaled time after Invoke, through a delayed call of the tweens. The call shares ownership of
// the record, so it fires even after the component holding the record is gone, and nothing
// cancels it. DelayedEngineEventBehaviour invokes a list of them at once, each counting its own
// delay from that call.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Components {

class DelayedEngineEvent : public Platform::Object, public std::enable_shared_from_this<DelayedEngineEvent> {
    PLATFORM_CLASS(DelayedEngineEvent, "Kestrel.Components", PLATFORM_FIELD(Delay))

public:
    // Seconds.
    float Delay = 0.0f;
    Platform::EngineEvent<> EngineEvent;

    // Records are shared: the scheduled call holds one. InvalidOperationException otherwise.
    void Invoke();
    // The same; when the call fires, the event, then callBack when one is given.
    void Invoke(std::function<void()> callBack);
};

class DelayedEngineEventBehaviour : public Platform::ComponentT<DelayedEngineEventBehaviour> {
    PLATFORM_CLASS(DelayedEngineEventBehaviour, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_delayedEngineEvents, PLATFORM_PRIVATE), PLATFORM_METHOD(InvokeDelayedEvents))

public:
    DelayedEngineEventBehaviour() = default;
    // The copy holds records of its own with the same delays and the content's listeners.
    DelayedEngineEventBehaviour(const DelayedEngineEventBehaviour& other);

    std::vector<std::shared_ptr<DelayedEngineEvent>>& DelayedEngineEvents() noexcept { return _delayedEngineEvents; }

    // Invoke on every record in list order (absent ones passed over).
    void InvokeDelayedEvents();

    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    std::vector<std::shared_ptr<DelayedEngineEvent>> _delayedEngineEvents;
};

}  // namespace Kestrel::Components
