/*
 * Lets a node follow the first pointer and puts it and its children on a drag layer meanwhile.
 * DragStart saves the layers and sets dragging_, OnDrag works only while that flag is set, and
 * DragEnd, Interrupt and OnDisable all finish through EndSequence.
 */
#include "foundation/components/input/DraggableObjects.h"

#include "foundation/components/input/PointerMove.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"

namespace Corvane::Lib::Util {

using Platform::PointerEventData;
using Platform::Vector3;

// Takes the settings only; the drag in progress and the saved layers stay behind.
BaseDraggableObject::BaseDraggableObject(const BaseDraggableObject& other)
    : ComponentT(other),
      Shift(other.Shift),
      SortingLayerOnDrag(other.SortingLayerOnDrag),
      LayerOnDrag(other.LayerOnDrag),
      Centered(other.Centered) {}

void BaseDraggableObject::DragStart(PointerEventData& eventData) {
    if (eventData.pointerId > 0 || dragging_) return;
    eventData.useDragThreshold = false;
    lastPointerData_ = eventData;
    BringToDragLayer();
    dragging_ = true;
    // Switched on again for each drag. If it is off at the end, the saved sorting layers are kept
    // until RestoreSortingLayers is called.
    autoRestoreSortingLayers_ = true;
    Platform::Transform& t = transform();
    // Listeners of BeginDrag already see the shifted position: (1, 2, 3) with a Shift of (0.5, 0)
    // is (1.5, 2, 3).
    t.SetPosition(t.position() + Vector3(Shift.x, Shift.y, 0.0f));
    SendBeginDrag();
    MoveWithPointer(t, eventData, Centered);
}

void BaseDraggableObject::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId > 0 || !dragging_) return;
    lastPointerData_ = eventData;
    // Sent before the move, so listeners see the position from before this step.
    SendDrag();
    MoveWithPointer(transform(), eventData, Centered);
}

void BaseDraggableObject::DragEnd(PointerEventData& eventData) {
    if (eventData.pointerId > 0 || !dragging_) return;
    lastPointerData_ = eventData;
    EndSequence();
    MoveWithPointer(transform(), eventData, Centered);
}

void BaseDraggableObject::Interrupt() { EndSequence(); }

void BaseDraggableObject::EndSequence() {
    RestoreLayers();
    if (autoRestoreSortingLayers_) RestoreSortingLayers();
    // Cleared before the event, so a listener that disables the object does not end the drag a
    // second time.
    dragging_ = false;
    SendEndDrag();
}

void BaseDraggableObject::OnDisable() {
    if (dragging_) EndSequence();
}

void BaseDraggableObject::BringToDragLayer() {
    // Saves only into an empty list; otherwise a repeated call would record the drag layer as the
    // original one.
    if (_layerByTransform.empty()) {
        for (Platform::Transform* t : GetComponentsInChildren<Platform::Transform>()) {
            _layerByTransform.emplace_back(Platform::Ref<Platform::Transform>(t), t->sceneNode().layer());
            t->sceneNode().SetLayer(LayerOnDrag);
        }
    }
    if (_sortingLayerByRenderer.empty()) {
        for (Platform::Renderer* r : GetComponentsInChildren<Platform::Renderer>()) {
            _sortingLayerByRenderer.emplace_back(Platform::Ref<Platform::Renderer>(r), r->sortingLayerName());
            r->SetSortingLayerName(SortingLayerOnDrag);
        }
    }
}

void BaseDraggableObject::RestoreLayers() {
    const auto remembered = std::move(_layerByTransform);
    // Leaves the member surely empty after the move, which is what BringToDragLayer tests for. The
    // null check below skips children destroyed during the drag.
    _layerByTransform.clear();
    for (const auto& [ref, layer] : remembered)
        if (Platform::Transform* t = ref.Get()) t->sceneNode().SetLayer(layer);
}

void BaseDraggableObject::RestoreSortingLayers() {
    Platform::Debug::Log("RestoreSortingLayers");
    const auto remembered = std::move(_sortingLayerByRenderer);
    _sortingLayerByRenderer.clear();
    for (const auto& [ref, layer] : remembered)
        if (Platform::Renderer* r = ref.Get()) r->SetSortingLayerName(layer);
}

void BaseDraggableObject::SendDrag() { Drag.Invoke(*this); }
void BaseDraggableObject::SendBeginDrag() { BeginDrag.Invoke(*this); }
void BaseDraggableObject::SendEndDrag() { EndDrag.Invoke(*this); }

// Reports a begin and an end with no drag between them: position, layers and dragging_ stay as
// they are.
void DraggableObject::CallTap() {
    SendBeginDrag();
    SendEndDrag();
}

// The base version runs first; then the event is invoked with the object as a DraggableObject.
void DraggableObject::SendDrag() {
    BaseDraggableObject::SendDrag();
    Drag.Invoke(*this);
}

void DraggableObject::SendBeginDrag() {
    BaseDraggableObject::SendBeginDrag();
    BeginDrag.Invoke(*this);
}

void DraggableObject::SendEndDrag() {
    BaseDraggableObject::SendEndDrag();
    EndDrag.Invoke(*this);
}

}  // namespace Corvane::Lib::Util
