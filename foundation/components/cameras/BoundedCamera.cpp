/*
 * Pushes an orthographic camera back inside CameraBounds by comparing the edges of its view with
 * those of the bounds.
 */
#include "foundation/components/cameras/BoundedCamera.h"

#include "foundation/engine/util/TransformUtil.h"
#include "foundation/math/geometry/CameraUtil.h"
#include "platform/engine/SceneNode.h"

namespace Corvane::Lib::Cameras {

using Kestrel::Engine::TransformUtil;

void BoundedCamera::Awake() { _camera = Platform::Ref<Platform::Camera>(GetComponent<Platform::Camera>()); }

void BoundedCamera::InvokeLateUpdate() {
    const Platform::Camera* camera = _camera.Get();
    // Must stay ahead of camera->transform(), because this call is what reports a missing camera.
    // With bounds from 0 to 10 and a view from -1 to 3, x becomes 0 + 2 = 2.
    const Platform::Bounds view = Kestrel::Engine::CameraUtil::GetOrthographicBounds(camera);
    const Platform::Bounds& c = CameraBounds;
    const Platform::Ref<Platform::Transform> t(camera->transform());
    if (view.min().x < c.min().x) TransformUtil::SetX(t, c.min().x + view.extents.x);
    if (view.min().y < c.min().y) TransformUtil::SetY(t, c.min().y + view.extents.y);
    if (view.max().x > c.max().x) TransformUtil::SetX(t, c.max().x - view.extents.x);
    if (view.max().y > c.max().y) TransformUtil::SetY(t, c.max().y - view.extents.y);
}

}  // namespace Corvane::Lib::Cameras
