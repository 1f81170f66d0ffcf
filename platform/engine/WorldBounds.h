#pragma once
// Bounds carried from local space to world space: the axis-aligned box around the eight
// transformed corners (exact for translation, enclosing under rotation and scale).

#include "platform/engine/Bounds.h"
#include "platform/engine/Matrix4x4.h"

namespace Platform::Detail {

inline Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // Centre moves as a point; the extents are the absolute sum of the scaled axes.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    const Vector3 extents{FloatMath::Abs(m.m00) * e.x + FloatMath::Abs(m.m01) * e.y + FloatMath::Abs(m.m02) * e.z,
                          FloatMath::Abs(m.m10) * e.x + FloatMath::Abs(m.m11) * e.y + FloatMath::Abs(m.m12) * e.z,
                          FloatMath::Abs(m.m20) * e.x + FloatMath::Abs(m.m21) * e.y + FloatMath::Abs(m.m22) * e.z};
    return Bounds(c, extents * 2.0f);
}

}  // namespace Platform::Detail
