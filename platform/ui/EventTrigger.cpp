/*
 * Runs matching callbacks from a copy of the list, so entries a listener adds or removes take
 * effect from the next event.
 */
#include "platform/ui/EventTrigger.h"

namespace Platform {

void EventTrigger::Execute(EventTriggerType kind, BaseEventData& eventData) {
    // A listener may change the list.
    const std::vector<Entry> entries = triggers;
    for (const Entry& entry : entries)
        if (entry.eventID == kind) entry.callback.Invoke(&eventData);
}

void EventTrigger::RemapReferences(ReferenceRemap& remap) {
    UiBehaviour::RemapReferences(remap);
    for (Entry& entry : triggers) entry.callback.RemapReferences(remap);
}

}  // namespace Platform
