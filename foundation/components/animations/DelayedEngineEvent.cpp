/*
 * Schedules each record's event as a separate tween call and gives every copied component records
 * of its own. A scheduled call holds its record, not the component, and reads the listeners only
 * when it fires, so listeners changed during the delay count.
 */
#include "foundation/components/animations/DelayedEngineEvent.h"

#include "platform/engine/Tween.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Components {

void DelayedEngineEvent::Invoke() { Invoke(nullptr); }

void DelayedEngineEvent::Invoke(std::function<void()> callBack) {
    // Gives null for a record that no shared_ptr owns, such as one on the stack, which could be
    // gone before the call fires.
    std::shared_ptr<DelayedEngineEvent> self = weak_from_this().lock();
    if (!self) throw Platform::InvalidOperationException("A delayed engine event must be held by a shared_ptr");
    Platform::Tweens::DelayedCall(
        Delay,
        [self = std::move(self), callBack = std::move(callBack)] {
            self->EngineEvent.Invoke();
            if (callBack) callBack();
        },
        true);
}

DelayedEngineEventBehaviour::DelayedEngineEventBehaviour(const DelayedEngineEventBehaviour& other) : ComponentT(other) {
    _delayedEngineEvents.reserve(other._delayedEngineEvents.size());
    for (const auto& record : other._delayedEngineEvents) {
        if (!record) {
            _delayedEngineEvents.emplace_back();
            continue;
        }
        // Sharing the pointer instead would let RemapReferences on the copy rewrite the original's
        // listeners. Null entries stay null, so positions match.
        auto copy = std::make_shared<DelayedEngineEvent>();
        copy->Delay = record->Delay;
        copy->EngineEvent = record->EngineEvent;
        copy->EngineEvent.RemoveAllListeners();  // the code's listeners belong to the original
        _delayedEngineEvents.push_back(std::move(copy));
    }
}

// The local shared_ptr keeps a record alive through its Invoke even if the list drops it
// meanwhile.
void DelayedEngineEventBehaviour::InvokeDelayedEvents() {
    // By index: an event may change the list.
    for (std::size_t i = 0; i < _delayedEngineEvents.size(); ++i)
        if (const std::shared_ptr<DelayedEngineEvent> record = _delayedEngineEvents[i]) record->Invoke();
}

void DelayedEngineEventBehaviour::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    for (const auto& record : _delayedEngineEvents)
        if (record) record->EngineEvent.RemapReferences(remap);
}

}  // namespace Kestrel::Components
