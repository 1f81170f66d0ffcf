/*
 * Holds pairs of 32-bit integers with exact equality and a matching std::hash, so they can serve
 * as keys in unordered containers. Values pass out to the float vectors through implicit
 * conversions, while the way back goes through FloorToInt, CeilToInt or RoundToInt, so the
 * rounding is stated at the call. The arithmetic operators keep 32-bit results, while magnitude
 * and Distance work in double and return float.
 */
#pragma once
// Integer 2D vector of the engine. Arithmetic wraps in two's complement as the original runtime's
// unchecked integers did; division throws on zero. Converts implicitly to Vector2 and Vector3.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Vector3.h"

namespace Platform {

struct Vector2Int {
    PLATFORM_STRUCT(Vector2Int, "Platform", PLATFORM_FIELD(x), PLATFORM_FIELD(y))

    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    // float holds every whole number exactly only up to 16777216 in size; 16777217 becomes
    // 16777216.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Needed beside the Vector2 conversion because an implicit conversion takes just one
    // user-defined step, so going by way of Vector2 wouldn't chain.
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    static const Vector2Int zero, one, up, down, left, right;

    std::int32_t& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: throw IndexOutOfRangeException("Invalid Vector2Int index addressed: " + std::to_string(index) + "!");
        }
    }
    std::int32_t operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

    void Set(std::int32_t newX, std::int32_t newY) { x = newX; y = newY; }

    // Wraps past 2147483647, so the result can be negative: for (50000, 0) it is -1794967296.
    constexpr std::int32_t sqrMagnitude() const { return WrapAdd(WrapMul(x, x), WrapMul(y, y)); }
    // Computed in double, so large components give the true length rather than a wrapped one.
    float magnitude() const {
        const double dx = x, dy = y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }

    // Different vectors can collide: (1, 2) gives 1 ^ 8 = 9, the same as (9, 0).
    std::int32_t GetHashCode() const { return x ^ ShiftLeft(y, 2); }
    // "(1, 2)".
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)}; }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {WrapMul(a.x, b.x), WrapMul(a.y, b.y)}; }
    friend constexpr Vector2Int operator*(Vector2Int a, std::int32_t d) { return {WrapMul(a.x, d), WrapMul(a.y, d)}; }
    friend constexpr Vector2Int operator*(std::int32_t d, Vector2Int a) { return {WrapMul(a.x, d), WrapMul(a.y, d)}; }
    friend constexpr Vector2Int operator/(Vector2Int a, std::int32_t d) { return {CheckedDiv(a.x, d), CheckedDiv(a.y, d)}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {WrapNeg(a.x), WrapNeg(a.y)}; }
    constexpr Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    constexpr Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    constexpr Vector2Int& operator*=(std::int32_t d) { return *this = *this * d; }
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
    constexpr bool Equals(Vector2Int o) const { return *this == o; }

    static float Distance(Vector2Int a, Vector2Int b) {
        // Widened before subtracting, since 2000000000 - (-2000000000) doesn't fit in 32 bits.
        // Casting one operand is enough, as the other is then converted too.
        const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return a * b; }
    // The upper bound is applied last, so max wins if the bounds are crossed: x = 4 with min 5 and
    // max 3 goes to 5, then to 3.
    void Clamp(Vector2Int min, Vector2Int max) {
        x = FloatMath::Min(max.x, FloatMath::Max(min.x, x));
        y = FloatMath::Min(max.y, FloatMath::Max(min.y, y));
    }
    // Rounds down below zero as well: (-0.5, 1.5) becomes (-1, 1), where a plain cast would give 0
    // for x.
    static Vector2Int FloorToInt(Vector2 v) { return {FloatMath::FloorToInt(v.x), FloatMath::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {FloatMath::CeilToInt(v.x), FloatMath::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {FloatMath::RoundToInt(v.x), FloatMath::RoundToInt(v.y)}; }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

}  // namespace Platform

template <>
struct std::hash<Platform::Vector2Int> {
    std::size_t operator()(const Platform::Vector2Int& v) const noexcept {
        // Going through uint32_t avoids sign extension: with a 64-bit size_t, a hash of -1 becomes
        // 4294967295 rather than 64 one bits.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
    }
};
