#pragma once
// Float 2D vector helpers: component edits, projections and angles, axis-aligned rectangles
// given by their min and max corners (edges included in every test), segment walks and the
// line classification behind the triangle, polygon and quad tests. Angles are radians, counted
// counter-clockwise with y up, unless a name says degrees.

#include <concepts>
#include <span>

#include "foundation/math/numbers/LineSides.h"
#include "foundation/math/numbers/Quad.h"
#include "foundation/math/numbers/Side.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {

struct Vector2Util {
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;
    using FloatMath = Platform::FloatMath;

    Vector2Util() = delete;

    static constexpr float Minimum = 1e-5f;

    // ---- Components and arithmetic ----

    static constexpr Vector2 SetX(Vector2 vec, float x) noexcept { return {x, vec.y}; }
    static constexpr Vector2 SetY(Vector2 vec, float y) noexcept { return {vec.x, y}; }
    static constexpr Vector2 AddX(Vector2 vec, float x) noexcept { return {vec.x + x, vec.y}; }
    static constexpr Vector2 AddY(Vector2 vec, float y) noexcept { return {vec.x, vec.y + y}; }
    static constexpr Vector2 MultiplyX(Vector2 vec, float x) noexcept { return {vec.x * x, vec.y}; }
    static constexpr Vector2 Add(Vector2 vec, float value) noexcept { return {vec.x + value, vec.y + value}; }
    static constexpr float Dot(Vector2 a, Vector2 b) noexcept { return a.x * b.x + a.y * b.y; }

    static constexpr bool IsZero(Vector2 point) noexcept { return point.x == 0.0f && point.y == 0.0f; }
    static constexpr bool IsAlmostZero(Vector2 vector2) noexcept {
        return FloatMath::Approximately(vector2.x, 0.0f) && FloatMath::Approximately(vector2.y, 0.0f);
    }
    static constexpr bool IsLessThanEpsilon(Vector2 point, float epsilon) noexcept {
        return -epsilon < point.x && point.x < epsilon && -epsilon < point.y && point.y < epsilon;
    }
    static constexpr bool IsXBigger(Vector2 vector) noexcept { return FloatMath::Abs(vector.x) > FloatMath::Abs(vector.y); }
    static constexpr bool IsNan(Vector2 vector) noexcept { return vector.x != vector.x || vector.y != vector.y; }
    static constexpr bool IsIninity(Vector2 vector) noexcept {
        return FloatMath::Abs(vector.x) == FloatMath::Infinity || FloatMath::Abs(vector.y) == FloatMath::Infinity;
    }
    static constexpr bool IsInViewport(Vector2 vector) noexcept {
        return vector.x >= 0.0f && vector.x <= 1.0f && vector.y >= 0.0f && vector.y <= 1.0f;
    }

    // The side of the dominant axis; a tie goes to the y axis.
    static constexpr Side DirectionMax(Vector2 vector) noexcept {
        if (IsXBigger(vector)) return vector.x > 0.0f ? Side::Right : Side::Left;
        return vector.y > 0.0f ? Side::Top : Side::Bottom;
    }
    // Compares the signed components, not their magnitudes: (-5, 1) gives (0, 1).
    static constexpr Vector2 RoundToAxisAligned(Vector2 vec) noexcept {
        if (vec.x > vec.y) return {FloatMath::Sign(vec.x), 0.0f};
        return {0.0f, FloatMath::Sign(vec.y)};
    }

    static constexpr Vector3 ToVector3XY(Vector2 vector) noexcept { return {vector.x, vector.y, 0.0f}; }
    static constexpr Vector3 ToVector3XZ(Vector2 vector) noexcept { return {vector.x, 0.0f, vector.y}; }
    static constexpr Vector3 ToVector3XZ(Vector2 vector, float y) noexcept { return {vector.x, y, vector.y}; }

    static constexpr Vector3 HalfExtents(Vector3 min, Vector3 max) noexcept {
        return {(max.x - min.x) / 2.0f, (max.y - min.y) / 2.0f, 0.0f};
    }
    static constexpr Vector3 HalfExtents(Vector3 min, Vector3 max, float margin) noexcept {
        return {(max.x - min.x) / 2.0f + margin, (max.y - min.y) / 2.0f + margin, 0.0f};
    }
    // Leaves result.z as it was.
    static constexpr void HalfExtents(Vector3 min, Vector3 max, Vector3& result) noexcept {
        result.x = (max.x - min.x) / 2.0f;
        result.y = (max.y - min.y) / 2.0f;
    }

    // ---- Distances, projections and angles ----

    static float Distance(Vector2 vecA, Vector2 vecB) noexcept { return (vecA - vecB).magnitude(); }
    static constexpr float DistanceSquare(Vector2 vecA, Vector2 vecB) noexcept { return (vecA - vecB).sqrMagnitude(); }
    static constexpr float DistanceSquareAndDelta(Vector2 vecA, Vector2 vecB, Vector2& delta) noexcept {
        delta = vecA - vecB;
        return delta.sqrMagnitude();
    }
    // Equal points give non-finite components.
    static void DirectionNormalized(Vector2 vecA, Vector2 vecB, Vector2& result) noexcept {
        const Vector2 delta = vecA - vecB;
        result = delta / delta.magnitude();
    }

    // u projected onto v; zero when v is (next to) the zero vector.
    static constexpr Vector2 Project(Vector2 u, Vector2 v) noexcept {
        const float vv = Dot(v, v);
        if (vv < FloatMath::Epsilon) return Vector2::zero;
        return v * (Dot(u, v) / vv);
    }
    // For a unit normal, the projection of vector onto it.
    static constexpr Vector2 ProjectOnNormal(Vector2 vector, Vector2 normal) noexcept {
        return normal * Dot(normal, vector);
    }
    static constexpr float ProjectionLengthSquare(Vector2 vector, Vector2 normal) noexcept {
        return ProjectOnNormal(vector, normal).sqrMagnitude();
    }
    // Distance from p to the infinite line through a and b; a == b divides by zero.
    static float DistancePointToLine(Vector2 p, Vector2 a, Vector2 b) noexcept;

    // Angle of a unit vector counter-clockwise from +x, in [0, 2pi]; x is not clamped.
    static float Angle(Vector2 vecNormalized) noexcept;
    static float VectorAngle(Vector2 vec) noexcept { return Angle(vec.normalized()); }
    static Vector2 FromAngle(float angle) noexcept { return AngleToVectorX(angle).normalized(); }
    static Vector2 AngleToVectorX(float newAngle) noexcept { return {FloatMath::Cos(newAngle), FloatMath::Sin(newAngle)}; }
    static Vector2 AngleToVectorY(float newAngle) noexcept { return {FloatMath::Sin(newAngle), FloatMath::Cos(newAngle)}; }
    // Radians in (-pi, pi]: negative when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to) noexcept;
    // Degrees: positive for a clockwise turn and for collinear vectors.
    static float SignedAngleDeg(Vector2 from, Vector2 to) noexcept {
        return Vector2::Angle(from, to) * FloatMath::Sign(from.y * to.x - from.x * to.y);
    }
    // Counter-clockwise.
    static Vector2 Rotate(Vector2 vec, float angleRad) noexcept {
        const float cos = FloatMath::Cos(angleRad), sin = FloatMath::Sin(angleRad);
        return {cos * vec.x - sin * vec.y, sin * vec.x + cos * vec.y};
    }

    // ---- Rectangles ----

    static constexpr Vector2 Center(Vector2 min, Vector2 max) noexcept { return (min + max) * 0.5f; }
    // The area.
    static constexpr float Size(Vector2 aabbMin, Vector2 aabbMax) noexcept {
        return (aabbMax.x - aabbMin.x) * (aabbMax.y - aabbMin.y);
    }

    static constexpr bool AABRContains(Vector2 aabbMin, Vector2 aabbMax, Vector2 point) noexcept {
        return aabbMin.x <= point.x && point.x <= aabbMax.x && aabbMin.y <= point.y && point.y <= aabbMax.y;
    }
    // Rectangle B lies inside the first one.
    static constexpr bool AABRContains(Vector2 aabbMin, Vector2 aabbMax, Vector2 aabbMinB, Vector2 aabbMaxB) noexcept {
        return aabbMin.x <= aabbMinB.x && aabbMaxB.x <= aabbMax.x && aabbMin.y <= aabbMinB.y && aabbMaxB.y <= aabbMax.y;
    }
    static constexpr bool AABRTest(Vector2 point, Vector2 aabbMinA, Vector2 aabbMaxA) noexcept {
        return AABRContains(aabbMinA, aabbMaxA, point);
    }
    // Overlapping or touching.
    static constexpr bool AABRTest(Vector2 aabbMinA, Vector2 aabbMaxA, Vector2 aabbMinB, Vector2 aabbMaxB) noexcept {
        return !(aabbMaxB.x < aabbMinA.x || aabbMaxA.x < aabbMinB.x || aabbMaxB.y < aabbMinA.y ||
                 aabbMaxA.y < aabbMinB.y);
    }
    // Rectangle A lies inside rectangle B.
    static constexpr bool AABRIsInsideAabr(Vector2 aabrMinA, Vector2 aabrMaxA, Vector2 aabrMinB,
                                           Vector2 aabrMaxB) noexcept {
        return AABRContains(aabrMinB, aabrMaxB, aabrMinA, aabrMaxA);
    }
    static constexpr void AABRExpand(Vector2& aabbMin, Vector2& aabbMax, float value) noexcept {
        aabbMin = {aabbMin.x - value, aabbMin.y - value};
        aabbMax = {aabbMax.x + value, aabbMax.y + value};
    }
    static constexpr void AABRExpand(Vector2& aabbMin, Vector2& aabbMax, Vector2 expansionMin,
                                     Vector2 expansionMax) noexcept {
        aabbMin += expansionMin;
        aabbMax += expansionMax;
    }
    // Per axis: a positive component grows the max corner, any other moves the min corner.
    static constexpr void SignedExpand(Vector2& aabbMin, Vector2& aabbMax, Vector2 e) noexcept {
        if (e.x > 0.0f) aabbMax.x += e.x;
        else aabbMin.x += e.x;
        if (e.y > 0.0f) aabbMax.y += e.y;
        else aabbMin.y += e.y;
    }
    static constexpr void AABRMerge(Vector2 aabbMinA, Vector2 aabbMaxA, Vector2 aabbMinB, Vector2 aabbMaxB,
                                    Vector2& resultMin, Vector2& resultMax) noexcept {
        resultMin = Vector2::Min(aabbMinA, aabbMinB);
        resultMax = Vector2::Max(aabbMaxA, aabbMaxB);
    }
    // Grows A to hold B.
    static constexpr void AABRMerge(Vector2& baseMinA, Vector2& baseMaxA, Vector2 aabbMinB, Vector2 aabbMaxB) noexcept {
        baseMinA = Vector2::Min(baseMinA, aabbMinB);
        baseMaxA = Vector2::Max(baseMaxA, aabbMaxB);
    }
    // Twice the Manhattan distance between the centres.
    static constexpr float AABRProximity(Vector2 aabbMinA, Vector2 aabbMaxA, Vector2 aabbMinB, Vector2 aabbMax) noexcept {
        return FloatMath::Abs((aabbMinA.x + aabbMaxA.x) - (aabbMinB.x + aabbMax.x)) +
               FloatMath::Abs((aabbMinA.y + aabbMaxA.y) - (aabbMinB.y + aabbMax.y));
    }
    static constexpr void Swap(Vector2& aabbMinA, Vector2& aabbMaxA, Vector2& aabbMinB, Vector2& aabbMaxB) noexcept {
        const Vector2 minA = aabbMinA, maxA = aabbMaxA;
        aabbMinA = aabbMinB;
        aabbMaxA = aabbMaxB;
        aabbMinB = minA;
        aabbMaxB = maxA;
    }

    // ---- Classification and shape tests ----

    // Where p lies relative to the directed line p0 -> p1.
    static LineSides Classify(Vector2 p, Vector2 p0, Vector2 p1) noexcept;
    // Edges and corners are inside, for either winding.
    static bool PointInTriangle(Vector2 point, Vector2 a, Vector2 b, Vector2 c) noexcept;
    // Fan test from the first point: exact for convex polygons; fewer than 3 points give false.
    static bool PointInPoly(Vector2 point, std::span<const Vector2> polyPoints) noexcept;
    static bool PointInQuad(Vector2 point, const Quad& rectangle) noexcept;
    // Outside, outSide names the edges of a clockwise quad that the point lies beyond.
    static bool PointInQuad(Vector2 point, const Quad& rectangle, SideFlags& outSide) noexcept;

    // ---- Segment walks (stepSize must be > 0) ----

    // The first sample from start (every stepSize) that passes; else end if it passes, else start.
    template <std::predicate<Vector2> Predicate>
    static Vector2 GetFirstPoint(Vector2 startPos, Vector2 endPos, Predicate&& predicate, float stepSize) {
        Vector2 step;
        const int count = WalkSteps(startPos, endPos, stepSize, step);
        for (int i = 0; i < count; ++i) {
            const Vector2 q = startPos + step * static_cast<float>(i);
            if (predicate(q)) return q;
        }
        return predicate(endPos) ? endPos : startPos;
    }
    // The last sample of the passing run from start: start itself when it fails, end when all pass.
    template <std::predicate<Vector2> Predicate>
    static Vector2 GetLastPoint(Vector2 startPos, Vector2 endPos, Predicate&& predicate, float stepSize) {
        Vector2 step;
        const int count = WalkSteps(startPos, endPos, stepSize, step);
        if (count < 1) return endPos;
        Vector2 last = startPos;
        for (int i = 0; i < count; ++i) {
            const Vector2 q = startPos + step * static_cast<float>(i);
            if (!predicate(q)) return last;
            last = q;
        }
        return endPos;
    }

private:
    // The whole steps of stepSize between start and end, and the step vector.
    static int WalkSteps(Vector2 startPos, Vector2 endPos, float stepSize, Vector2& step);
};

}  // namespace Kestrel
