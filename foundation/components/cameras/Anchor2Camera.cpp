/*
 * Works out the chosen corner of an orthographic camera's view and writes it, plus the offset, to
 * the node's position on the constrained axes.
 */
#include "foundation/components/cameras/Anchor2Camera.h"

#include "foundation/math/geometry/CameraUtil.h"

namespace Corvane::Lib::Cameras {

void Anchor2Camera::InvokeUpdate() {
    const Platform::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const Platform::Bounds view = Kestrel::Engine::CameraUtil::GetOrthographicBounds(camera);
    const float cornerX = _left ? view.min().x : view.max().x;
    const float cornerY = _top ? view.max().y : view.min().y;
    Platform::Transform& t = transform();
    const Platform::Vector3 position = t.position();
    // With a view from -5 to 5 in x, _left false and an x offset of -1, the node lands at x = 4.
    t.SetPosition(Platform::Vector3(_constraintHorizontal ? cornerX + _offset.x : position.x,
                                    _constraintVertical ? cornerY + _offset.y : position.y, position.z));
}

void Anchor2Camera::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_camera);
}

}  // namespace Corvane::Lib::Cameras
