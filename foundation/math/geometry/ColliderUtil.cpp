/*
 * Tests a world point against a box collider by moving the point into the box's local space.
 */
#include "foundation/math/geometry/ColliderUtil.h"

#include "platform/engine/Transform.h"

namespace Kestrel::Engine {

bool ColliderUtil::IsInsideBounds(const Platform::BoxCollider& box, Platform::Vector3 worldPos) {
    const Platform::Vector3 local = box.transform().InverseTransformPoint(worldPos);
    const Platform::Vector3 size = box.size();
    const Platform::Vector3 center = box.center();
    for (int axis = 0; axis < 3; ++axis) {
        // Distance from the box's lower face: size 2 and centre 1 accept local values from 0 to 2.
        // Written negated, the test also rejects NaN.
        const float t = local[axis] + size[axis] / 2.0f - center[axis];
        if (!(t >= 0.0f && t <= size[axis])) return false;
    }
    return true;
}

}  // namespace Kestrel::Engine
