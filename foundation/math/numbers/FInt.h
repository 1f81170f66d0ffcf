#pragma once
// The library's deterministic fractional number: a signed 64-bit raw value with 15 fraction
// bits (value = RawValue / 32768).
//
// Raw arithmetic wraps silently on overflow: a product wraps once the exact product reaches
// 2^33 in magnitude, a quotient once the dividend does (its raw value shifted left by 15 leaves
// the 64-bit range). Division and remainder by zero throw DivideByZeroException; MinValue / -1
// wraps to MinValue. Conversions from float and double round value * 32768 half to even and
// saturate (NaN gives 0). Text forms pass through a 32-bit float in the invariant culture.
//
// The raw constructor of the original is FromRaw: a constructor from a 64-bit integer would
// collide with the implicit conversion from a 32-bit integer, which makes the whole number.
// Operators with an integer operand take the integer through that conversion (exact for every
// 32-bit integer), which gives the same results as dedicated integer forms.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Any.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct FInt {
    PLATFORM_STRUCT(FInt, "Kestrel")

    static constexpr std::int32_t SHIFT_AMOUNT = 15;
    static constexpr std::int64_t OneRaw = 32768;
    static constexpr std::int32_t OneI = 32768;
    static constexpr std::int32_t Size = 8;

    static const FInt One;
    static const FInt Zero;
    static const FInt Half;
    static const FInt Epsilon;
    static const FInt MinValue;
    static const FInt MaxValue;

    // Trigonometric constants, at 4096 raw units per unit.
    static const FInt PI;
    static const FInt TwoPIF;
    static const FInt PIOver180F;
    static const FInt threehalfs;

    std::int64_t RawValue = 0;

    constexpr FInt() = default;
    // The whole number value.
    constexpr FInt(std::int32_t value) noexcept : RawValue(Platform::ShiftLeft(std::int64_t{value}, SHIFT_AMOUNT)) {}  // NOLINT
    // value * 32768 rounded half to even, in double arithmetic.
    FInt(double value) noexcept : RawValue(FromScaled(value * 32768.0)) {}  // NOLINT
    // The same as Create(value): the product is taken in float arithmetic.
    explicit FInt(float value) noexcept : RawValue(FromScaled(static_cast<double>(value * 32768.0f))) {}

    static constexpr FInt FromRaw(std::int64_t raw) noexcept {
        FInt f;
        f.RawValue = raw;
        return f;
    }
    // With UseMultiple the whole number StartingRawValue (shifted in 64 bits), else that raw value.
    static constexpr FInt Create(std::int64_t StartingRawValue, bool UseMultiple) noexcept {
        return FromRaw(UseMultiple ? Platform::ShiftLeft(StartingRawValue, SHIFT_AMOUNT) : StartingRawValue);
    }
    static FInt Create(float value) noexcept { return FInt(value); }

    // PreDecimal + PostDecimal / 1000; PostDecimal carries its own sign: (-3, 250) is -2.75.
    static FInt FromParts(std::int32_t PreDecimal, std::int32_t PostDecimal) {
        FInt f(PreDecimal);
        if (PostDecimal != 0) f = f + Create(static_cast<float>(PostDecimal)) / FInt(1000);
        return f;
    }
    static constexpr FInt IntegerToScalar(std::int32_t value, std::int32_t divider) { return FInt(value) / FInt(divider); }
    static constexpr FInt IntegerToScalarSquare(std::int32_t value, std::int32_t divider) {
        const FInt f = IntegerToScalar(value, divider);
        return f * f;
    }

    // Floor of the value, low 32 bits.
    constexpr std::int32_t Int() const noexcept {
        return static_cast<std::int32_t>(Platform::ShiftRight(RawValue, SHIFT_AMOUNT));
    }
    constexpr float Float() const noexcept { return static_cast<float>(RawValue) * (1.0f / 32768.0f); }
    constexpr double Double() const noexcept { return static_cast<double>(RawValue) * (1.0 / 32768.0); }
    constexpr explicit operator std::int32_t() const noexcept { return Int(); }
    constexpr explicit operator float() const noexcept { return Float(); }

    constexpr FInt Inverse() const noexcept { return FromRaw(Platform::WrapNeg(RawValue)); }
    // MinValue stays MinValue.
    constexpr FInt Absolute() const noexcept { return RawValue < 0 ? Inverse() : *this; }
    static constexpr FInt Abs(FInt F) noexcept { return F.Absolute(); }
    // Nearest whole number, halves up: -2.5 gives -2, 2.5 gives 3.
    constexpr FInt Round() const noexcept { return FromRaw(Platform::WrapAdd(RawValue, std::int64_t{16384}) & ~std::int64_t{32767}); }
    constexpr std::int32_t RoundInt() const noexcept {
        return static_cast<std::int32_t>(Platform::ShiftRight(Platform::WrapAdd(RawValue, std::int64_t{16384}), SHIFT_AMOUNT));
    }
    // The fraction above the floor, never negative: -0.25 gives 0.75.
    constexpr FInt Reminder() const noexcept { return FromRaw(RawValue & kReminderMask); }
    constexpr void Pow2() noexcept { *this = *this * *this; }

    static constexpr void Min(FInt& resultValueA, const FInt& valueB) noexcept {
        if (valueB.RawValue < resultValueA.RawValue) resultValueA = valueB;
    }
    static constexpr void Max(FInt& resultValueA, const FInt& valueB) noexcept {
        if (valueB.RawValue > resultValueA.RawValue) resultValueA = valueB;
    }

    // Newton's method from the mean of f and one; f must not be negative.
    static constexpr FInt Sqrt(FInt f, std::int32_t NumberOfIterations) {
        if (f.RawValue == 0) return FromRaw(0);
        std::int64_t g = Platform::ShiftRight(Platform::WrapAdd(f.RawValue, OneRaw), 1);
        const std::int64_t scaled = Platform::ShiftLeft(f.RawValue, SHIFT_AMOUNT);
        for (std::int32_t i = 0; i < NumberOfIterations; ++i)
            g = Platform::ShiftRight(Platform::WrapAdd(g, Platform::CheckedDiv(scaled, g)), 1);
        return FromRaw(g);
    }
    // 0 for zero and negative values; four steps up to 12.5, ten above.
    static constexpr FInt Sqrt(FInt f) {
        if (f.RawValue <= 0) return FromRaw(0);
        return Sqrt(f, f.RawValue <= 409600 ? 4 : 10);
    }
    // +0 for a zero argument.
    static float Sqrt(float z);

    // Table sine and its relatives (angles and results at 4096 raw units per unit).
    static FInt Sin(FInt i);
    static FInt Cos(FInt i);
    static FInt Tan(FInt i);
    static constexpr FInt mul(FInt F1, FInt F2) noexcept { return F1 * F2; }
    // ArithmeticException "Bad Asin Input:..." beyond +-1.
    static FInt Asin(FInt F);
    static FInt Atan(FInt F);
    // F1 vertical, F2 horizontal.
    static FInt Atan2(FInt F1, FInt F2);
    static FInt Q_rsqrt(FInt number);
    static FInt SqrtQuick(FInt z);

    // A float and an integer side by side.
    struct FloatIntUnion {
        float f = 0;
        std::int32_t tmp = 0;
    };

    // ---- Operators ----

    friend constexpr FInt operator+(FInt a, FInt b) noexcept { return FromRaw(Platform::WrapAdd(a.RawValue, b.RawValue)); }
    friend constexpr FInt operator-(FInt a, FInt b) noexcept { return FromRaw(Platform::WrapSub(a.RawValue, b.RawValue)); }
    friend constexpr FInt operator*(FInt a, FInt b) noexcept {
        return FromRaw(Platform::ShiftRight(Platform::WrapMul(a.RawValue, b.RawValue), SHIFT_AMOUNT));
    }
    friend constexpr FInt operator/(FInt a, FInt b) {
        return FromRaw(Platform::CheckedDiv(Platform::ShiftLeft(a.RawValue, SHIFT_AMOUNT), b.RawValue));
    }
    // Takes the sign of the dividend.
    friend constexpr FInt operator%(FInt a, FInt b) { return FromRaw(Platform::CheckedRem(a.RawValue, b.RawValue)); }

    friend constexpr bool operator==(FInt a, FInt b) noexcept { return a.RawValue == b.RawValue; }
    friend constexpr auto operator<=>(FInt a, FInt b) noexcept { return a.RawValue <=> b.RawValue; }

    constexpr FInt operator-() const noexcept { return Inverse(); }
    constexpr FInt operator+() const noexcept { return *this; }
    constexpr FInt& operator++() noexcept { RawValue = Platform::WrapAdd(RawValue, OneRaw); return *this; }
    constexpr FInt& operator--() noexcept { RawValue = Platform::WrapSub(RawValue, OneRaw); return *this; }
    constexpr FInt operator++(int) noexcept { FInt old = *this; ++*this; return old; }
    constexpr FInt operator--(int) noexcept { FInt old = *this; --*this; return old; }
    // Shift counts are taken AND 63.
    friend constexpr FInt operator<<(FInt a, std::int32_t n) noexcept { return FromRaw(Platform::ShiftLeft(a.RawValue, n)); }
    friend constexpr FInt operator>>(FInt a, std::int32_t n) noexcept { return FromRaw(Platform::ShiftRight(a.RawValue, n)); }

    constexpr FInt& operator+=(FInt b) noexcept { return *this = *this + b; }
    constexpr FInt& operator-=(FInt b) noexcept { return *this = *this - b; }
    constexpr FInt& operator*=(FInt b) noexcept { return *this = *this * b; }
    constexpr FInt& operator/=(FInt b) { return *this = *this / b; }
    constexpr FInt& operator%=(FInt b) { return *this = *this % b; }

    // ---- Identity and text ----

    // True only for a boxed FInt with the same raw value.
    bool Equals(const Platform::Any& obj) const {
        const FInt* other = obj.TryAs<FInt>();
        return other != nullptr && other->RawValue == RawValue;
    }
    constexpr std::int32_t GetHashCode() const noexcept {
        const auto u = static_cast<std::uint64_t>(RawValue);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32));
    }

    // The Float value, at most 7 significant digits, invariant culture.
    std::string ToString() const;
    // The Float value in a numeric format ("0.##", "F2", ...), invariant culture.
    std::string ToString(std::string_view format) const;
    std::string ToStringDecimal2() const;
    std::string ToStringDecimal3() const;
    // A 32-bit float in the invariant culture (sign, point, exponent, blanks around, commas as
    // group separators), then Create. FormatException for a text that is no number,
    // OverflowException for a number beyond the float range.
    static FInt Parse(std::string_view text);

private:
    static constexpr std::int64_t kReminderMask = 32767;

    static std::int64_t FromScaled(double x) noexcept {
        return Platform::SaturatingCast<std::int64_t>(Platform::RoundHalfEven(x));
    }
};

inline constexpr FInt FInt::One = FInt::FromRaw(32768);
inline constexpr FInt FInt::Zero = FInt::FromRaw(0);
inline constexpr FInt FInt::Half = FInt::FromRaw(16384);
inline constexpr FInt FInt::Epsilon = FInt::FromRaw(1);
inline constexpr FInt FInt::MinValue = FInt::FromRaw(INT64_MIN);
inline constexpr FInt FInt::MaxValue = FInt::FromRaw(INT64_MAX);
inline constexpr FInt FInt::PI = FInt::FromRaw(12868);
inline constexpr FInt FInt::TwoPIF = FInt::PI + FInt::PI;
inline constexpr FInt FInt::PIOver180F = FInt::PI / 180;
inline constexpr FInt FInt::threehalfs = FInt::Half * 3;

}  // namespace Kestrel

template <>
struct std::hash<Kestrel::FInt> {
    std::size_t operator()(Kestrel::FInt f) const noexcept { return static_cast<std::uint32_t>(f.GetHashCode()); }
};
