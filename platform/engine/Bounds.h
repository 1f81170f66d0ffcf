#pragma once
// Axis-aligned 3D box of the engine, kept as centre and extents (half the size). == compares
// centre and extents with the vectors' approximate equality.

#include <string>

#include "platform/engine/Vector3.h"

namespace Platform {

struct Bounds {
    PLATFORM_STRUCT(Bounds, "Platform", PLATFORM_FIELD(center), PLATFORM_FIELD(extents))

    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMin(Vector3 v) { SetMinMax(v, max()); }
    void SetMax(Vector3 v) { SetMinMax(min(), v); }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box to include the point or the other box.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount) {
        amount *= 0.5f;
        extents += Vector3(amount, amount, amount);
    }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    // Faces included.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching faces count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    // The point of the box closest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return {FloatMath::Clamp(p.x, lo.x, hi.x), FloatMath::Clamp(p.y, lo.y, hi.y), FloatMath::Clamp(p.z, lo.z, hi.z)};
    }
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    constexpr bool Equals(const Bounds& o) const { return center.Equals(o.center) && extents.Equals(o.extents); }
    std::int32_t GetHashCode() const { return center.GetHashCode() ^ ShiftLeft(extents.GetHashCode(), 2); }
    // "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)".
    std::string ToString() const { return "Center: " + center.ToString() + ", Extents: " + extents.ToString(); }
};

}  // namespace Platform
