/*
 * Gives the engine its 2D value type: plain x and y with operators, interpolation, clamping,
 * angles and a damped follow. Methods that compare lengths work on the squares and take the root
 * later, if it is needed. The one piece of state that spans calls is SmoothDamp's velocity, which
 * the caller holds and passes back each time. Detail::SameFloat and Detail::FloatHash also serve
 * the larger float vectors. The named constants are declared inside the struct and defined after
 * it, once the type is complete.
 */
#pragma once
// Float 2D vector of the engine. Arithmetic in single precision; == is approximate (squared
// distance below 1e-10), Equals is exact.

#include <bit>
#include <cstdint>
#include <string>

#include "platform/engine/FloatMath.h"
#include "platform/engine/ValueText.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Members.h"

namespace Platform {

namespace Detail {
// Exact float equality that also matches NaN with NaN, as a value's Equals does.
constexpr bool SameFloat(float a, float b) { return a == b || (a != a && b != b); }
// Float hash of the original runtime: the bit pattern, +0 and -0 alike.
inline std::int32_t FloatHash(float f) {
    // +0 and -0 compare equal although their bits differ, so both must hash to 0, or equal vectors
    // could get different hashes.
    if (f == 0.0f) return 0;
    return std::bit_cast<std::int32_t>(f);
}
}  // namespace Detail

struct Vector2 {
    PLATFORM_STRUCT(Vector2, "Platform", PLATFORM_FIELD(x), PLATFORM_FIELD(y))

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: throw IndexOutOfRangeException("Invalid Vector2 index!");
        }
    }
    // The cast lets the const overload share the range check and switch; the reference is only
    // read, so a const object isn't changed.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    void Set(float newX, float newY) { x = newX; y = newY; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return FloatMath::Sqrt(x * x + y * y); }
    // Unit vector in the same direction; zero when the length is at most 1e-5.
    Vector2 normalized() const {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize() {
        const float mag = magnitude();
        *this = mag > kEpsilon ? *this / mag : Vector2();
    }

    constexpr bool Equals(const Vector2& o) const { return Detail::SameFloat(x, o.x) && Detail::SameFloat(y, o.y); }
    // Without the shift, x ^ y would give 0 for every vector with equal components and the same
    // hash for (1, 2) and (2, 1).
    std::int32_t GetHashCode() const { return Detail::FloatHash(x) ^ ShiftLeft(Detail::FloatHash(y), 2); }
    // "(1.00, 2.00)".
    std::string ToString() const { return ToString(2); }
    std::string ToString(int decimals) const {
        const float v[] = {x, y};
        return ValueText::Tuple(v, 2, decimals);
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies per component, like Scale: (2, 3) * (4, 5) is (8, 15). Dot is the scalar product.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    // The tolerance means equality isn't transitive: with x at 0, 0.000008 and 0.000016,
    // neighbours are equal but the ends are not. A NaN difference makes the comparison false, so
    // positiveInfinity isn't == to itself, while Equals says it is.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float SqrMagnitude(Vector2 a) { return a.sqrMagnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, FloatMath::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const float tx = target.x - current.x, ty = target.y - current.y;
        const float sqDist = tx * tx + ty * ty;
        // A zero distance returns here before it could become a divisor. The sign test matters
        // because squaring hides the sign: a negative step has to reach the code below, which then
        // moves away from the target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float dist = FloatMath::Sqrt(sqDist);
        // From (0, 0) towards (3, 4) with a step of 2, the distance is 5 and the result (1.2,
        // 1.6).
        return {current.x + tx / dist * maxDistanceDelta, current.y + ty / dist * maxDistanceDelta};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    void Scale(Vector2 s) { x *= s.x; y *= s.y; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {FloatMath::Min(a.x, b.x), FloatMath::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {FloatMath::Max(a.x, b.x), FloatMath::Max(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        // With an infinite maxLength the square is infinite too, so v comes back unchanged;
        // SmoothDamp relies on this for its default maxSpeed.
        if (sqrMag > maxLength * maxLength) {
            const float mag = FloatMath::Sqrt(sqrMag);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is (almost) zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = FloatMath::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient just past 1 for parallel vectors, and the arc cosine has
        // no real value there.
        const float dot = FloatMath::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return FloatMath::Acos(dot) * FloatMath::Rad2Deg;
    }
    // Angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign is that of the 2D cross product: from (1, 0) to (0, 1) it is 1 * 1 - 0 * 0 = 1,
        // giving +90.
        return Angle(from, to) * FloatMath::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
    // Expects a normal of unit length. (1, -1) against (0, 1) has dot -1 and factor 2, and bounces
    // to (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        const float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y};
    }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // The same over this frame's Time::deltaTime().
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = FloatMath::Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{FloatMath::Infinity, FloatMath::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{FloatMath::NegativeInfinity, FloatMath::NegativeInfinity};

inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // The lower limit keeps omega finite and maxSpeed * smoothTime well defined, as infinity times
    // 0 would be NaN.
    smoothTime = FloatMath::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x for x >= 0 without calling an exponential: at smoothTime 0.5 and deltaTime
    // 0.25, omega is 4, x is 1 and the result is 1 / 2.715 = 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Shortens the gap to at most maxSpeed * smoothTime, which bounds the pull of a distant
    // target.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Kept because the next line moves target to the end of the shortened gap, while the overshoot
    // test needs the caller's target.
    const Vector2 originalTo = target;
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;
    // Never overshoot: land on the target at rest.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = Vector2();
    }
    return output;
}

}  // namespace Platform
