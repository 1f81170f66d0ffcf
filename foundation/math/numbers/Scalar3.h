/*
 * Carries a planar position plus a third component and converts it to the engine's vectors. The
 * operators return new vectors and work on all three components; Plus and Minus store an
 * operator's result, while Multiply and Divide change X and Y directly and leave Z as it was. The
 * Orient functions pass through Scalar2 and so lose Z. Equality, the hash and the length all take
 * Z into account.
 */
#pragma once
// 3D vector of fixed-point numbers: the planar pair X, Y plus Z, with the arithmetic and length
// rules of Scalar2. Multiply, Divide, Left, Right and IsZero act on the X, Y plane only.
// Text form "x|y|z", invariant culture.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/Scalar2.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

struct Scalar3 {
    // Shared with Scalar2, so both types turn vectors to zero at the same length.
    static constexpr FInt VerySmallEpsilon = Scalar2::VerySmallEpsilon;

    FInt X;
    FInt Y;
    FInt Z;

    constexpr Scalar3() noexcept = default;
    // Z keeps FInt's default of zero; the Orient functions below depend on that for their planar
    // results.
    constexpr explicit Scalar3(const Scalar2& value) noexcept : X(value.X), Y(value.Y) {}
    constexpr Scalar3(FInt x, FInt y, FInt z) noexcept : X(x), Y(y), Z(z) {}
    explicit Scalar3(Platform::Vector2 v) noexcept : X(FInt::Create(v.x)), Y(FInt::Create(v.y)) {}

    constexpr Scalar2 XY() const noexcept { return {X, Y}; }
    // Z is kept.
    constexpr void SetXY(const Scalar2& value) noexcept {
        X = value.X;
        Y = value.Y;
    }

    // Z counts here but not in IsZero: (0, 0, 5) has length 5 and still reports IsZero.
    constexpr FInt LengthSquare() const noexcept { return X * X + Y * Y + Z * Z; }
    FInt Length() const noexcept;
    // Scales all three components by v / Length(); a zero vector is a divide-by-zero error.
    void SetLength(FInt v);
    // The quarter turn of Scalar2::Left, with Z cleared and not carried over: (1, 2, 3) gives (-2,
    // 1, 0).
    constexpr Scalar3 Left() const noexcept { return {-Y, X, FInt::Zero}; }
    constexpr Scalar3 Right() const noexcept { return {Y, -X, FInt::Zero}; }
    // Z is not examined.
    constexpr bool IsZero() const noexcept { return X == FInt::Zero && Y == FInt::Zero; }
    std::string Value() const { return ToString(); }

    void Normalize() noexcept;
    void Normalize(FInt& magnitude) noexcept {
        // Measured before the vector changes. For a vector short enough to become zero, magnitude
        // still holds its original length.
        magnitude = Length();
        Normalize();
    }
    Scalar3 Normalized() const noexcept {
        Scalar3 v = *this;
        v.Normalize();
        return v;
    }

    constexpr void Plus(const Scalar3& a) noexcept { *this = *this + a; }
    constexpr void Minus(const Scalar3& a) noexcept { *this = *this - a; }
    // X and Y only.
    constexpr void Multiply(FInt multiplier) noexcept {
        // (1, 2, 3) multiplied by 2 becomes (2, 4, 3), whereas operator* gives (2, 4, 6), so the
        // two are not interchangeable.
        X = X * multiplier;
        Y = Y * multiplier;
    }
    constexpr void Multiply(std::int32_t multiplier) noexcept { Multiply(FInt(multiplier)); }
    constexpr void Divide(const FInt& divisor) {
        // A zero divisor fails here before anything is stored, so the vector is left unchanged.
        X = X / divisor;
        Y = Y / divisor;
    }
    constexpr void Divide(std::int32_t divisor) { Divide(FInt(divisor)); }

    friend constexpr Scalar3 operator+(const Scalar3& a, const Scalar3& b) noexcept { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Scalar3 operator-(const Scalar3& a, const Scalar3& b) noexcept { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr Scalar3 operator-(const Scalar3& a) noexcept { return {-a.X, -a.Y, -a.Z}; }
    friend constexpr Scalar3 operator+(const Scalar3& a, FInt f) noexcept { return {a.X + f, a.Y + f, a.Z + f}; }
    friend constexpr Scalar3 operator-(const Scalar3& a, FInt f) noexcept { return {a.X - f, a.Y - f, a.Z - f}; }
    friend constexpr Scalar3 operator*(const Scalar3& a, FInt d) noexcept { return {a.X * d, a.Y * d, a.Z * d}; }
    friend constexpr Scalar3 operator*(FInt d, const Scalar3& a) noexcept { return a * d; }
    friend constexpr Scalar3 operator/(const Scalar3& a, FInt d) { return {a.X / d, a.Y / d, a.Z / d}; }

    friend constexpr bool operator==(const Scalar3& a, const Scalar3& b) noexcept {
        // An exact comparison without tolerance; results that differ by one rounding step are
        // unequal.
        return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
    constexpr bool Equals(const Scalar3& other) const noexcept { return *this == other; }
    // True only for a boxed Scalar3 equal to this one.
    bool Equals(const Platform::Any& obj) const {
        // TryAs yields null for a box of another type, so the null test must come before the
        // dereference.
        const Scalar3* other = obj.TryAs<Scalar3>();
        return other != nullptr && *this == *other;
    }
    constexpr std::int32_t GetHashCode() const noexcept {
        // Uses the same three components as operator==, so equal vectors hash alike. X is
        // multiplied to set it apart, but Y and Z are combined by plain XOR: (1, 2, 3) and (1, 3,
        // 2) share a hash and are told apart by equality.
        return Platform::WrapMul(X.GetHashCode(), std::int32_t{397}) ^ Y.GetHashCode() ^ Z.GetHashCode();
    }

    // "1|2|3".
    std::string ToString() const;

    // The planar results of Scalar2's operations of the same names, Z = 0.
    static constexpr Scalar3 OrientOnXAxis(const Scalar3& position, const Scalar3& xAxis) noexcept {
        return Scalar3(Scalar2::OrientOnXAxis(position.XY(), xAxis.XY()));
    }
    static constexpr Scalar3 OrientOnYAxis(const Scalar3& position, const Scalar3& yAxis) noexcept {
        return Scalar3(Scalar2::OrientOnYAxis(position.XY(), yAxis.XY()));
    }

    // Returns a two-component vector whose y holds the ground plane's second axis, unlike the
    // overload with a height, which returns three components.
    constexpr Platform::Vector2 ToVectorXZ() const noexcept { return {X.Float(), Y.Float()}; }
    constexpr Platform::Vector3 ToVectorXZ0() const noexcept { return {X.Float(), 0.0f, Y.Float()}; }
    constexpr Platform::Vector3 ToVectorXZ(float y) const noexcept { return {X.Float(), y, Y.Float()}; }
    // Z becomes the engine's y: (1, 2, 3) gives (1, 3, 2). Scalar3Util::ToScalar3XZY swaps the
    // axes back.
    constexpr Platform::Vector3 ToVectorXZY() const noexcept { return {X.Float(), Z.Float(), Y.Float()}; }
    explicit constexpr operator Platform::Vector2() const noexcept { return {X.Float(), Y.Float()}; }
    // Z is dropped: (X, Y, 0).
    explicit constexpr operator Platform::Vector3() const noexcept { return {X.Float(), Y.Float(), 0.0f}; }
};

}  // namespace Kestrel

template <>
struct std::hash<Kestrel::Scalar3> {
    std::size_t operator()(const Kestrel::Scalar3& v) const noexcept {
        // The unsigned step keeps a negative hash from being sign-extended in a 64-bit size_t: -1
        // becomes 4294967295.
        return static_cast<std::uint32_t>(v.GetHashCode());
    }
};
