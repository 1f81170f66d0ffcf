/*
 * Uses the dragging_ flag to pair each BeginDrag with one EndDrag: a press sets it, and a release
 * or disabling clears it.
 */
#include "foundation/components/input/DraggableEventTrigger.h"

#include "foundation/components/input/PointerMove.h"

namespace Corvane::Lib::Util {

// OnDrag does not call this; a listener that wants the node to follow the pointer does.
void DraggableEventTrigger::Process(Platform::PointerEventData& eventData) {
    MoveWithPointer(transform(), eventData, false);
}

void DraggableEventTrigger::OnPointerDown(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || dragging_) return;
    eventData.useDragThreshold = false;
    // Set before the event, so a listener that disables the component still causes an EndDrag.
    dragging_ = true;
    BeginDrag.Invoke(&eventData);
}

void DraggableEventTrigger::OnDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || !dragging_) return;
    Drag.Invoke(&eventData);
}

void DraggableEventTrigger::OnPointerUp(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || !dragging_) return;
    // Cleared before the event, so disabling the component in a listener does not send EndDrag
    // twice.
    dragging_ = false;
    EndDrag.Invoke(&eventData);
}

void DraggableEventTrigger::OnDisable() {
    if (!dragging_) return;
    dragging_ = false;
    EndDrag.Invoke(nullptr);
}

void DraggableEventTrigger::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    Drag.RemapReferences(remap);
    BeginDrag.RemapReferences(remap);
    EndDrag.RemapReferences(remap);
}

}  // namespace Corvane::Lib::Util
