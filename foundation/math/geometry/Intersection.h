#pragma once
// Intersections in the plane: a ray leaving a circle, point-to-segment distance, lines and
// segments, and two circles.

#include <cstdint>

#include "foundation/math/numbers/Scalar2.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

struct Intersection {
    using Vector2 = Platform::Vector2;

    Intersection() = delete;

    enum class CircleResult : std::int32_t {
        No = 0,         // apart
        ContainsA = 1,  // A lies inside B
        ContainsB = 2,  // B lies inside A
        Coincide = 3,   // same centre and radius
        Yes = 4,        // two intersection points (one twice when they touch)
    };

    // Where a ray starting inside the circle leaves it; rayDirection is a unit vector. A start
    // outside the circle gives NaN.
    static Vector2 RayInnerCircle(Vector2 rayStart, Vector2 rayDirection, Vector2 center, float radius) noexcept;
    // Distance from pt to the segment p1-p2, and the closest point of the segment.
    static float FindDistanceToSegment(Vector2 pt, Vector2 p1, Vector2 p2, Vector2& closest) noexcept;
    static bool PointInLine(Vector2 pt, Vector2 p1, Vector2 p2, float lineWidth) noexcept {
        Vector2 closest;
        return FindDistanceToSegment(pt, p1, p2, closest) <= lineWidth * 0.5f;
    }
    // The crossing of the two infinite lines, in fixed point; Platform::Exception "Lines are
    // parallel" for parallel or coincident lines.
    static Scalar2 LineIntersectionPoint(const Scalar2& startA, const Scalar2& endA, const Scalar2& startB,
                                         const Scalar2& endB);
    // Whether the segments p1-p2 and p3-p4 meet, end points included; parallel ones never do.
    static bool FasterLineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) noexcept;

    // The angles (radians, from each centre) of the two intersection points; NaN unless Yes.
    static CircleResult CircleCircle(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB,
                                     float& angleIntersection1CircleA, float& angleIntersection2CircleA,
                                     float& angleIntersection1CircleB, float& angleIntersection2CircleB) noexcept;
    // The two intersection points; (NaN, NaN) unless Yes.
    static CircleResult CircleCircle(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB,
                                     Vector2& intersection1, Vector2& intersection2) noexcept;
};

PLATFORM_ENUM(Intersection::CircleResult, "Kestrel.Engine", No, ContainsA, ContainsB, Coincide, Yes)

}  // namespace Kestrel::Engine
