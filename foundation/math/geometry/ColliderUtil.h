#pragma once
// Collider tests in world space.

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Vector3.h"

namespace Kestrel::Engine {

struct ColliderUtil {
    ColliderUtil() = delete;

    // Whether the world point lies in the box (faces included), in the box's local space.
    static bool IsInsideBounds(const Platform::BoxCollider& box, Platform::Vector3 worldPos);
};

}  // namespace Kestrel::Engine
