#pragma once
// EventSystem: turns the pointer input of each frame (Input.h) into events for the nodes under
// the pointers, found by the enabled raycasters, and keeps the selected node. Several may exist;
// the current one (the earliest enabled) does the work, in the frame-start phase; while there is
// none, input is dropped. Disabling the current one cancels its pointers (as InputDriver::Cancel).
//
// What one pointer gets (ids in Input.h; "hit" is the first ranked result under it):
// - Over a new hit (a press, a move, or a release of the mouse): Exit to the nodes it left up to
//   the common ancestor with the hit, then Enter to the hit and its parents up to there.
// - Press: eligible for a click, useDragThreshold set; Enter; the selection is cleared unless
//   the hit's select handler holds it; Down to the hit or its nearest ancestor with a down
//   handler, which becomes the press target (without one, the nearest click handler does); the
//   nearest drag handler becomes the drag target and gets PotentialDrag.
// - Move while pressed with a drag target: BeginDrag when the pointer is dragThresholdPixels
//   away from the press position (any distance once useDragThreshold was cleared), then Drag on
//   each move; a drag target other than the press target sends the press target Up and
//   cancels its click.
// - Release: Up to the press target (dragging still set), Click when still eligible and the
//   hit's nearest click handler is the press target, EndDrag when dragging, dragging cleared; a
//   touch then exits its nodes and is forgotten.
// - Cancel: as a release without the click.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/EventData.h"
#include "platform/input/InputEvents.h"
#include "platform/input/Raycaster.h"
#include "platform/runtime/Members.h"

namespace Platform {

class EventSystem final : public ComponentT<EventSystem> {
    PLATFORM_CLASS(EventSystem, "Platform", PLATFORM_FIELD(dragThresholdPixels))

public:
    EventSystem() = default;
    // A copy takes the settings, not the pointers or the selection.
    EventSystem(const EventSystem& other) : ComponentT(other), dragThresholdPixels(other.dragThresholdPixels) {}

    // The earliest enabled event system, or null.
    static EventSystem* current();

    // Screen pixels a pressed pointer moves before a drag begins.
    int dragThresholdPixels = 10;

    // Every enabled raycaster's hits at the pointer's position, ranked: raycasters of overlays
    // first (higher sorting order first), then by the event cameras' depth (higher first), then
    // by sorting layer, sorting order and depth (higher first), distance (nearer first) and index.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    SceneNode* currentSelected() const noexcept { return selected_.Get(); }
    // Deselect to the old node, Select to the new one; nothing when it is already selected. A
    // change asked for from inside a Select or Deselect handler is refused with a warning.
    void SetSelected(SceneNode* node);
    void SetSelected(SceneNode* node, BaseEventData& eventData);

    // The record of a pointer held (or, for the mouse, seen); null otherwise.
    const PointerEventData* PointerData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

    // For the input hooks: one queued InputDriver call.
    void Deliver(const Detail::PointerInput& input);

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        bool ended = false;  // cancelled while its event was being delivered
    };
    using PointerPtr = std::shared_ptr<Pointer>;

    PointerPtr Find(int pointerId) const;
    void Press(const PointerPtr& pointer);
    void Drag(const PointerPtr& pointer);
    void Release(const PointerPtr& pointer, bool click);
    void Forget(int pointerId);
    // Raycasts at the pointer's position into pointerCurrentRaycast; returns the hit node.
    SceneNode* UpdateHit(Pointer& pointer);
    void EnterAndExit(PointerEventData& data, SceneNode* target);
    void CancelAll();

    std::map<int, PointerPtr> pointers_;
    Ref<SceneNode> selected_;
    bool selecting_ = false;
    std::vector<RaycastResult> scratch_;
};

}  // namespace Platform
