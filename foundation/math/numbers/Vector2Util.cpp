/*
 * Implements the 2D angle, distance, shape and segment-walk helpers that are not inline. The shape
 * tests all rest on Classify: the results for the edges are ORed into one set, and a set holding
 * both Left and Right means the point is outside. Nothing is kept between calls.
 */
#include "foundation/math/numbers/Vector2Util.h"

#include <cmath>

#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

namespace {
constexpr float TwoPi = Platform::FloatMath::PI * 2.0f;

constexpr bool Has(LineSides set, LineSides side) noexcept { return (set & side) == side; }
constexpr bool HasLeftAndRight(LineSides set) noexcept { return Has(set, LineSides::Left) && Has(set, LineSides::Right); }
}  // namespace

float Vector2Util::DistancePointToLine(Vector2 p, Vector2 a, Vector2 b) noexcept {
    // The cross product in double: nearly collinear points lose the distance in float.
    const double cross = static_cast<double>(b.x - a.x) * static_cast<double>(a.y - p.y) -
                         static_cast<double>(a.x - p.x) * static_cast<double>(b.y - a.y);
    // The cross product is the parallelogram's area; dividing by its base |b - a| leaves the
    // height, which is the distance.
    return static_cast<float>(std::fabs(cross) / static_cast<double>((b - a).magnitude()));
}

float Vector2Util::Angle(Vector2 vecNormalized) noexcept {
    const float angle = FloatMath::Acos(vecNormalized.x);
    // Acos covers only [0, pi], so the lower half plane is mirrored: (0, -1) gives pi/2, then
    // 3pi/2.
    return vecNormalized.y < 0.0f ? TwoPi - angle : angle;
}

float Vector2Util::SignedAngle(Vector2 from, Vector2 to) noexcept {
    // The dot product is a cosine only for unit vectors; the clamp keeps rounding such as
    // 1.0000001 from making Acos return NaN.
    float angle = FloatMath::Acos(FloatMath::Clamp(Dot(from, to), -1.0f, 1.0f));
    // A positive cross product means a counter-clockwise turn: from (1, 0) to (0, 1), pi/2 becomes
    // 3pi/2 and then -pi/2.
    if (from.x * to.y - from.y * to.x > 0.0f) {
        angle = TwoPi - angle;
        if (angle > FloatMath::PI) angle -= TwoPi;
    }
    return angle;
}

LineSides Vector2Util::Classify(Vector2 p, Vector2 p0, Vector2 p1) noexcept {
    const Vector2 a = p1 - p0;
    const Vector2 b = p - p0;
    const float s = a.x * b.y - b.x * a.y;
    if (s > 0.0f) return LineSides::Left;
    if (s < 0.0f) return LineSides::Right;
    // From here p is on the line, and the order matters: Behind and Beyond must be ruled out
    // before the remaining cases can mean the segment itself.
    if (a.x * b.x < 0.0f || a.y * b.y < 0.0f) return LineSides::Behind;
    if (a.sqrMagnitude() < b.sqrMagnitude()) return LineSides::Beyond;
    if (p == p0) return LineSides::Origin;
    if (p == p1) return LineSides::Destination;
    return LineSides::Between;
}

bool Vector2Util::PointInTriangle(Vector2 point, Vector2 a, Vector2 b, Vector2 c) noexcept {
    const LineSides sides = Classify(point, a, b) | Classify(point, b, c) | Classify(point, c, a);
    // An inside point sees every edge from the same side, whichever the winding; collinear results
    // add neither Left nor Right.
    return !HasLeftAndRight(sides);
}

bool Vector2Util::PointInPoly(Vector2 point, std::span<const Vector2> polyPoints) noexcept {
    // Four points give the triangles (0, 1, 2) and (0, 2, 3).
    for (std::size_t i = 2; i < polyPoints.size(); ++i)
        if (PointInTriangle(point, polyPoints[0], polyPoints[i - 1], polyPoints[i])) return true;
    return false;
}

bool Vector2Util::PointInQuad(Vector2 point, const Quad& rectangle) noexcept {
    SideFlags unused;
    return PointInQuad(point, rectangle, unused);
}

bool Vector2Util::PointInQuad(Vector2 point, const Quad& rectangle, SideFlags& outSide) noexcept {
    // Cleared first, so a point inside reports None.
    outSide = SideFlags::None;
    const LineSides left = Classify(point, rectangle.LeftBottom, rectangle.LeftTop);
    const LineSides top = Classify(point, rectangle.LeftTop, rectangle.RightTop);
    const LineSides right = Classify(point, rectangle.RightTop, rectangle.RightBottom);
    const LineSides bottom = Classify(point, rectangle.RightBottom, rectangle.LeftBottom);
    if (!HasLeftAndRight(left | top | right | bottom)) return true;
    const bool allRight = left == LineSides::Right && top == LineSides::Right && right == LineSides::Right &&
                          bottom == LineSides::Right;
    if (!allRight) {
        // Inside is Right of each clockwise edge. For the unit square, (2, 0.5) sets Right alone,
        // while (2, 1), level with the top edge, sets Top and Right.
        if (left != LineSides::Right) outSide |= SideFlags::Left;
        if (top != LineSides::Right) outSide |= SideFlags::Top;
        if (right != LineSides::Right) outSide |= SideFlags::Right;
        if (bottom != LineSides::Right) outSide |= SideFlags::Bottom;
    }
    return false;
}

int Vector2Util::WalkSteps(Vector2 startPos, Vector2 endPos, float stepSize, Vector2& step) {
    // A step of 0 (or NaN) would never advance along the segment.
    if (!(stepSize > 0.0f)) throw Platform::ArgumentOutOfRangeException("stepSize must be greater than 0.");
    const Vector2 delta = endPos - startPos;
    step = delta.normalized() * stepSize;
    // Truncates: length 2.5 with step 1 gives 2, so callers sample offsets 0 and 1 and treat the
    // end separately.
    return Platform::SaturatingCast<int>(delta.magnitude() / stepSize);
}

}  // namespace Kestrel
