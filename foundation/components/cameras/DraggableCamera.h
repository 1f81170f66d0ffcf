#pragma once
// DraggableCamera: the drag and glide of BoundedDraggableObject applied to the camera on its node,
// against the finger, so the content seems to follow it; nothing clamps it. At creation it gives
// the camera a child node "DragCollider": a trigger box of the camera's full view size, at the
// far clip plane less one, with a sprite renderer without sprite on the first sorting layer at
// order -1000, so that presses on empty space hit it; the event system takes its presses and
// drags up to this component. Drag steps need the component enabled; pointer ids above 0 and a
// locked camera are ignored.

#include <functional>

#include "foundation/components/cameras/FloatChangeBuffer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Corvane::Lib::Cameras {

class DraggableCamera : public Platform::ComponentT<DraggableCamera>,
                        public virtual Platform::IDragHandler,
                        public virtual Platform::IBeginDragHandler,
                        public virtual Platform::IEndDragHandler,
                        public virtual Platform::IPointerDownHandler {
    PLATFORM_CLASS(DraggableCamera, "Corvane.Lib.Cameras", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IDragHandler, Platform::IBeginDragHandler, Platform::IEndDragHandler,
                                       Platform::IPointerDownHandler),
                   PLATFORM_FIELD(AllowXAxisDrag), PLATFORM_FIELD(AllowYAxisDrag), PLATFORM_FIELD(IntertiaEasing),
                   PLATFORM_FIELD(IntertiaFalloff), PLATFORM_FIELD(AverageOffsetMeasureTime),
                   PLATFORM_FIELD(InertiaFactor))

public:
    using PointerEvent = Platform::Event<Platform::PointerEventData&>;

    DraggableCamera() = default;
    // A copy takes the editor-set fields; it makes its own collider when it is created.
    DraggableCamera(const DraggableCamera& other);

    bool AllowXAxisDrag = true;
    bool AllowYAxisDrag = true;
    Platform::Ease IntertiaEasing = Platform::Ease::Unset;
    float IntertiaFalloff = 2.0f;
    float AverageOffsetMeasureTime = 0.3f;
    float InertiaFactor = 0.3f;
    std::function<void()> OnPointerDownHandler;
    PointerEvent BeginDrag;
    PointerEvent Drag;
    PointerEvent EndDrag;

    // The camera of the node (cached, and looked up again while missing).
    Platform::Camera* Camera();

    void LockCamera();
    void UnlockCamera();

    // Makes the drag collider; ArgumentNullException ("camera") without a camera on the node.
    void Awake() override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;

private:
    Platform::Vector3 WorldPoint(Platform::Vector2 screen);

    Platform::Vector2 _previousScreenPosition;
    Platform::Ref<Platform::Camera> _camera;
    bool _locked = false;
    Platform::Tween _intertiaTween;
    Util::FloatChangeBuffer _xChangeBuffer{30};
    Util::FloatChangeBuffer _yChangeBuffer{30};
};

}  // namespace Corvane::Lib::Cameras
