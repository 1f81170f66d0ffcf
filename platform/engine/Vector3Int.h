/*
 * Carries triples of 32-bit integers that compare exactly and can key unordered containers through
 * the std::hash at the end. Widening is implicit and narrowing is not: a Vector2Int slips in with
 * z 0, but going back to two components has to be spelled out. Float input comes in through
 * FloorToInt, CeilToInt and RoundToInt, which treat each axis on its own. Sums and products stay
 * in 32 bits, whereas magnitude and Distance switch to double.
 */
#pragma once
// Integer 3D vector of the engine. Arithmetic wraps in two's complement as the original runtime's
// unchecked integers did; division throws on zero. Converts implicitly to Vector3, and from
// Vector2Int (z 0); to Vector2Int only explicitly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Vector2Int.h"

namespace Platform {

struct Vector3Int {
    PLATFORM_STRUCT(Vector3Int, "Platform", PLATFORM_FIELD(x), PLATFORM_FIELD(y), PLATFORM_FIELD(z))

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(std::int32_t x_, std::int32_t y_, std::int32_t z_ = 0) : x(x_), y(y_), z(z_) {}
    // Lets the two integer types mix: Vector2Int(1, 2) + Vector3Int(3, 4, 5) uses this type's
    // operator and gives (4, 6, 5).
    constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y) {}  // NOLINT: implicit as in the engine
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    // explicit keeps z from being lost unnoticed and leaves mixed operators with a single
    // candidate; an implicit conversion here would make them ambiguous.
    constexpr explicit operator Vector2Int() const { return {x, y}; }

    static const Vector3Int zero, one, up, down, left, right, forward, back;

    std::int32_t& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw IndexOutOfRangeException("Invalid Vector3Int index addressed: " + std::to_string(index) + "!");
        }
    }
    std::int32_t operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

    void Set(std::int32_t newX, std::int32_t newY, std::int32_t newZ) { x = newX; y = newY; z = newZ; }

    // The sum can wrap even when each square fits: (30000, 30000, 30000) adds up to 2700000000,
    // which becomes -1594967296.
    constexpr std::int32_t sqrMagnitude() const { return WrapAdd(WrapAdd(WrapMul(x, x), WrapMul(y, y)), WrapMul(z, z)); }
    // Computed in double, so large components give the true length rather than a wrapped one.
    float magnitude() const {
        const double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }

    std::int32_t GetHashCode() const {
        // The paired shifts of 4 and 28 bring bits pushed out at one end back in at the other, so
        // high bits of y and low bits of z still count. (1, 2, 3) gives 1 ^ 32 ^ 0 ^ 0 ^
        // 0x30000000 = 0x30000021. The scheme differs from Vector2Int's: (1, 2, 0) hashes to 33
        // here, Vector2Int(1, 2) to 9.
        return x ^ ShiftLeft(y, 4) ^ ShiftRight(y, 28) ^ ShiftRight(z, 4) ^ ShiftLeft(z, 28);
    }
    // "(1, 2, 3)".
    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {WrapSub(a.x, b.x), WrapSub(a.y, b.y), WrapSub(a.z, b.z)};
    }
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) {
        return {WrapMul(a.x, b.x), WrapMul(a.y, b.y), WrapMul(a.z, b.z)};
    }
    friend constexpr Vector3Int operator*(Vector3Int a, std::int32_t d) { return {WrapMul(a.x, d), WrapMul(a.y, d), WrapMul(a.z, d)}; }
    friend constexpr Vector3Int operator*(std::int32_t d, Vector3Int a) { return a * d; }
    friend constexpr Vector3Int operator/(Vector3Int a, std::int32_t d) {
        return {CheckedDiv(a.x, d), CheckedDiv(a.y, d), CheckedDiv(a.z, d)};
    }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {WrapNeg(a.x), WrapNeg(a.y), WrapNeg(a.z)}; }
    constexpr Vector3Int& operator+=(Vector3Int o) { return *this = *this + o; }
    constexpr Vector3Int& operator-=(Vector3Int o) { return *this = *this - o; }
    constexpr Vector3Int& operator*=(std::int32_t d) { return *this = *this * d; }
    friend constexpr bool operator==(Vector3Int, Vector3Int) = default;
    constexpr bool Equals(Vector3Int o) const { return *this == o; }

    static float Distance(Vector3Int a, Vector3Int b) {
        // The cast comes before the subtraction so that components far apart don't overflow;
        // double holds the difference of two 32-bit values exactly.
        const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                     dz = static_cast<double>(a.z) - b.z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    // Works per axis, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3, 0).
    // Folding Min and Max over a set of points thus yields the corners of its bounding box.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return a * b; }
    // Both bounds are inclusive: (7, -2, 3) within (0, 0, 0) and (5, 5, 5) becomes (5, 0, 3).
    void Clamp(Vector3Int min, Vector3Int max) {
        x = FloatMath::Min(max.x, FloatMath::Max(min.x, x));
        y = FloatMath::Min(max.y, FloatMath::Max(min.y, y));
        z = FloatMath::Min(max.z, FloatMath::Max(min.z, z));
    }
    static Vector3Int FloorToInt(Vector3 v) { return {FloatMath::FloorToInt(v.x), FloatMath::FloorToInt(v.y), FloatMath::FloorToInt(v.z)}; }
    // Rounds towards positive infinity, so -1.5 gives -1 and 1.2 gives 2.
    static Vector3Int CeilToInt(Vector3 v) { return {FloatMath::CeilToInt(v.x), FloatMath::CeilToInt(v.y), FloatMath::CeilToInt(v.z)}; }
    static Vector3Int RoundToInt(Vector3 v) { return {FloatMath::RoundToInt(v.x), FloatMath::RoundToInt(v.y), FloatMath::RoundToInt(v.z)}; }
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

}  // namespace Platform

template <>
struct std::hash<Platform::Vector3Int> {
    // Equal vectors hash alike, as unordered containers require, because the hash draws only on
    // fields that == compares.
    std::size_t operator()(const Platform::Vector3Int& v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
    }
};
