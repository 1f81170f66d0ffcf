#pragma once
// 2D vector of fixed-point numbers. Side Top is +Y. Lengths go through float and double
// arithmetic and are converted back with FInt's rounding. Text form "x|y", invariant culture.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/math/numbers/FInt.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct Scalar3;

struct Scalar2 {
    PLATFORM_STRUCT(Scalar2, "Kestrel")

    // 1 / 1001, raw 32: a vector at most this long normalizes to zero.
    static constexpr FInt VerySmallEpsilon = FInt(1) / FInt(1001);

    FInt X;
    FInt Y;

    constexpr Scalar2() noexcept = default;
    constexpr Scalar2(FInt x, FInt y) noexcept : X(x), Y(y) {}
    // Z is dropped.
    explicit Scalar2(const Scalar3& v) noexcept;
    explicit Scalar2(Platform::Vector2 v) noexcept : X(FInt::Create(v.x)), Y(FInt::Create(v.y)) {}

    constexpr FInt LengthSquare() const noexcept { return X * X + Y * Y; }
    FInt Length() const noexcept;
    // Turned a quarter counter-clockwise / clockwise.
    constexpr Scalar2 Left() const noexcept { return {-Y, X}; }
    constexpr Scalar2 Right() const noexcept { return {Y, -X}; }
    constexpr bool IsZero() const noexcept { return X == FInt::Zero && Y == FInt::Zero; }
    std::string Value() const { return ToString(); }

    // In place; a vector no longer than VerySmallEpsilon becomes zero.
    void Normalize() noexcept;
    void Normalize(FInt& magnitude) noexcept {
        magnitude = Length();
        Normalize();
    }
    Scalar2 Normalized() const noexcept {
        Scalar2 v = *this;
        v.Normalize();
        return v;
    }

    constexpr void Plus(const Scalar2& a) noexcept { *this = *this + a; }
    constexpr void Minus(const Scalar2& a) noexcept { *this = *this - a; }
    constexpr void Multiply(FInt multiplier) noexcept { *this = *this * multiplier; }
    constexpr void Multiply(std::int32_t multiplier) noexcept { *this = *this * FInt(multiplier); }
    // A zero divisor is a divide-by-zero error.
    constexpr void Divide(const FInt& divisor) { *this = *this / divisor; }
    constexpr void Divide(std::int32_t divisor) { *this = *this / FInt(divisor); }

    friend constexpr Scalar2 operator+(const Scalar2& a, const Scalar2& b) noexcept { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Scalar2 operator-(const Scalar2& a, const Scalar2& b) noexcept { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Scalar2 operator+(const Scalar2& a, FInt f) noexcept { return {a.X + f, a.Y + f}; }
    friend constexpr Scalar2 operator-(const Scalar2& a, FInt f) noexcept { return {a.X - f, a.Y - f}; }
    friend constexpr Scalar2 operator-(const Scalar2& a) noexcept { return {-a.X, -a.Y}; }
    friend constexpr Scalar2 operator*(const Scalar2& a, FInt d) noexcept { return {a.X * d, a.Y * d}; }
    friend constexpr Scalar2 operator*(FInt d, const Scalar2& a) noexcept { return {a.X * d, a.Y * d}; }
    friend constexpr Scalar2 operator/(const Scalar2& a, FInt d) { return {a.X / d, a.Y / d}; }

    friend constexpr bool operator==(const Scalar2& a, const Scalar2& b) noexcept { return a.X == b.X && a.Y == b.Y; }
    constexpr bool Equals(const Scalar2& other) const noexcept { return *this == other; }
    // True only for a boxed Scalar2 equal to this one.
    bool Equals(const Platform::Any& obj) const {
        const Scalar2* other = obj.TryAs<Scalar2>();
        return other != nullptr && *this == *other;
    }
    constexpr std::int32_t GetHashCode() const noexcept {
        return Platform::WrapMul(X.GetHashCode(), std::int32_t{397}) ^ Y.GetHashCode();
    }

    // "1.5|-2".
    std::string ToString() const;

    // A position given in a frame whose x axis is the unit vector xAxis, in the outer frame.
    static constexpr Scalar2 OrientOnXAxis(const Scalar2& position, const Scalar2& xAxis) noexcept {
        const Scalar2& p = position;
        const Scalar2& a = xAxis;
        return {p.X * a.X - p.Y * a.Y, p.X * a.Y + p.Y * a.X};
    }
    // The same for a frame whose y axis is the unit vector yAxis (x axis a quarter clockwise).
    static constexpr Scalar2 OrientOnYAxis(const Scalar2& position, const Scalar2& yAxis) noexcept {
        const Scalar2& p = position;
        const Scalar2& a = yAxis;
        return {p.X * a.Y + p.Y * a.X, p.Y * a.Y - p.X * a.X};
    }

    explicit constexpr operator Platform::Vector2() const noexcept { return {X.Float(), Y.Float()}; }
    explicit constexpr operator Platform::Vector3() const noexcept { return {X.Float(), Y.Float(), 0.0f}; }
    // The plane lying on the ground: (X, y, Y).
    constexpr Platform::Vector3 ToVectorXZ() const noexcept { return {X.Float(), 0.0f, Y.Float()}; }
    constexpr Platform::Vector3 ToVectorXZ(float y) const noexcept { return {X.Float(), y, Y.Float()}; }
};

}  // namespace Kestrel

template <>
struct std::hash<Kestrel::Scalar2> {
    std::size_t operator()(const Kestrel::Scalar2& v) const noexcept {
        return static_cast<std::uint32_t>(v.GetHashCode());
    }
};
