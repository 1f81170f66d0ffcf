#pragma once
// BoundedCamera: keeps the view of the camera on its node inside CameraBounds, after every frame's
// updates and on InvokeLateUpdate(). Against the view box V as it stands, in this order: V's left
// edge left of the bounds' is moved onto it, then the bottom, then the right edge beyond the
// bounds' right, then the top; a view wider than the bounds thus ends on their right (top) edge.
// Without a camera on its node each clamp fails with ArgumentNullException ("camera").

#include "platform/engine/Bounds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"

namespace Corvane::Lib::Cameras {

class BoundedCamera : public Platform::ComponentT<BoundedCamera> {
    PLATFORM_CLASS(BoundedCamera, "Corvane.Lib.Cameras", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(CameraBounds))

public:
    Platform::Bounds CameraBounds;

    void InvokeLateUpdate();

    void Awake() override;
    void LateUpdate() override { InvokeLateUpdate(); }

private:
    Platform::Ref<Platform::Camera> _camera;
};

}  // namespace Corvane::Lib::Cameras
