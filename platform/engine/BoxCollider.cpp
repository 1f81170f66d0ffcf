/*
 * Validates the box's size and derives its world bounds from the node's current matrix on each
 * call.
 */
#include "platform/engine/BoxCollider.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/WorldBounds.h"

namespace Platform {

void BoxCollider::SetSize(Vector3 size) {
    // Infinity passes the first test and needs isfinite. The checks come before the assignment, so
    // a throw keeps the old size.
    for (float side : {size.x, size.y, size.z})
        if (!(side >= 0.0f) || !std::isfinite(side))
            throw ArgumentOutOfRangeException("BoxCollider.size must be finite and not negative");
    size_ = size;
}

Bounds BoxCollider::bounds() const {
    return Detail::TransformBounds(Bounds(center_, size_), transform().localToWorldMatrix());
}

}  // namespace Platform
