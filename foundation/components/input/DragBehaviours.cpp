/*
 * Passes the pointer callbacks of SimpleDraggableBehaviour through one filter, Forward, which runs
 * the code callback and then the editor events.
 */
#include "foundation/components/input/DragBehaviours.h"

namespace Corvane::Lib::Util {

// The code callbacks are not in the list, so they start out empty in the copy.
SimpleDraggableBehaviour::SimpleDraggableBehaviour(const SimpleDraggableBehaviour& other)
    : ComponentT(other),
      _beginDragEvents(other._beginDragEvents),
      _dragEvents(other._dragEvents),
      _endDragEvents(other._endDragEvents),
      _pointerDownEvents(other._pointerDownEvents),
      _pointerUpEvents(other._pointerUpEvents),
      _pointerClickEvents(other._pointerClickEvents) {}

void SimpleDraggableBehaviour::OnPointerClick(Platform::PointerEventData& e) {
    // The release that ends a drag is no click.
    if (e.dragging) return;
    Forward(e, PointerClick, _pointerClickEvents);
}

void SimpleDraggableBehaviour::Forward(Platform::PointerEventData& e,
                                       GenericSenderDelegate<Platform::PointerEventData>& callback,
                                       const EditorEvents& events) {
    // Ids 0 and -1 pass, 1 does not.
    if (e.pointerId > 0) return;
    callback.Invoke(e);
    // A listener may change the list.
    const EditorEvents snapshot = events;
    // List changes made by the code callback above count at once; those made by an editor event
    // count from the next pointer event.
    for (const Platform::EngineEvent<>& editorEvent : snapshot) editorEvent.Invoke();
}

void SimpleDraggableBehaviour::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    for (EditorEvents* list : {&_beginDragEvents, &_dragEvents, &_endDragEvents, &_pointerDownEvents,
                               &_pointerUpEvents, &_pointerClickEvents})
        for (Platform::EngineEvent<>& e : *list) e.RemapReferences(remap);
}

}  // namespace Corvane::Lib::Util
