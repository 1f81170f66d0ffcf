#pragma once
// The records handed to event handlers: BaseEventData for every event, PointerEventData for the
// events of one pointer (the mouse, id -1; touches, ids 0, 1, 2, ... by finger). The event system
// keeps one pointer record per pointer while it is held (the mouse's for the whole run) and hands
// the same record to every handler of that pointer; handlers may change its fields (a press
// handler clears useDragThreshold to make the first movement a drag).

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/input/Raycaster.h"

namespace Platform {

class EventSystem;

class BaseEventData {
public:
    BaseEventData() = default;
    explicit BaseEventData(EventSystem* eventSystem);
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    // The event system that sends it; null for records made by hand.
    EventSystem* eventSystem() const noexcept;

    // Marks the event as taken care of (handlers may look before acting).
    void Use() noexcept { used_ = true; }
    bool used() const noexcept { return used_; }
    void Reset() noexcept { used_ = false; }

private:
    Ref<EventSystem> eventSystem_;
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    static constexpr int kMouseId = -1;

    using BaseEventData::BaseEventData;

    int pointerId = kMouseId;
    // Screen pixels from the lower-left corner.
    Vector2 position;
    // Since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The camera of the raycaster that saw the press; none on overlay canvases.
    Ref<Camera> pressCamera;
    // Past the drag start: set from BeginDrag until after EndDrag.
    bool dragging = false;
    // Drags begin only a drag threshold away from the press position; cleared, at the first move.
    bool useDragThreshold = true;
    // The release may still click the press target.
    bool eligibleForClick = false;

    // The node under the pointer and the nodes it entered (it and its parents).
    Ref<SceneNode> pointerEnter;
    std::vector<Ref<SceneNode>> hovered;
    // The node that took the press (its down handler, else its click handler), the node hit at
    // the press, and the node that takes the drag.
    Ref<SceneNode> pointerPress;
    Ref<SceneNode> rawPointerPress;
    Ref<SceneNode> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The camera of the raycaster of the current hit; null on overlay canvases or without a hit.
    Camera* enterCamera() const;
    bool IsPointerMoving() const noexcept { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace Platform
