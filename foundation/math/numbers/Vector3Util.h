#pragma once
// Float 3D vector helpers: component edits, the ground-plane direction of a side, distance to a
// line, rotation about a pivot and the "x|y|z" data text.

#include <string_view>

#include "foundation/math/numbers/Side.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Kestrel {

struct Vector3Util {
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;

    Vector3Util() = delete;

    static constexpr float Minimum = 1e-5f;

    static constexpr Vector3 SetX(Vector3 vec, float value) noexcept { return {value, vec.y, vec.z}; }
    static constexpr Vector3 SetY(Vector3 vec, float value) noexcept { return {vec.x, value, vec.z}; }
    static constexpr Vector3 SetZ(Vector3 vec, float value) noexcept { return {vec.x, vec.y, value}; }
    static constexpr Vector3 SetXY(Vector3 vec, Vector2 xy) noexcept { return {xy.x, xy.y, vec.z}; }
    static constexpr Vector3 AddX(Vector3 vec, float value) noexcept { return {vec.x + value, vec.y, vec.z}; }
    static constexpr Vector3 AddY(Vector3 vec, float value) noexcept { return {vec.x, vec.y + value, vec.z}; }
    static constexpr Vector3 AddZ(Vector3 vec, float value) noexcept { return {vec.x, vec.y, vec.z + value}; }
    static constexpr Vector2 XY(Vector3 vec) noexcept { return {vec.x, vec.y}; }
    static constexpr Vector2 XZ(Vector3 vec) noexcept { return {vec.x, vec.z}; }

    // On the ground plane, Top being +z; None and unknown sides give zero.
    static constexpr Vector3 VectorFromSide(Side side) noexcept {
        switch (side) {
            case Side::Top: return {0.0f, 0.0f, 1.0f};
            case Side::Right: return {1.0f, 0.0f, 0.0f};
            case Side::Bottom: return {0.0f, 0.0f, -1.0f};
            case Side::Left: return {-1.0f, 0.0f, 0.0f};
            default: return Vector3::zero;
        }
    }

    static constexpr bool IsLessThanEpsilon(Vector3 point, float epsilon) noexcept {
        return -epsilon < point.x && point.x < epsilon && -epsilon < point.y && point.y < epsilon &&
               -epsilon < point.z && point.z < epsilon;
    }
    static constexpr bool IsNan(Vector3 vector) noexcept {
        return vector.x != vector.x || vector.y != vector.y || vector.z != vector.z;
    }

    // Distance from point to the infinite line through pointA and pointB.
    static float DistanceToLine(Vector3 point, Vector3 pointA, Vector3 pointB) noexcept {
        const Vector3 direction = (pointB - pointA).normalized();
        return Vector3::Cross(direction, point - pointA).magnitude();
    }
    static constexpr Vector3 RotateAroundPoint(Vector3 point, Vector3 pivot, Platform::Quaternion angle) noexcept {
        return angle * (point - pivot) + pivot;
    }

    // "x|y|z" in the invariant culture (data text must read alike on every device); empty parts
    // are skipped, parts after the third ignored. FormatException for fewer than three parts or
    // a part that is not a number, OverflowException for one beyond the float range.
    static Vector3 ReadFromString(std::string_view text);

    // The x-y overlap test of two boxes (touching counts); z is not compared.
    static constexpr bool Test(Vector3 aabbMinA, Vector3 aabbMaxA, Vector3 aabbMinB, Vector3 aabbMaxB) noexcept {
        return !(aabbMaxB.x < aabbMinA.x || aabbMaxA.x < aabbMinB.x || aabbMaxB.y < aabbMinA.y ||
                 aabbMaxA.y < aabbMinB.y);
    }

    // Each component from the engine random in [-1, 1] (x drawn first, then y, then z).
    static Vector3 One() { return One(1.0f); }
    static Vector3 One(float range);
};

}  // namespace Kestrel
