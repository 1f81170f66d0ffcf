/*
 * Turns pointer drags into node movement, hands the recorded steps over to a glide on release, and
 * clamps the node so that its border box keeps covering the camera's view. The glide and MoveTo
 * share one tween handle, so a press, a new drag or a lock cancels whichever is running.
 */
#include "foundation/components/cameras/BoundedDraggableObject.h"

#include <utility>

#include "foundation/components/cameras/DragInertia.h"
#include "foundation/engine/util/TransformUtil.h"
#include "foundation/math/geometry/CameraUtil.h"
#include "platform/input/EventData.h"

namespace Corvane::Lib::Cameras {

using Kestrel::Engine::TransformUtil;
using Platform::Vector3;

// The fields are listed by hand, so a new editor-set field must be added here or copies get its
// default.
BoundedDraggableObject::BoundedDraggableObject(const BoundedDraggableObject& other)
    : ComponentT(other),
      AllowXAxisDrag(other.AllowXAxisDrag),
      AllowYAxisDrag(other.AllowYAxisDrag),
      IntertiaEasing(other.IntertiaEasing),
      IntertiaFalloff(other.IntertiaFalloff),
      AverageOffsetMeasureTime(other.AverageOffsetMeasureTime),
      InertiaFactor(other.InertiaFactor),
      ObjectBorderBounds(other.ObjectBorderBounds),
      ConstraintCamera(other.ConstraintCamera) {}

bool BoundedDraggableObject::Ignores(const Platform::PointerEventData& eventData) const {
    return !ConstraintCamera || eventData.pointerId > 0 || _locked;
}

// Uses ConstraintCamera unchecked; callers must have passed Ignores first.
Vector3 BoundedDraggableObject::WorldPoint(Platform::Vector2 screen) const {
    return ConstraintCamera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
}

void BoundedDraggableObject::OnBeginDrag(Platform::PointerEventData& eventData) {
    if (Ignores(eventData)) return;
    RestartMeasure(_intertiaTween, _xChangeBuffer, _yChangeBuffer);
    // Starting from the press position makes the first drag step include the travel made before
    // the drag was recognised.
    _previousScreenPosition = eventData.pressPosition;
    Clamp();
    BeginDrag.Invoke(eventData);
}

void BoundedDraggableObject::OnDrag(Platform::PointerEventData& eventData) {
    if (Ignores(eventData)) return;
    // Both points go through the camera as it stands now, so camera movement between two events
    // adds nothing to the displacement.
    const Vector3 displacement = WorldPoint(eventData.position) - WorldPoint(_previousScreenPosition);
    _previousScreenPosition = eventData.position;
    Platform::Transform& t = transform();
    t.SetPosition(t.position() + RecordDragStep(displacement, AllowXAxisDrag, AllowYAxisDrag, _xChangeBuffer, _yChangeBuffer));
    // Clamping comes before the event, so listeners see the corrected position.
    Clamp();
    Drag.Invoke(eventData);
}

void BoundedDraggableObject::OnEndDrag(Platform::PointerEventData& eventData) {
    if (Ignores(eventData)) return;
    _intertiaTween = StartInertia(transform(), _xChangeBuffer, _yChangeBuffer, AverageOffsetMeasureTime, InertiaFactor,
                                  IntertiaFalloff, IntertiaEasing);
    Clamp();
    EndDrag.Invoke(eventData);
}

void BoundedDraggableObject::OnPointerDown(Platform::PointerEventData&) {
    KillTween(_intertiaTween);
    if (OnPointerDownHandler) OnPointerDownHandler();
}

void BoundedDraggableObject::MoveTo(Vector3 position, std::function<void()> callBack) {
    KillTween(_intertiaTween);
    _intertiaTween = Platform::Tweens::Move(transform(), position, IntertiaFalloff).SetEase(IntertiaEasing);
    if (callBack) _intertiaTween.OnComplete(std::move(callBack));
}

void BoundedDraggableObject::LockObjectDragging() {
    _locked = true;
    KillTween(_intertiaTween);
}

void BoundedDraggableObject::UnlockObjectMoving() { _locked = false; }

void BoundedDraggableObject::LateUpdate() { Clamp(); }

// The edges are read once, so later checks do not see earlier corrections. With a view from -5 to
// 5, a border centred on the node with extent 8 and the node at x = 4, the left edge is at -4,
// right of -5, so x becomes -5 - 0 + 8 = 3.
void BoundedDraggableObject::Clamp() {
    const Platform::Camera* camera = ConstraintCamera.Get();
    if (camera == nullptr || _locked) return;
    const Platform::Bounds view = Kestrel::Engine::CameraUtil::GetOrthographicBounds(camera);
    const Platform::Bounds& border = ObjectBorderBounds;
    const Vector3 position = transform().position();
    const Vector3 objectMin = position + border.center - border.extents;
    const Vector3 objectMax = position + border.center + border.extents;
    const Platform::Ref<Platform::Transform> t(transform());
    if (objectMin.x > view.min().x) TransformUtil::SetX(t, view.min().x - border.center.x + border.extents.x);
    if (objectMin.y > view.min().y) TransformUtil::SetY(t, view.min().y - border.center.y + border.extents.y);
    if (objectMax.x < view.max().x) TransformUtil::SetX(t, view.max().x - border.center.x - border.extents.x);
    if (objectMax.y < view.max().y) TransformUtil::SetY(t, view.max().y - border.center.y - border.extents.y);
}

void BoundedDraggableObject::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(ConstraintCamera);
}

}  // namespace Corvane::Lib::Cameras
