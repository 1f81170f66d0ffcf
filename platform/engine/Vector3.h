/*
 * Provides the 3D value type and adds to the 2D set the operations that need a third axis: cross
 * product, projection and angles signed about an axis. The static Normalize holds the length test
 * that normalized and the member Normalize share. Because conversions with Vector2 run both ways,
 * a Vector3 passed where a Vector2 is expected loses z with no cast in sight. SmoothDamp leaves
 * its velocity with the caller, who must keep one per followed value between calls.
 */
#pragma once
// Float 3D vector of the engine. Arithmetic in single precision; == is approximate (squared
// distance below 1e-10), Equals is exact. Converts implicitly to and from Vector2 (z dropped / 0).

#include <cstdint>
#include <string>

#include "platform/engine/Vector2.h"

namespace Platform {

struct Vector3 {
    PLATFORM_STRUCT(Vector3, "Platform", PLATFORM_FIELD(x), PLATFORM_FIELD(y), PLATFORM_FIELD(z))

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // Together with the conversion operator below, this makes mixed expressions such as Vector2 +
    // Vector3 ambiguous, since either operand could be converted; one side has to be converted
    // explicitly.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit as in the engine
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw IndexOutOfRangeException("Invalid Vector3 index!");
        }
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return FloatMath::Sqrt(x * x + y * y + z * z); }
    // Unit vector in the same direction; zero when the length is at most 1e-5.
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static Vector3 Normalize(Vector3 v) {
        const float mag = v.magnitude();
        // The test also keeps a zero length from becoming the divisor. (0, 3, 4) has length 5 and
        // gives (0, 0.6, 0.8).
        return mag > kEpsilon ? v / mag : Vector3();
    }

    constexpr bool Equals(const Vector3& o) const {
        return Detail::SameFloat(x, o.x) && Detail::SameFloat(y, o.y) && Detail::SameFloat(z, o.z);
    }
    std::int32_t GetHashCode() const {
        // y and z are shifted in opposite directions so that equal components don't simply cancel
        // under XOR.
        return Detail::FloatHash(x) ^ ShiftLeft(Detail::FloatHash(y), 2) ^ ShiftRight(Detail::FloatHash(z), 2);
    }
    // "(1.00, 2.00, 3.00)".
    std::string ToString() const { return ToString(2); }
    std::string ToString(int decimals) const {
        const float v[] = {x, y, z};
        return ValueText::Tuple(v, 3, decimals);
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    // An offset of 0.000005 on all three axes sums to 7.5e-11 and counts as equal; 0.000006 sums
    // to 1.08e-10 and doesn't. The tolerance is absolute, so it doesn't grow with the size of the
    // values.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them flips its sign: right with up
    // gives (0, 0, 1), up with right (0, 0, -1). Parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    // Clamping t stops the result at the ends: t = 1.5 gives b, while LerpUnclamped goes on half
    // the distance past it.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, FloatMath::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const float tx = target.x - current.x, ty = target.y - current.y, tz = target.z - current.z;
        const float sqDist = tx * tx + ty * ty + tz * tz;
        // Within reach the target itself is returned rather than a computed point, so repeated
        // calls settle on it exactly.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float dist = FloatMath::Sqrt(sqDist);
        return {current.x + tx / dist * maxDistanceDelta, current.y + ty / dist * maxDistanceDelta,
                current.z + tz / dist * maxDistanceDelta};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    void Scale(Vector3 s) { x *= s.x; y *= s.y; z *= s.z; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {FloatMath::Min(a.x, b.x), FloatMath::Min(a.y, b.y), FloatMath::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {FloatMath::Max(a.x, b.x), FloatMath::Max(a.y, b.y), FloatMath::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            const float mag = FloatMath::Sqrt(sqrMag);
            return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
        }
        return v;
    }
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is (almost) zero.
    static float Angle(Vector3 from, Vector3 to) {
        // Multiplying the squared lengths first needs one root instead of two. (1, 0, 0) and (1,
        // 1, 0) give sqrt(2), a cosine of 0.707 and 45 degrees.
        const float denominator = FloatMath::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        const float dot = FloatMath::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return FloatMath::Acos(dot) * FloatMath::Rad2Deg;
    }
    // Angle in degrees, signed by the turn about `axis` (positive when from x to points along it).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Of the dot product only the sign counts, so axis needn't have unit length: right to up
        // is +90 about forward and -90 about back.
        return Angle(from, to) * FloatMath::Sign(Dot(axis, Cross(from, to)));
    }
    // Projection onto `onNormal`; zero when onNormal is zero.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < FloatMath::Epsilon) return {};
        const float dot = Dot(v, onNormal);
        // Dividing by the squared length makes up for an onNormal that isn't a unit vector: (3, 4,
        // 0) onto (2, 0, 0) has dot 6 and sqrMag 4, so x = 2 * 6 / 4 = 3.
        return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
    }
    // Subtracts what Project would return, leaving the part of v that lies in the plane: (3, 4, 0)
    // with normal (2, 0, 0) leaves (0, 4, 0).
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const float sqrMag = Dot(planeNormal, planeNormal);
        // Without a usable normal there is nothing to remove, so v passes through, where Project
        // returns zero.
        if (sqrMag < FloatMath::Epsilon) return v;
        const float dot = Dot(v, planeNormal);
        return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
                v.z - planeNormal.z * dot / sqrMag};
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // Adding -2 times the part along the normal reverses that part. This holds for a unit
        // normal, as nothing here divides by its length.
        const float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y, factor * normal.z + direction.z};
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // The same over this frame's Time::deltaTime().
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = FloatMath::Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{FloatMath::Infinity, FloatMath::Infinity, FloatMath::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{FloatMath::NegativeInfinity, FloatMath::NegativeInfinity,
                                                   FloatMath::NegativeInfinity};

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    smoothTime = FloatMath::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The limit applies to the length of the whole gap, not to each axis, so the direction is
    // kept. With maxSpeed 4 and smoothTime 0.5 the gap is cut to 2.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 originalTo = target;
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    // On one axis, from 0 to 10 starting at rest with smoothTime 0.5 and deltaTime 0.25: omega is
    // 4, exp 0.368, change -10 and temp -10, so the velocity becomes 14.7 and output 10 - 20 *
    // 0.368 = 2.63.
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot: land on the target at rest.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // Reached when output lies beyond the target as seen from current; clearing the velocity
        // stops the next call from carrying on past it.
        output = originalTo;
        currentVelocity = Vector3();
    }
    return output;
}

}  // namespace Platform
