#pragma once
// Distance tests and measures. The float forms compare squared lengths so that hot paths take
// no roots; the fixed-point forms hand back the squared distance and delta they computed.

#include <cmath>
#include <concepts>

#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/MathUtil.h"
#include "foundation/math/numbers/Scalar2.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

struct Distance {
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;

    Distance() = delete;

    // ---- Float forms ----

    static constexpr bool IsLessOrEqual(Vector2 vecA, Vector2 vecB, float distance) noexcept {
        return (vecA - vecB).sqrMagnitude() <= distance * distance;
    }
    static constexpr bool IsLessOrEqual(Vector2 vecA, Vector2 vecB, float distance, float& sqDistance) noexcept {
        sqDistance = (vecA - vecB).sqrMagnitude();
        return sqDistance <= distance * distance;
    }
    static constexpr bool IsMore(Vector2 vecA, Vector2 vecB, float distance) noexcept {
        return (vecA - vecB).sqrMagnitude() > distance * distance;
    }
    static constexpr bool IsMore(Vector2 vecA, Vector2 vecB, float distance, float& sqDeltaDistance) noexcept {
        sqDeltaDistance = (vecA - vecB).sqrMagnitude();
        return sqDeltaDistance > distance * distance;
    }

    // Over x and y of 3D vectors; the forms with a result hand back the (rooted) distance.
    static constexpr bool XYIsLessOrEqual(Vector3 vecA, Vector3 vecB, float distance) noexcept {
        return SquareXY(vecA, vecB) <= distance * distance;
    }
    static bool XYIsLessOrEqual(Vector3 vecA, Vector3 vecB, float distance, float& resultDistance) noexcept {
        resultDistance = Platform::FloatMath::Sqrt(SquareXY(vecA, vecB));
        return distance >= resultDistance;
    }
    static constexpr bool XYIsMore(Vector3 vecA, Vector3 vecB, float distance) noexcept {
        return SquareXY(vecA, vecB) > distance * distance;
    }
    static bool XYIsMore(Vector3 vecA, Vector3 vecB, float distance, float& resultDistance) noexcept {
        resultDistance = Platform::FloatMath::Sqrt(SquareXY(vecA, vecB));
        return distance < resultDistance;
    }
    // Over x and z of 3D vectors.
    static constexpr bool XZIsLessOrEqual(Vector3 vecA, Vector3 vecB, float distance) noexcept {
        return SquareXZ(vecA, vecB) <= distance * distance;
    }
    static bool XZIsLessOrEqual(Vector3 vecA, Vector3 vecB, float distance, float& resultDistance) noexcept {
        resultDistance = GetXZ(vecA, vecB);
        return distance >= resultDistance;
    }
    static constexpr bool XZIsMore(Vector3 vecA, Vector3 vecB, float distance) noexcept {
        return SquareXZ(vecA, vecB) > distance * distance;
    }
    static bool XZIsMore(Vector3 vecA, Vector3 vecB, float distance, float& resultDistance) noexcept {
        resultDistance = GetXZ(vecA, vecB);
        return distance < resultDistance;
    }
    static float GetXZ(Vector3 vecA, Vector3 vecB) noexcept { return Platform::FloatMath::Sqrt(SquareXZ(vecA, vecB)); }
    static constexpr bool AnyAxisIsMoreXY(Vector3 pos1, Vector3 pos2, float distance) noexcept {
        return Platform::FloatMath::Abs(pos1.x - pos2.x) > distance || Platform::FloatMath::Abs(pos1.y - pos2.y) > distance;
    }

    // Distance from p to the segment v-w; 0 when v == w.
    static float PointToLineDistance(Vector2 v, Vector2 w, Vector2 p) noexcept {
        const Vector2 segment = w - v;
        const float l2 = segment.sqrMagnitude();
        if (l2 == 0.0f) return 0.0f;
        const float t = Platform::FloatMath::Clamp01(Vector2::Dot(p - v, segment) / l2);
        return (p - (v + segment * t)).magnitude();
    }

    // ---- Integer forms: the sum of squares wraps in 32 bits ----

    // R is float (the sum converted) or FInt (exact whole number).
    template <class R = float>
        requires(std::same_as<R, float> || std::same_as<R, FInt>)
    static constexpr R Square(Integer2 vecA, Integer2 vecB) noexcept {
        const std::int32_t sum = SquareSum(vecA, vecB);
        if constexpr (std::same_as<R, float>) return static_cast<float>(sum);
        else return FInt(sum);
    }
    // R is float (double root, narrowed) or FInt (MathUtil::Sqrt).
    template <class R = float>
        requires(std::same_as<R, float> || std::same_as<R, FInt>)
    static R Get(Integer2 vecA, Integer2 vecB) noexcept {
        const std::int32_t sum = SquareSum(vecA, vecB);
        if constexpr (std::same_as<R, float>) return static_cast<float>(std::sqrt(static_cast<double>(sum)));
        else return MathUtil::Sqrt(FInt(sum));
    }

    // ---- Fixed-point forms ----

    // delta = end - start; distance receives the squared distance.
    static constexpr void SquareAndDelta(const Scalar2& start, const Scalar2& end, FInt& distance, Scalar2& delta) noexcept {
        delta = end - start;
        distance = delta.X * delta.X + delta.Y * delta.Y;
    }
    static constexpr void Square(const Scalar2& vecA, const Scalar2& vecB, FInt& result) noexcept {
        result = SquareOf(vecA, vecB);
    }
    static void Get(const Scalar2& vecA, const Scalar2& vecB, FInt& distance) noexcept {
        distance = MathUtil::Sqrt(SquareOf(vecA, vecB));
    }
    static constexpr bool SquareIsLessOrEqual(const Scalar2& vecA, const Scalar2& vecB, FInt reference) noexcept {
        return SquareOf(vecA, vecB) <= reference;
    }
    static constexpr bool SquareIsLessOrEqual(const Scalar2& vecA, const Scalar2& vecB, FInt reference,
                                              FInt& distanceSquare) noexcept {
        distanceSquare = SquareOf(vecA, vecB);
        return distanceSquare <= reference;
    }
    static constexpr bool SquareTryGetLess(const Scalar2& vecA, const Scalar2& vecB, FInt reference,
                                           FInt& squareDistance) noexcept {
        squareDistance = SquareOf(vecA, vecB);
        return squareDistance < reference;
    }
    // Compares with the value held in squareDistance, then overwrites it in either case.
    static constexpr bool SquareTryGetLess(const Scalar2& vecA, const Scalar2& vecB, FInt& squareDistance) noexcept {
        const FInt square = SquareOf(vecA, vecB);
        const bool less = square < squareDistance;
        squareDistance = square;
        return less;
    }
    // Writes the squared distance into value only when it is less.
    static constexpr bool SquareTryGetLessOnly(const Scalar2& vecA, const Scalar2& vecB, FInt& value) noexcept {
        const FInt square = SquareOf(vecA, vecB);
        if (!(square < value)) return false;
        value = square;
        return true;
    }
    static constexpr bool SquareTryGetLessOrEqualOnly(const Scalar2& vecA, const Scalar2& vecB, FInt& value) noexcept {
        const FInt square = SquareOf(vecA, vecB);
        if (!(square <= value)) return false;
        value = square;
        return true;
    }
    static constexpr bool SquareIsInRange(const Scalar2& vecA, const Scalar2& vecB, FInt min, FInt max) noexcept {
        const FInt square = SquareOf(vecA, vecB);
        return min <= square && square <= max;
    }
    static constexpr bool SquareIsInRange(const Scalar2& vecA, const Scalar2& vecB, FInt min, FInt max,
                                          FInt& squareDistance) noexcept {
        squareDistance = SquareOf(vecA, vecB);
        return min <= squareDistance && squareDistance <= max;
    }

    // Arrival of a mover: true once it passed or reached dest, or moved away from it; otherwise
    // lastDelta becomes the current delta. Seed lastDelta with the first delta before moving.
    static constexpr bool IfReachedDestination(const Scalar2& current, const Scalar2& dest, Scalar2& lastDelta) noexcept {
        const Scalar2 delta = dest - current;
        if (delta.X * lastDelta.X + delta.Y * lastDelta.Y <= FInt::Zero) return true;
        if (delta.X * delta.X + delta.Y * delta.Y > lastDelta.X * lastDelta.X + lastDelta.Y * lastDelta.Y) return true;
        lastDelta = delta;
        return false;
    }

private:
    static constexpr float SquareXY(Vector3 a, Vector3 b) noexcept {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    static constexpr float SquareXZ(Vector3 a, Vector3 b) noexcept {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return dx * dx + dz * dz;
    }
    static constexpr std::int32_t SquareSum(Integer2 a, Integer2 b) noexcept {
        const std::int32_t dx = Platform::WrapSub(a.X, b.X), dy = Platform::WrapSub(a.Y, b.Y);
        return Platform::WrapAdd(Platform::WrapMul(dx, dx), Platform::WrapMul(dy, dy));
    }
    static constexpr FInt SquareOf(const Scalar2& a, const Scalar2& b) noexcept {
        const Scalar2 delta = a - b;
        return delta.X * delta.X + delta.Y * delta.Y;
    }
};

}  // namespace Kestrel
