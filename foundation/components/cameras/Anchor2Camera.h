#pragma once
// Anchor2Camera: pins its node to a corner of a camera's view (left or right, top or bottom) plus
// an offset in world units, after every frame's updates and on InvokeUpdate(); an axis whose
// constraint is off keeps the node's coordinate, and z is always kept. Nothing while the camera
// is missing.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"

namespace Corvane::Lib::Cameras {

class Anchor2Camera : public Platform::ComponentT<Anchor2Camera> {
    PLATFORM_CLASS(Anchor2Camera, "Corvane.Lib.Cameras", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_camera, PLATFORM_PRIVATE), PLATFORM_FIELD(_offset, PLATFORM_PRIVATE), PLATFORM_FIELD(_left, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_top, PLATFORM_PRIVATE), PLATFORM_FIELD(_constraintHorizontal, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_constraintVertical, PLATFORM_PRIVATE))

public:
    void SetAnchoredCamera(Platform::Camera* camera) { _camera = Platform::Ref<Platform::Camera>(camera); }

    // (x, y, 0); setting keeps the x and y given.
    Platform::Vector3 Offset() const noexcept { return Platform::Vector3(_offset.x, _offset.y, 0.0f); }
    void SetOffset(Platform::Vector3 offset) noexcept { _offset = Platform::Vector2(offset.x, offset.y); }
    bool Left() const noexcept { return _left; }
    void SetLeft(bool left) noexcept { _left = left; }

    void InvokeUpdate();

    void LateUpdate() override { InvokeUpdate(); }
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    Platform::Ref<Platform::Camera> _camera;
    Platform::Vector2 _offset;
    bool _left = false;
    bool _top = false;
    bool _constraintHorizontal = true;
    bool _constraintVertical = true;
};

}  // namespace Corvane::Lib::Cameras
