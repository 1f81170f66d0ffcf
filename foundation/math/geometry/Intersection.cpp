/*
 * Solves each intersection directly from its arguments and keeps no state between calls. The float
 * functions report a miss in their result, while the fixed-point line crossing throws. The circle
 * overload that returns points calls the one that returns angles and converts the angles seen from
 * circle A, so the choice of case is made in one place.
 */
#include "foundation/math/geometry/Intersection.h"

#include <limits>

#include "foundation/math/numbers/MathUtil.h"
#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/FloatMath.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {

namespace {
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Trigonometry::GetTriangleAngles for a triangle already known to close: a cosine that
// rounding pushed just past +-1 (touching circles) is the angle 0 or pi, not NaN.
void ClosedTriangleAngles(float sideAB, float sideBC, float sideCA, float& angleA, float& angleB) noexcept {
    using Platform::FloatMath;
    // By the law of cosines; the two sides meeting at the corner must not be zero. Sides AB 5, BC
    // 4 and CA 3 give (25 + 9 - 16) / 30 = 0.6 here and 0.8 for the other corner.
    angleA = FloatMath::Acos(FloatMath::Clamp((sideAB * sideAB + sideCA * sideCA - sideBC * sideBC) / (2.0f * sideAB * sideCA),
                                      -1.0f, 1.0f));
    angleB = FloatMath::Acos(FloatMath::Clamp((sideAB * sideAB + sideBC * sideBC - sideCA * sideCA) / (2.0f * sideAB * sideBC),
                                      -1.0f, 1.0f));
}
}  // namespace

Platform::Vector2 Intersection::RayInnerCircle(Vector2 rayStart, Vector2 rayDirection, Vector2 center,
                                               float radius) noexcept {
    const Vector2 rel = rayStart - center;
    const Vector2 normal(-rayDirection.y, rayDirection.x);
    // The foot of the perpendicular from the centre onto the ray's line, relative to the centre.
    const Vector2 p = Vector2Util::ProjectOnNormal(rel, normal);
    // The exit lies half a chord beyond the foot. Centre (0, 0), radius 5, start (1, 3) and
    // direction (1, 0) give p = (0, 3), sqrt(25 - 9) = 4 and the exit (4, 3).
    return center + p + rayDirection * Platform::FloatMath::Sqrt(radius * radius - p.sqrMagnitude());
}

float Intersection::FindDistanceToSegment(Vector2 pt, Vector2 p1, Vector2 p2, Vector2& closest) noexcept {
    const Vector2 d = p2 - p1;
    // A segment without length would make the division below 0 / 0.
    if (d.x == 0.0f && d.y == 0.0f) {
        closest = p1;
        return (pt - p1).magnitude();
    }
    // The foot's place along the segment, 0 at p1 and 1 at p2. For (0, 0) to (10, 0) and pt (13,
    // 4) it is 1.3, so p2 is closest, at distance 5.
    const float t = Vector2::Dot(pt - p1, d) / Vector2::Dot(d, d);
    if (t < 0.0f) closest = p1;
    else if (t > 1.0f) closest = p2;
    else closest = p1 + d * t;
    return (pt - closest).magnitude();
}

Scalar2 Intersection::LineIntersectionPoint(const Scalar2& startA, const Scalar2& endA, const Scalar2& startB,
                                            const Scalar2& endB) {
    // Each line becomes a * x + b * y = c, and Cramer's rule solves the pair. A zero delta has to
    // be caught before it becomes the divisor.
    const FInt a1 = endA.Y - startA.Y;
    const FInt b1 = startA.X - endA.X;
    const FInt c1 = a1 * startA.X + b1 * startA.Y;
    const FInt a2 = endB.Y - startB.Y;
    const FInt b2 = startB.X - endB.X;
    const FInt c2 = a2 * startB.X + b2 * startB.Y;
    const FInt delta = a1 * b2 - a2 * b1;
    if (delta == FInt::Zero) throw Platform::Exception("Lines are parallel");
    return {(b2 * c1 - b1 * c2) / delta, (a1 * c2 - a2 * c1) / delta};
}

bool Intersection::FasterLineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) noexcept {
    const Vector2 a = p2 - p1;
    const Vector2 b = p3 - p4;
    const Vector2 c = p1 - p3;
    // The crossing lies at alpha / denominator along p1-p2 and beta / denominator along p3-p4.
    // Both must be within 0 to 1; comparing with the denominator avoids dividing, but a negative
    // one turns the comparisons round, hence the two returns.
    const float denominator = a.y * b.x - a.x * b.y;
    if (denominator == 0.0f) return false;
    const float alpha = b.y * c.x - b.x * c.y;
    const float beta = a.x * c.y - a.y * c.x;
    if (denominator > 0.0f) return alpha >= 0.0f && alpha <= denominator && beta >= 0.0f && beta <= denominator;
    return alpha <= 0.0f && alpha >= denominator && beta <= 0.0f && beta >= denominator;
}

Intersection::CircleResult Intersection::CircleCircle(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB,
                                                      float& angleIntersection1CircleA, float& angleIntersection2CircleA,
                                                      float& angleIntersection1CircleB,
                                                      float& angleIntersection2CircleB) noexcept {
    angleIntersection1CircleA = angleIntersection2CircleA = angleIntersection1CircleB = angleIntersection2CircleB = NaN;
    const Vector2 delta = centerB - centerA;
    const float d = delta.magnitude();
    // Both distance tests are strict, so touching circles go on to Yes: radii 2 and 3 at distance
    // 5 give a cosine of 1, an angle of 0 and the same point twice.
    if (d > radiusA + radiusB) return CircleResult::No;
    if (d < Platform::FloatMath::Abs(radiusA - radiusB))
        return radiusA > radiusB ? CircleResult::ContainsB : CircleResult::ContainsA;
    // Unequal radii at distance 0 have already returned as containment, so after this line d is
    // not 0 and can divide delta.
    if (radiusA == radiusB && d == 0.0f) return CircleResult::Coincide;

    float angleA = 0.0f, angleB = 0.0f;
    ClosedTriangleAngles(d, radiusB, radiusA, angleA, angleB);

    const float baseA = Vector2Util::Angle(delta / d);
    angleIntersection1CircleA = baseA - angleA;
    angleIntersection2CircleA = baseA + angleA;
    if (angleIntersection1CircleA < 0.0f) angleIntersection1CircleA += MathUtil::TwoPi;

    const float baseB = Vector2Util::Angle(-delta / d);
    // Seen from B the centre line runs the other way, so intersection 1 on circle B is the point
    // that circle A calls intersection 2.
    angleIntersection1CircleB = baseB - angleB;
    angleIntersection2CircleB = baseB + angleB;
    if (angleIntersection1CircleB < 0.0f) angleIntersection1CircleB += MathUtil::TwoPi;
    return CircleResult::Yes;
}

Intersection::CircleResult Intersection::CircleCircle(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB,
                                                      Vector2& intersection1, Vector2& intersection2) noexcept {
    float a1 = 0.0f, a2 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    const CircleResult result = CircleCircle(centerA, radiusA, centerB, radiusB, a1, a2, b1, b2);
    if (result != CircleResult::Yes) {
        intersection1 = intersection2 = Vector2(NaN, NaN);
        return result;
    }
    intersection1 = centerA + Vector2Util::AngleToVectorX(a1) * radiusA;
    intersection2 = centerA + Vector2Util::AngleToVectorX(a2) * radiusA;
    return result;
}

}  // namespace Kestrel::Engine
