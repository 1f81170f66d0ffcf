/*
 * Turns each kind of input event a node can hear into a lookup in one list. Every handler override
 * passes its kind and the event's record to Execute, which invokes the entries whose eventID
 * equals that kind. The list is read afresh for each event, so entries can be edited directly in
 * triggers with no call to announce it.
 */
#pragma once
// EventTrigger: editor-set entries, each an event kind and an event invoked with the event's
// record whenever the node hears an event of that kind (every entry of the kind, in list
// order). Being a handler of every kind, it also takes the presses and drags of its node.

#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

// A further kind needs an enumerator, its name in PLATFORM_ENUM, its handler interface in both the
// base list and PLATFORM_INTERFACES, and an override that calls Execute.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    PotentialDrag = 5,
    BeginDrag = 6,
    Drag = 7,
    EndDrag = 8,
    Select = 9,
    Deselect = 10,
};
PLATFORM_ENUM(EventTriggerType, "Platform", PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick,
              PotentialDrag, BeginDrag, Drag, EndDrag, Select, Deselect)

class EventTrigger : public ComponentT<EventTrigger, UiBehaviour>,
                     public virtual IPointerEnterHandler,
                     public virtual IPointerExitHandler,
                     public virtual IPointerDownHandler,
                     public virtual IPointerUpHandler,
                     public virtual IPointerClickHandler,
                     public virtual IPotentialDragHandler,
                     public virtual IBeginDragHandler,
                     public virtual IDragHandler,
                     public virtual IEndDragHandler,
                     public virtual ISelectHandler,
                     public virtual IDeselectHandler {
    PLATFORM_CLASS(EventTrigger, "Platform", PLATFORM_BASE(UiBehaviour),
                   PLATFORM_INTERFACES(IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                                       IPointerClickHandler, IPotentialDragHandler, IBeginDragHandler, IDragHandler,
                                       IEndDragHandler, ISelectHandler, IDeselectHandler))

public:
    struct Entry {
        // An entry whose kind is not set answers clicks.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        // Listeners get a pointer to the caller's record, not a copy, so what they write to it is
        // seen by the entries after them. The pointer has the base type whatever the kind, so a
        // listener that wants pointer details must cast it down.
        EngineEvent<BaseEventData*> callback;
    };

    // Several entries may share a kind; each one is invoked.
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    void OnPotentialDrag(PointerEventData& eventData) override { Execute(EventTriggerType::PotentialDrag, eventData); }
    void OnBeginDrag(PointerEventData& eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    // Select and Deselect bring only a BaseEventData, so a listener shared with the pointer kinds
    // cannot count on a PointerEventData here.
    void OnSelect(BaseEventData& eventData) override { Execute(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Execute(EventTriggerType::Deselect, eventData); }

    void RemapReferences(ReferenceRemap& remap) override;

private:
    // Takes the base record so that one method serves both the pointer and the selection handlers.
    void Execute(EventTriggerType kind, BaseEventData& eventData);
};

}  // namespace Platform
