#pragma once
// BoundedDraggableObject: an object larger than the view, dragged by one finger (pointer ids
// above 0 are ignored), gliding on after the release, and kept so that its border box
// (ObjectBorderBounds, relative to the node) covers the view of ConstraintCamera. Without that
// camera it does nothing; while locked it neither drags nor clamps.
//
// A drag is measured through the camera's screen-to-world conversion of the pointer (at depth 0)
// from the press position on; each step moves the node on the allowed axes and records the
// displacement. The release glides the node for IntertiaFalloff seconds (ease IntertiaEasing) to
// where the speed of the last AverageOffsetMeasureTime seconds carries it in InertiaFactor
// seconds. The clamp runs after each handler and after every frame's updates: against the view
// box V and the border box O (as placed before the correction), in this order, O's left edge
// right of V's is moved onto it, then the bottom, then O's right edge left of V's right, then the
// top; a box narrower than the view thus ends on the view's right (top) edge. A press kills the
// glide (or MoveTo's tween, with its callback) and calls OnPointerDownHandler.

#include <functional>

#include "foundation/components/cameras/FloatChangeBuffer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Corvane::Lib::Cameras {

class BoundedDraggableObject : public Platform::ComponentT<BoundedDraggableObject>,
                               public virtual Platform::IBeginDragHandler,
                               public virtual Platform::IDragHandler,
                               public virtual Platform::IEndDragHandler,
                               public virtual Platform::IPointerDownHandler {
    PLATFORM_CLASS(BoundedDraggableObject, "Corvane.Lib.Cameras", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IBeginDragHandler, Platform::IDragHandler, Platform::IEndDragHandler,
                                       Platform::IPointerDownHandler),
                   PLATFORM_FIELD(AllowXAxisDrag), PLATFORM_FIELD(AllowYAxisDrag), PLATFORM_FIELD(IntertiaEasing),
                   PLATFORM_FIELD(IntertiaFalloff), PLATFORM_FIELD(AverageOffsetMeasureTime),
                   PLATFORM_FIELD(InertiaFactor), PLATFORM_FIELD(ObjectBorderBounds), PLATFORM_FIELD(ConstraintCamera))

public:
    using PointerEvent = Platform::Event<Platform::PointerEventData&>;

    BoundedDraggableObject() = default;
    // A copy takes the editor-set fields; it starts idle with empty buffers.
    BoundedDraggableObject(const BoundedDraggableObject& other);

    bool AllowXAxisDrag = true;
    bool AllowYAxisDrag = true;
    Platform::Ease IntertiaEasing = Platform::Ease::Unset;
    float IntertiaFalloff = 2.0f;
    float AverageOffsetMeasureTime = 0.3f;
    float InertiaFactor = 0.3f;
    Platform::Bounds ObjectBorderBounds;
    Platform::Ref<Platform::Camera> ConstraintCamera;
    std::function<void()> OnPointerDownHandler;

    PointerEvent BeginDrag;
    PointerEvent Drag;
    PointerEvent EndDrag;

    // Tweens the node to position over IntertiaFalloff seconds (also while locked); callBack, when
    // set, runs when it arrives. A press or a drag cancels it.
    void MoveTo(Platform::Vector3 position, std::function<void()> callBack = {});
    void LockObjectDragging();
    void UnlockObjectMoving();

    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void LateUpdate() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    bool Ignores(const Platform::PointerEventData& eventData) const;
    Platform::Vector3 WorldPoint(Platform::Vector2 screen) const;
    void Clamp();

    Platform::Vector2 _previousScreenPosition;
    bool _locked = false;
    Platform::Tween _intertiaTween;
    Util::FloatChangeBuffer _xChangeBuffer{30};
    Util::FloatChangeBuffer _yChangeBuffer{30};
};

}  // namespace Corvane::Lib::Cameras
