#pragma once
// The kinds of event handler: interfaces that components implement (inherited virtually) to hear
// the events of the event system. Each names the record it takes (EventData) and its callback
// (Call), which is how UiEvents delivers to any kind.

#include "platform/input/EventData.h"
#include "platform/runtime/Type.h"

namespace Platform {

#define PLATFORM_DETAIL_EVENT_HANDLER(Name, Method, Data)                      \
    class Name {                                                               \
    public:                                                                    \
        PLATFORM_INTERFACE(Name, "Platform")                                   \
        virtual ~Name() = default;                                             \
        virtual void Method(Data& eventData) = 0;                              \
        using EventData = Data;                                                \
        static constexpr void (Name::*Call)(Data&) = &Name::Method;            \
    };

// The pointer came over the node or one of its children, or left them all.
PLATFORM_DETAIL_EVENT_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
PLATFORM_DETAIL_EVENT_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
// Pressed on the node; released after a press it took (wherever the pointer is).
PLATFORM_DETAIL_EVENT_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
PLATFORM_DETAIL_EVENT_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
// Released over the node that took the press.
PLATFORM_DETAIL_EVENT_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
// At the press, to the node that will take a drag.
PLATFORM_DETAIL_EVENT_HANDLER(IPotentialDragHandler, OnPotentialDrag, PointerEventData)
PLATFORM_DETAIL_EVENT_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
PLATFORM_DETAIL_EVENT_HANDLER(IDragHandler, OnDrag, PointerEventData)
PLATFORM_DETAIL_EVENT_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
// The node became (stopped being) the event system's selected node.
PLATFORM_DETAIL_EVENT_HANDLER(ISelectHandler, OnSelect, BaseEventData)
PLATFORM_DETAIL_EVENT_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)

#undef PLATFORM_DETAIL_EVENT_HANDLER

}  // namespace Platform
