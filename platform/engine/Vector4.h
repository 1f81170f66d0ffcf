/*
 * Treats x, y, z and w as four equal axes: length, dot product, distance and equality count w like
 * the rest, with no homogeneous divide. Smaller vectors convert in with zeros and out by dropping
 * the tail, both without a cast. magnitude, == and MoveTowards build on sqrMagnitude, and
 * normalizing in place or by copy goes through the static Normalize. No method keeps state between
 * calls.
 */
#pragma once
// Float 4D vector of the engine. == is approximate (squared distance below 1e-10), Equals exact.
// Converts implicitly to and from Vector2 and Vector3 (missing parts 0).

#include <cstdint>
#include <string>

#include "platform/engine/Vector3.h"

namespace Platform {

struct Vector4 {
    PLATFORM_STRUCT(Vector4, "Platform", PLATFORM_FIELD(x), PLATFORM_FIELD(y), PLATFORM_FIELD(z), PLATFORM_FIELD(w))

    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The shorter constructors leave the remaining components at their initializer, so w is 0 here
    // and not the 1 that a homogeneous point would need.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit as in the engine
    // Takes a Vector2 directly, since an implicit conversion by way of Vector3 would need two
    // user-defined steps.
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}          // NOLINT: implicit as in the engine
    // w is dropped, not divided by: (2, 4, 6, 2) becomes (2, 4, 6).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeException("Invalid Vector4 index!");
        }
    }
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return FloatMath::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Divides by the four-component length, so (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8). A length of
    // at most 1e-5 gives the zero vector, and so does a NaN length, which fails the comparison.
    static Vector4 Normalize(Vector4 v) {
        const float mag = v.magnitude();
        return mag > kEpsilon ? v / mag : Vector4();
    }

    // NaN matches NaN in the same component, so a vector equals itself here whatever it holds,
    // which == doesn't grant.
    constexpr bool Equals(const Vector4& o) const {
        return Detail::SameFloat(x, o.x) && Detail::SameFloat(y, o.y) && Detail::SameFloat(z, o.z) &&
               Detail::SameFloat(w, o.w);
    }
    std::int32_t GetHashCode() const {
        // z and w get different right shifts and y a left one, so that equal components don't
        // simply cancel in pairs.
        return Detail::FloatHash(x) ^ ShiftLeft(Detail::FloatHash(y), 2) ^ ShiftRight(Detail::FloatHash(z), 2) ^
               ShiftRight(Detail::FloatHash(w), 1);
    }
    // "(1.00, 2.00, 3.00, 4.00)".
    std::string ToString() const { return ToString(2); }
    std::string ToString(int decimals) const {
        const float v[] = {x, y, z, w};
        // Tuple receives only a pointer, so the count must match the array built above.
        return ValueText::Tuple(v, 4, decimals);
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    // A difference in w alone is enough: 0.00002 squares to 4e-10, above the limit of 1e-10.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, FloatMath::Clamp01(t)); }
    // t outside 0 to 1 extrapolates: for a component going from 2 to 6, t = 1.5 gives 8 and t =
    // -0.5 gives 0.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sqDist = to.sqrMagnitude();
        // Reach is tested on squares, so the root below is needed only for a partial step.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float dist = FloatMath::Sqrt(sqDist);
        // From zero towards (2, 2, 2, 2) with a step of 1, sqDist is 16 and dist 4, so each
        // component becomes 2 / 4 * 1 = 0.5, a move of length 1.
        return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta,
                current.z + to.z / dist * maxDistanceDelta, current.w + to.w / dist * maxDistanceDelta};
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {FloatMath::Min(a.x, b.x), FloatMath::Min(a.y, b.y), FloatMath::Min(a.z, b.z), FloatMath::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {FloatMath::Max(a.x, b.x), FloatMath::Max(a.y, b.y), FloatMath::Max(a.z, b.z), FloatMath::Max(a.w, b.w)};
    }
    // The divisor Dot(b, b) means b needn't have unit length but must not be zero. (1, 2, 3, 4)
    // onto (0, 0, 0, 2) gives 8 / 4 = 2 and so (0, 0, 0, 4).
    static constexpr Vector4 Project(Vector4 a, Vector4 b) { return b * (Dot(a, b) / Dot(b, b)); }
};

// inline gives all including source files one shared object, and constexpr fixes its value at
// compile time, so other static initializers can read it in whatever order they run.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{FloatMath::Infinity, FloatMath::Infinity, FloatMath::Infinity, FloatMath::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{FloatMath::NegativeInfinity, FloatMath::NegativeInfinity,
                                                   FloatMath::NegativeInfinity, FloatMath::NegativeInfinity};

}  // namespace Platform
