#pragma once
// Physics2DRaycaster: the raycaster of the camera on its node for scene objects with 2D
// colliders. The camera's ray through the pointer is cast in 2D (from its origin's x and y along
// its direction's x and y, as far as the far clip plane is from the near one; a camera looking
// along z casts a point), against the layers of eventMask that the camera draws. Each collider
// hit is reported, in the order of the cast, for its node: distance the difference in z between
// camera and node, sorting layer and order 0, the hit point and normal in world space. Classes
// that rank by what is drawn there override Raycast.

#include "platform/engine/Camera.h"
#include "platform/input/Raycaster.h"
#include "platform/runtime/Members.h"

namespace Platform {

class Physics2DRaycaster : public ComponentT<Physics2DRaycaster, Raycaster> {
    PLATFORM_CLASS(Physics2DRaycaster, "Platform", PLATFORM_FIELD(eventMask))

public:
    static constexpr int kAllLayers = -1;

    // The layers that take pointer rays, one bit per layer.
    int eventMask = kAllLayers;

    // eventMask limited to the camera's culling mask (eventMask without a camera).
    int finalEventMask() const;

    // The camera on this node (null when it has none).
    Camera* eventCamera() const override;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace Platform
