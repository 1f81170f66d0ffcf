#pragma once
// Brings the engine's pointer, drag and 2D trigger callbacks of a node to plain controllers,
// which cannot receive them: each callback raises its event, synchronously, with the very record
// the engine passed, for the subscribers in the order they subscribed. An event without
// subscribers is dropped (a later subscriber gets no replay). A disabled component hears nothing.

#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class PointerEventProxyComponent : public Platform::ComponentT<PointerEventProxyComponent>,
                                   public virtual Platform::IBeginDragHandler,
                                   public virtual Platform::IDragHandler,
                                   public virtual Platform::IEndDragHandler,
                                   public virtual Platform::IPointerDownHandler,
                                   public virtual Platform::IPointerUpHandler,
                                   public virtual Platform::IPotentialDragHandler {
    PLATFORM_CLASS(PointerEventProxyComponent, "Parlorama", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IBeginDragHandler, Platform::IDragHandler, Platform::IEndDragHandler,
                                       Platform::IPointerDownHandler, Platform::IPointerUpHandler,
                                       Platform::IPotentialDragHandler))

public:
    using PointerEvent = Platform::Event<Platform::PointerEventData&>;

    PointerEventProxyComponent() = default;
    // Subscriptions stay with the original.
    PointerEventProxyComponent(const PointerEventProxyComponent& other) : ComponentT(other) {}

    // A drag that began on the node: its start, each movement, its end.
    PointerEvent BeginDrag;
    PointerEvent Drag;
    PointerEvent EndDrag;
    // A press on the node; the release of a press begun on it, wherever it ends.
    PointerEvent PointerDown;
    PointerEvent PointerUp;
    // The preparation of a possible drag as a press on the node begins.
    PointerEvent InitializePotentialDrag;

    void OnBeginDrag(Platform::PointerEventData& e) override { BeginDrag.Invoke(e); }
    void OnDrag(Platform::PointerEventData& e) override { Drag.Invoke(e); }
    void OnEndDrag(Platform::PointerEventData& e) override { EndDrag.Invoke(e); }
    void OnPointerDown(Platform::PointerEventData& e) override { PointerDown.Invoke(e); }
    void OnPointerUp(Platform::PointerEventData& e) override { PointerUp.Invoke(e); }
    void OnPotentialDrag(Platform::PointerEventData& e) override { InitializePotentialDrag.Invoke(e); }
};

// On a node with a 2D trigger collider: another collider entered or left the trigger.
class Trigger2DProxyComponent : public Platform::ComponentT<Trigger2DProxyComponent> {
    PLATFORM_CLASS(Trigger2DProxyComponent, "Parlorama", PLATFORM_BASE(Behaviour))

public:
    using TriggerEvent = Platform::Event<Platform::Collider2D&>;

    Trigger2DProxyComponent() = default;
    Trigger2DProxyComponent(const Trigger2DProxyComponent& other) : ComponentT(other) {}

    TriggerEvent TriggerEnter;
    TriggerEvent TriggerExit;

protected:
    void OnTriggerEnter(Platform::Collider2D& other) override { TriggerEnter.Invoke(other); }
    void OnTriggerExit(Platform::Collider2D& other) override { TriggerExit.Invoke(other); }
};

}  // namespace Parlorama
