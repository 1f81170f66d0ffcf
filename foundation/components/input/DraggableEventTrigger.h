#pragma once
// DraggableEventTrigger: reports a one-finger press, drag and release (pointer ids above 0 are
// ignored) through editor-set events and moves nothing itself. The press clears the record's
// useDragThreshold (steps come from the first movement), sets Dragging and invokes BeginDrag;
// each step invokes Drag; the release clears Dragging and invokes EndDrag. Disabled mid-drag it
// clears Dragging and invokes EndDrag with no record (null), which listeners must accept.

#include "foundation/components/input/PointerEventDataEngineEvent.h"
#include "platform/engine/Component.h"
#include "platform/input/EventHandlers.h"

namespace Corvane::Lib::Util {

class DraggableEventTrigger : public Platform::ComponentT<DraggableEventTrigger>,
                              public virtual Platform::IPointerDownHandler,
                              public virtual Platform::IDragHandler,
                              public virtual Platform::IPointerUpHandler {
    PLATFORM_CLASS(DraggableEventTrigger, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IPointerDownHandler, Platform::IDragHandler, Platform::IPointerUpHandler))

public:
    DraggableEventTrigger() = default;
    // A copy takes the events, not the drag in progress.
    DraggableEventTrigger(const DraggableEventTrigger& other)
        : ComponentT(other), Drag(other.Drag), BeginDrag(other.BeginDrag), EndDrag(other.EndDrag) {}

    PointerEventDataEngineEvent Drag;
    PointerEventDataEngineEvent BeginDrag;
    PointerEventDataEngineEvent EndDrag;

    bool Dragging() const noexcept { return dragging_; }

    // Moves the node by the pointer's world displacement (MoveWithPointer, not centred).
    void Process(Platform::PointerEventData& eventData);

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnDisable() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    bool dragging_ = false;
};

}  // namespace Corvane::Lib::Util
