#pragma once
// Objects that follow one finger (the mouse or the first touch: events of pointer ids above 0 are
// ignored). BaseDraggableObject moves its node with the drag steps and, while dragged, puts the
// node and its active descendants on LayerOnDrag and their renderers on SortingLayerOnDrag; its
// subclasses start and end the drag: DraggableObject on press and release, DraggableObjectForButton
// only on the event system's begin and end of a real drag (past its threshold), so that a press
// alone starts nothing.
//
// A drag start: the record's useDragThreshold is cleared (drag steps come from the first
// movement), the layers raised, Dragging set, the node shifted by Shift, BeginDrag raised, the
// node moved with the event (MoveWithPointer); each step: Drag, then the move; the end: layers
// restored (sorting layers only while AutoRestoreSortingLayersOnEndDrag, which every start sets),
// Dragging cleared, EndDrag raised, then the move. Interrupt(), and disabling the component
// mid-drag, run the end without the move.
//
// The remembered layers are restored to the nodes and renderers still there (destroyed ones are
// skipped) and then forgotten. While sorting layers stay remembered (a handler turned the
// auto-restore off), a new drag neither records nor raises them again.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/components/input/GenericSenderDelegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventData.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"

namespace Corvane::Lib::Util {

class BaseDraggableObject : public Platform::ComponentT<BaseDraggableObject>, public virtual Platform::IDragHandler {
    PLATFORM_CLASS(BaseDraggableObject, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IDragHandler), PLATFORM_FIELD(Shift), PLATFORM_FIELD(SortingLayerOnDrag),
                   PLATFORM_FIELD(LayerOnDrag), PLATFORM_FIELD(Centered))

public:
    BaseDraggableObject() = default;
    // A copy takes the editor-set fields only.
    BaseDraggableObject(const BaseDraggableObject& other);

    GenericSenderDelegate<BaseDraggableObject> Drag;
    GenericSenderDelegate<BaseDraggableObject> BeginDrag;
    GenericSenderDelegate<BaseDraggableObject> EndDrag;

    // World units added to the node's position at the drag start.
    Platform::Vector2 Shift;
    std::string SortingLayerOnDrag;
    int LayerOnDrag = 0;
    // The node's centre follows the pointer (else the node moves by the pointer's displacement).
    bool Centered = false;

    // A copy of the record of the last event taken; null before the first.
    const Platform::PointerEventData* LastPointerData() const noexcept {
        return lastPointerData_ ? &*lastPointerData_ : nullptr;
    }
    bool Dragging() const noexcept { return dragging_; }
    bool AutoRestoreSortingLayersOnEndDrag() const noexcept { return autoRestoreSortingLayers_; }
    void SetAutoRestoreSortingLayersOnEndDrag(bool value) noexcept { autoRestoreSortingLayers_ = value; }

    // The drag step.
    void OnDrag(Platform::PointerEventData& eventData) override;

    // Ends the drag at once, whether or not one is in progress (no move).
    void Interrupt();
    void BringToDragLayer();
    void RestoreLayers();
    // Also writes "RestoreSortingLayers" to the log.
    void RestoreSortingLayers();

    void OnDisable() override;

protected:
    void DragStart(Platform::PointerEventData& eventData);
    void DragEnd(Platform::PointerEventData& eventData);

    virtual void SendDrag();
    virtual void SendBeginDrag();
    virtual void SendEndDrag();

private:
    void EndSequence();

    std::optional<Platform::PointerEventData> lastPointerData_;
    bool dragging_ = false;
    bool autoRestoreSortingLayers_ = false;
    std::vector<std::pair<Platform::Ref<Platform::Transform>, int>> _layerByTransform;
    std::vector<std::pair<Platform::Ref<Platform::Renderer>, std::string>> _sortingLayerByRenderer;
};

class DraggableObject : public Platform::ComponentT<DraggableObject, BaseDraggableObject>,
                        public virtual Platform::IPointerDownHandler,
                        public virtual Platform::IPointerUpHandler {
    PLATFORM_CLASS(DraggableObject, "Corvane.Lib.Util", PLATFORM_BASE(BaseDraggableObject),
                   PLATFORM_INTERFACES(Platform::IPointerDownHandler, Platform::IPointerUpHandler))

public:
    DraggableObject() = default;
    DraggableObject(const DraggableObject& other) : ComponentT(other) {}

    // Raised after the base's callbacks of the same names.
    GenericSenderDelegate<DraggableObject> Drag;
    GenericSenderDelegate<DraggableObject> BeginDrag;
    GenericSenderDelegate<DraggableObject> EndDrag;

    void OnPointerDown(Platform::PointerEventData& eventData) override { DragStart(eventData); }
    void OnPointerUp(Platform::PointerEventData& eventData) override { DragEnd(eventData); }

    // BeginDrag, then EndDrag, moving nothing and touching no layer.
    void CallTap();

protected:
    void SendDrag() override;
    void SendBeginDrag() override;
    void SendEndDrag() override;
};

class DraggableObjectForButton : public Platform::ComponentT<DraggableObjectForButton, BaseDraggableObject>,
                                 public virtual Platform::IBeginDragHandler,
                                 public virtual Platform::IEndDragHandler {
    PLATFORM_CLASS(DraggableObjectForButton, "Corvane.Lib.Util", PLATFORM_BASE(BaseDraggableObject),
                   PLATFORM_INTERFACES(Platform::IBeginDragHandler, Platform::IEndDragHandler))

public:
    void OnBeginDrag(Platform::PointerEventData& eventData) override { DragStart(eventData); }
    void OnEndDrag(Platform::PointerEventData& eventData) override { DragEnd(eventData); }
};

}  // namespace Corvane::Lib::Util
