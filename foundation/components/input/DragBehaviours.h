/*
 * Turns the calls that the event system makes on a component into calls to subscribers, so other
 * code can react to a pointer without deriving from these classes. Two of the classes invoke their
 * event directly, while SimpleDraggableBehaviour sends its calls through Forward, which filters
 * them first. None of the three moves the node or remembers whether a drag is running.
 */
#pragma once
// Forwarders of the event system's pointer callbacks to code callbacks:
// - DraggableBehaviour: potential drag, begin, step and end of a drag, for every pointer;
// - SimpleDraggableBehaviour: begin, step and end of a drag, press, release and click, for the
//   first pointer only (ids above 0 are ignored) and without the click of a release that ends
//   a drag; after each code callback the editor events of the matching list run in order;
// - SimpleClickableBehaviour: clicks, for every pointer.

#include <vector>

#include "foundation/components/input/GenericSenderDelegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Event.h"

namespace Corvane::Lib::Util {

// The interfaces are virtual bases, so a derived class that names one of them again still holds a
// single copy of it.
class DraggableBehaviour : public Platform::ComponentT<DraggableBehaviour>,
                           public virtual Platform::IPotentialDragHandler,
                           public virtual Platform::IBeginDragHandler,
                           public virtual Platform::IDragHandler,
                           public virtual Platform::IEndDragHandler {
    // Names the same interfaces as the base list above; a handler added to one belongs in the
    // other.
    PLATFORM_CLASS(DraggableBehaviour, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IPotentialDragHandler, Platform::IBeginDragHandler,
                                       Platform::IDragHandler, Platform::IEndDragHandler))

public:
    using PointerEvent = Platform::Event<Platform::PointerEventData&>;

    // Declaring the copy constructor suppresses the implicit default one, so it is requested here.
    DraggableBehaviour() = default;
    // Subscriptions stay with the original.
    DraggableBehaviour(const DraggableBehaviour& other) : ComponentT(other) {}

    PointerEvent InitializePotentialDragHandler;
    PointerEvent BeginDrag;
    PointerEvent Drag;
    PointerEvent EndDrag;

    // These overrides check nothing. With two fingers down, subscribers get both streams mixed and
    // must tell them apart by pointerId. The record is passed by reference, so a change made by
    // one subscriber is seen by those after it.
    void OnPotentialDrag(Platform::PointerEventData& e) override { InitializePotentialDragHandler.Invoke(e); }
    void OnBeginDrag(Platform::PointerEventData& e) override { BeginDrag.Invoke(e); }
    void OnDrag(Platform::PointerEventData& e) override { Drag.Invoke(e); }
    void OnEndDrag(Platform::PointerEventData& e) override { EndDrag.Invoke(e); }
};

// Each call is judged by its own record alone, and nothing ties an end to an earlier begin.
// Disabling the component in the middle of a drag sends no EndDrag, so a listener that needs a
// closing call has to cover that case itself.
class SimpleDraggableBehaviour : public Platform::ComponentT<SimpleDraggableBehaviour>,
                                 public virtual Platform::IBeginDragHandler,
                                 public virtual Platform::IDragHandler,
                                 public virtual Platform::IEndDragHandler,
                                 public virtual Platform::IPointerDownHandler,
                                 public virtual Platform::IPointerUpHandler,
                                 public virtual Platform::IPointerClickHandler {
    PLATFORM_CLASS(SimpleDraggableBehaviour, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IBeginDragHandler, Platform::IDragHandler, Platform::IEndDragHandler,
                                       Platform::IPointerDownHandler, Platform::IPointerUpHandler,
                                       Platform::IPointerClickHandler))

public:
    using EditorEvents = std::vector<Platform::EngineEvent<>>;

    SimpleDraggableBehaviour() = default;
    // A copy takes the editor events, not the code callbacks.
    SimpleDraggableBehaviour(const SimpleDraggableBehaviour& other);

    // Code that subscribed to the original must subscribe again on each copy.
    GenericSenderDelegate<Platform::PointerEventData> Drag;
    GenericSenderDelegate<Platform::PointerEventData> BeginDrag;
    GenericSenderDelegate<Platform::PointerEventData> EndDrag;
    GenericSenderDelegate<Platform::PointerEventData> PointerDown;
    GenericSenderDelegate<Platform::PointerEventData> PointerClick;
    GenericSenderDelegate<Platform::PointerEventData> PointerUp;

    // One list for each callback above. The copy constructor and RemapReferences name the lists
    // one by one, so a new list must be added in both places.
    EditorEvents _beginDragEvents;
    EditorEvents _dragEvents;
    EditorEvents _endDragEvents;
    EditorEvents _pointerDownEvents;
    EditorEvents _pointerUpEvents;
    EditorEvents _pointerClickEvents;

    // Each handler pairs one callback with its list. A drag step with pointer id 0 runs Drag and
    // then _dragEvents; with id 1 it runs neither.
    void OnBeginDrag(Platform::PointerEventData& e) override { Forward(e, BeginDrag, _beginDragEvents); }
    void OnDrag(Platform::PointerEventData& e) override { Forward(e, Drag, _dragEvents); }
    void OnEndDrag(Platform::PointerEventData& e) override { Forward(e, EndDrag, _endDragEvents); }
    void OnPointerDown(Platform::PointerEventData& e) override { Forward(e, PointerDown, _pointerDownEvents); }
    void OnPointerUp(Platform::PointerEventData& e) override { Forward(e, PointerUp, _pointerUpEvents); }
    // Not inline like the others, because it tests the record's dragging flag before it forwards.
    void OnPointerClick(Platform::PointerEventData& e) override;

    // Covers the base and the editor events. The code callbacks need no remapping, since a copy
    // starts without them.
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    // Static, because the callback and the list both come in as arguments.
    static void Forward(Platform::PointerEventData& e, GenericSenderDelegate<Platform::PointerEventData>& callback,
                        const EditorEvents& events);
};

// Tests neither pointerId nor dragging, so a subscriber that cares about either must look at the
// record.
class SimpleClickableBehaviour : public Platform::ComponentT<SimpleClickableBehaviour>,
                                 public virtual Platform::IPointerClickHandler {
    PLATFORM_CLASS(SimpleClickableBehaviour, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IPointerClickHandler))

public:
    SimpleClickableBehaviour() = default;
    // Only the base is copied; PointerClicked starts with no subscribers.
    SimpleClickableBehaviour(const SimpleClickableBehaviour& other) : ComponentT(other) {}

    Platform::Event<Platform::PointerEventData&> PointerClicked;

    void OnPointerClick(Platform::PointerEventData& e) override { PointerClicked.Invoke(e); }
};

}  // namespace Corvane::Lib::Util
