/*
 * Pans the camera with the pointer and lets it glide on after the release. A press stops a running
 * glide, the begin handler starts a new measure, each drag step moves the transform and records
 * its displacement, and the end handler makes a tween from those records. The last screen position
 * links one step to the next.
 */
#include "foundation/components/cameras/DraggableCamera.h"

#include "foundation/components/cameras/DragInertia.h"
#include "foundation/math/geometry/CameraUtil.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/input/EventData.h"

namespace Corvane::Lib::Cameras {

using Platform::Vector3;

// The lock, the glide, the buffers, the cached camera, the press handler and the event listeners
// are not taken over: a copy starts with their defaults.
DraggableCamera::DraggableCamera(const DraggableCamera& other)
    : ComponentT(other),
      AllowXAxisDrag(other.AllowXAxisDrag),
      AllowYAxisDrag(other.AllowYAxisDrag),
      IntertiaEasing(other.IntertiaEasing),
      IntertiaFalloff(other.IntertiaFalloff),
      AverageOffsetMeasureTime(other.AverageOffsetMeasureTime),
      InertiaFactor(other.InertiaFactor) {}

Platform::Camera* DraggableCamera::Camera() {
    if (!_camera) _camera = Platform::Ref<Platform::Camera>(GetComponent<Platform::Camera>());
    return _camera.Get();
}

void DraggableCamera::Awake() {
    _camera = Platform::Ref<Platform::Camera>(GetComponent<Platform::Camera>());
    Platform::Camera* camera = _camera.Get();
    // Without a camera this throws, before the child node exists and before the camera is
    // dereferenced below.
    const Platform::Vector2 size = Kestrel::Engine::CameraUtil::GetOrthographicSize(camera);
    Platform::SceneNode& node = Platform::SceneNode::Create("DragCollider");
    node.transform().SetParent(&transform(), false);
    node.transform().SetLocalPosition(Vector3(0.0f, 0.0f, camera->farClipPlane() - 1.0f));
    Platform::BoxCollider2D& collider = node.AddComponent<Platform::BoxCollider2D>();
    collider.SetIsTrigger(true);
    collider.SetSize(size);
    Platform::SpriteRenderer& renderer = node.AddComponent<Platform::SpriteRenderer>();
    renderer.SetSortingLayerID(Platform::SortingLayer::layers().front().id);
    renderer.SetSortingOrder(-1000);
}

Vector3 DraggableCamera::WorldPoint(Platform::Vector2 screen) {
    Platform::Camera* camera = Camera();
    Platform::ThrowIfNull(camera, "camera");
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
}

void DraggableCamera::OnDrag(Platform::PointerEventData& eventData) {
    if (!isActiveAndEnabled() || eventData.pointerId > 0 || _locked) return;
    // The camera moves against the finger.
    const Vector3 displacement = WorldPoint(_previousScreenPosition) - WorldPoint(eventData.position);
    // Kept in screen space, because the world point under a resting finger changes as the camera
    // moves. Both points above are taken with the camera still at its old place: a finger going 1
    // unit right gives -1, and the next unit gives -1 again, so the camera ends at -2.
    _previousScreenPosition = eventData.position;
    Platform::Transform& t = transform();
    t.SetPosition(t.position() + RecordDragStep(displacement, AllowXAxisDrag, AllowYAxisDrag, _xChangeBuffer, _yChangeBuffer));
    // Listeners run after the move and see the new camera position.
    Drag.Invoke(eventData);
}

void DraggableCamera::OnBeginDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _locked) return;
    RestartMeasure(_intertiaTween, _xChangeBuffer, _yChangeBuffer);
    // Starting at the press position, the first step also covers what the pointer travelled before
    // the drag was recognised.
    _previousScreenPosition = eventData.pressPosition;
    BeginDrag.Invoke(eventData);
}

void DraggableCamera::OnEndDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _locked) return;
    // With the default window and factor, both 0.3, the glide adds about the distance dragged in
    // the last 0.3 seconds, spread over 2 seconds.
    _intertiaTween = StartInertia(transform(), _xChangeBuffer, _yChangeBuffer, AverageOffsetMeasureTime, InertiaFactor,
                                  IntertiaFalloff, IntertiaEasing);
    EndDrag.Invoke(eventData);
}

void DraggableCamera::OnPointerDown(Platform::PointerEventData&) {
    // Neither the lock nor the pointer id is tested here, so each press stops the glide and
    // reaches the handler.
    KillTween(_intertiaTween);
    if (OnPointerDownHandler) OnPointerDownHandler();
}

void DraggableCamera::LockCamera() {
    _locked = true;
    // The tween moves the transform without looking at the lock, so it has to be killed for the
    // camera to stand still.
    KillTween(_intertiaTween);
}

void DraggableCamera::UnlockCamera() { _locked = false; }

}  // namespace Corvane::Lib::Cameras
