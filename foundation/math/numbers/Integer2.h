#pragma once
// Integer 2D coordinate: the tile coordinate of every grid. The y axis points up, so the Top
// neighbour has Y + 1. Arithmetic wraps in 32 bits. Text form "x|y".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/math/numbers/Side.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct Scalar2;

struct Integer2 {
    PLATFORM_STRUCT(Integer2, "Kestrel")

    // Bytes of one stored value.
    static constexpr std::int32_t Size = 8;

    std::int32_t X = 0;
    std::int32_t Y = 0;

    constexpr Integer2() noexcept = default;
    constexpr Integer2(std::int32_t x, std::int32_t y) noexcept : X(x), Y(y) {}
    // The offset of a side; None gives (0, 0), values beyond Left an index error.
    explicit Integer2(Side side);

    // Neighbours.
    constexpr Integer2 Left() const noexcept { return Shift(-1, 0); }
    constexpr Integer2 TopLeft() const noexcept { return Shift(-1, 1); }
    constexpr Integer2 Top() const noexcept { return Shift(0, 1); }
    constexpr Integer2 TopRight() const noexcept { return Shift(1, 1); }
    constexpr Integer2 Right() const noexcept { return Shift(1, 0); }
    constexpr Integer2 BottomRight() const noexcept { return Shift(1, -1); }
    constexpr Integer2 Bottom() const noexcept { return Shift(0, -1); }
    constexpr Integer2 BottomLeft() const noexcept { return Shift(-1, -1); }

    static constexpr Integer2 One() noexcept { return {1, 1}; }
    static constexpr Integer2 OneLeft() noexcept { return {-1, 0}; }
    static constexpr Integer2 OneRight() noexcept { return {1, 0}; }
    static constexpr Integer2 OneTop() noexcept { return {0, 1}; }
    static constexpr Integer2 OneBottom() noexcept { return {0, -1}; }
    static constexpr Integer2 OneTopLeft() noexcept { return {-1, 1}; }
    static constexpr Integer2 OneTopRight() noexcept { return {1, 1}; }
    static constexpr Integer2 OneBottomRight() noexcept { return {1, -1}; }
    static constexpr Integer2 OneBottomLeft() noexcept { return {-1, -1}; }
    static constexpr Integer2 Max() noexcept { return {INT32_MAX, INT32_MAX}; }
    static constexpr Integer2 Min() noexcept { return {INT32_MIN, INT32_MIN}; }

    // |INT32_MIN| wraps to itself.
    constexpr Integer2 Abs() const noexcept { return {X < 0 ? Platform::WrapNeg(X) : X, Y < 0 ? Platform::WrapNeg(Y) : Y}; }
    constexpr bool IsZero() const noexcept { return X == 0 && Y == 0; }
    // Right or Left by the sign of X; when X is 0, Top or Bottom by the sign of Y; None for (0, 0).
    constexpr Side DirectionOrtho() const noexcept {
        if (X > 0) return Side::Right;
        if (X < 0) return Side::Left;
        if (Y > 0) return Side::Top;
        if (Y < 0) return Side::Bottom;
        return Side::None;
    }

    constexpr Integer2 ShiftX(std::int32_t x) const noexcept { return Shift(x, 0); }
    constexpr Integer2 ShiftY(std::int32_t y) const noexcept { return Shift(0, y); }
    constexpr Integer2 Shift(std::int32_t dx, std::int32_t dy) const noexcept {
        return {Platform::WrapAdd(X, dx), Platform::WrapAdd(Y, dy)};
    }
    constexpr Integer2 IncrementX() const noexcept { return Shift(1, 0); }
    constexpr Integer2 IncrementY() const noexcept { return Shift(0, 1); }
    // One step toward the side; None and other values leave the coordinate unchanged.
    constexpr Integer2 Shift(Side side) const noexcept {
        switch (side) {
            case Side::Top: return Top();
            case Side::Right: return Right();
            case Side::Bottom: return Bottom();
            case Side::Left: return Left();
            default: return *this;
        }
    }
    // One step toward a single direction; a value that is not exactly one direction raises an
    // argument-out-of-range error.
    Integer2 Shift(SideFlags8 direction) const;

    // Per component -1, 0 or 1. Compared directly, so distant coordinates cannot flip the sign.
    static constexpr Integer2 Sign(Integer2 start, Integer2 end) noexcept {
        return {(end.X > start.X) - (end.X < start.X), (end.Y > start.Y) - (end.Y < start.Y)};
    }

    friend constexpr Integer2 operator+(Integer2 a, Integer2 b) noexcept { return a.Shift(b.X, b.Y); }
    friend constexpr Integer2 operator-(Integer2 a, Integer2 b) noexcept {
        return {Platform::WrapSub(a.X, b.X), Platform::WrapSub(a.Y, b.Y)};
    }
    friend constexpr Integer2 operator-(Integer2 a) noexcept { return {Platform::WrapNeg(a.X), Platform::WrapNeg(a.Y)}; }
    friend constexpr Integer2 operator+(Integer2 a, std::int32_t i) noexcept { return a.Shift(i, i); }
    friend constexpr Integer2 operator-(Integer2 a, std::int32_t i) noexcept {
        return {Platform::WrapSub(a.X, i), Platform::WrapSub(a.Y, i)};
    }
    friend constexpr Integer2 operator*(Integer2 a, std::int32_t factor) noexcept {
        return {Platform::WrapMul(a.X, factor), Platform::WrapMul(a.Y, factor)};
    }

    friend constexpr bool operator==(Integer2 a, Integer2 b) noexcept { return a.X == b.X && a.Y == b.Y; }
    constexpr bool Equals(const Integer2& other) const noexcept { return *this == other; }
    // True only for a boxed Integer2 with the same components.
    bool Equals(const Platform::Any& obj) const {
        const Integer2* other = obj.TryAs<Integer2>();
        return other != nullptr && *this == *other;
    }

    // Both components against one number.
    friend constexpr bool operator<(Integer2 a, std::int32_t v) noexcept { return a.X < v && a.Y < v; }
    friend constexpr bool operator>(Integer2 a, std::int32_t v) noexcept { return a.X > v && a.Y > v; }
    friend constexpr bool operator<=(Integer2 a, std::int32_t v) noexcept { return a.X <= v && a.Y <= v; }
    friend constexpr bool operator>=(Integer2 a, std::int32_t v) noexcept { return a.X >= v && a.Y >= v; }
    friend constexpr bool operator==(Integer2 a, std::int32_t v) noexcept { return a.X == v && a.Y == v; }

    explicit operator Scalar2() const noexcept;
    explicit constexpr operator Platform::Vector2() const noexcept { return {static_cast<float>(X), static_cast<float>(Y)}; }
    explicit constexpr operator Platform::Vector2Int() const noexcept { return {X, Y}; }
    explicit constexpr operator Platform::Vector3() const noexcept {
        return {static_cast<float>(X), static_cast<float>(Y), 0.0f};
    }
    // (X, 0, Y): the grid lying on the ground plane.
    constexpr Platform::Vector3 ToVector3XZ() const noexcept {
        return {static_cast<float>(X), 0.0f, static_cast<float>(Y)};
    }

    constexpr std::int32_t GetHashCode() const noexcept { return Y ^ Platform::WrapMul(X, 397); }

    // "3|-2".
    std::string ToString() const;
    // "x|y" with empty parts dropped and blanks around the numbers allowed ("3||-2", "|3|-2|");
    // fewer than two numbers raise an index error, a part that is no 32-bit integer a format or
    // overflow error.
    static Integer2 Parse(std::string_view text);
    // The value must be a text in the form Parse reads.
    static Integer2 ReadFromJson(const Platform::Any& jsonData);
};

}  // namespace Kestrel

template <>
struct std::hash<Kestrel::Integer2> {
    std::size_t operator()(const Kestrel::Integer2& v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
    }
};
