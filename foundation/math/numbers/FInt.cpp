/*
 * Computes the trigonometric functions of the fixed-point type and converts it to and from text.
 * Cos and Tan both go through Sin, which reads one shared constant table; Atan2 passes its ratio
 * to Atan, which rests on Asin and the header's Sqrt. Nothing here keeps mutable state, so calls
 * need no order.
 */
#include "foundation/math/numbers/FInt.h"

#include <array>
#include <cmath>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

namespace {

// sin(d degrees) * 4096 for d = 0..90; the table's own values, not recomputed.
constexpr std::array<std::int32_t, 91> kSinTable = {
    0,    71,   142,  214,  285,  357,  428,  499,  570,  641,  711,  781,  851,  921,  990,  1060,
    1128, 1197, 1265, 1333, 1400, 1468, 1534, 1600, 1665, 1730, 1795, 1859, 1922, 1985, 2048, 2109,
    2170, 2230, 2290, 2349, 2407, 2464, 2521, 2577, 2632, 2686, 2740, 2793, 2845, 2896, 2946, 2995,
    3043, 3091, 3137, 3183, 3227, 3271, 3313, 3355, 3395, 3434, 3473, 3510, 3547, 3582, 3616, 3649,
    3681, 3712, 3741, 3770, 3797, 3823, 3849, 3872, 3895, 3917, 3937, 3956, 3974, 3991, 4006, 4020,
    4033, 4045, 4056, 4065, 4073, 4080, 4086, 4090, 4093, 4095, 4096};

// The full turn at 4096 per unit.
constexpr std::int64_t kFixed25736 = 25736;

// Table entry i interpolated by j tenths (i and j as raw integers).
FInt sin_lookup(FInt i, FInt j) {
    const std::int64_t index = i.RawValue;
    Platform::CheckIndex(index, kSinTable.size());
    // Entry 90 has no successor, so interpolation stops at index 89. Index 30 with j = 5 lies
    // between 2048 and 2109: the step is 61 * 5 / 10, cut to 30, giving raw 2078.
    if (j.RawValue >= 1 && j.RawValue <= 9 && index <= 89) {
        const FInt a = FInt::FromRaw(kSinTable[static_cast<std::size_t>(index)]);
        const FInt b = FInt::FromRaw(kSinTable[static_cast<std::size_t>(index) + 1]);
        return a + ((b - a) / FInt::FromRaw(10)) * j;
    }
    return FInt::FromRaw(kSinTable[static_cast<std::size_t>(index)]);
}

}  // namespace

FInt FInt::Sin(FInt i) {
    // Reduce into [0, 25736]; a modulo instead of stepping by whole turns, with the same results.
    std::int64_t r = i.RawValue;
    // The remainder keeps the sign of r, so a negative result needs one more turn: -1 becomes
    // 25735. Exactly 25736 is left as it is, while 25737 becomes 1.
    if (r < 0) {
        r %= kFixed25736;
        if (r < 0) r += kFixed25736;
    } else if (r > kFixed25736) {
        r %= kFixed25736;
    }
    const FInt angle = FromRaw(r);
    // Whole degrees and tenths, through the type's own operators (714 is ten degrees raw).
    const FInt k = (angle * FromRaw(10)) / FromRaw(714);
    const FInt j = (angle * FromRaw(100)) / FromRaw(714) - k * FromRaw(10);
    // Each branch mirrors or shifts k so that the table index stays within 0 to 90; the two upper
    // ones negate the result.
    if (k.RawValue <= 90) return sin_lookup(k, j);
    if (k.RawValue <= 180) return sin_lookup(FromRaw(180) - k, j);
    if (k.RawValue <= 270) return -sin_lookup(k - FromRaw(180), j);
    return -sin_lookup(FromRaw(360) - k, j);
}

FInt FInt::Cos(FInt i) { return Sin(i + FromRaw(6435)); }

// Throws DivideByZeroException when Cos gives raw 0.
FInt FInt::Tan(FInt i) { return Sin(i) / Cos(i); }

FInt FInt::Asin(FInt F) {
    // Works on the magnitude and applies the sign at the end. The range check also keeps One - x
    // from going negative before the root.
    const FInt x = Abs(F);
    if (x > One) throw Platform::ArithmeticException("Bad Asin Input:" + Platform::FormatNumber(x.Double()));
    FInt p = mul(FromRaw(4), x);
    p = mul(p - FromRaw(18), x);
    p = mul(p + FromRaw(43), x);
    p = mul(p - FromRaw(109), x);
    const FInt s = Sqrt(One - x);
    const FInt q = s * (p + FromRaw(804));
    const FInt h = PI / 2;
    return F.RawValue >= 0 ? h - q : q - h;
}

// Turns a tangent into the matching sine, F / sqrt(1 + F^2), for Asin.
FInt FInt::Atan(FInt F) { return Asin(F / Sqrt(One + F * F)); }

FInt FInt::Atan2(FInt F1, FInt F2) {
    // The tests on F2 come before each division, so a zero F2 never becomes a divisor.
    if (F1.RawValue == 0 && F2.RawValue == 0) return FromRaw(0);
    if (F2.RawValue > 0) return Atan(F1 / F2);
    if (F2.RawValue < 0) {
        const FInt t = Atan(Abs(F1 / F2));
        return F1.RawValue < 0 ? t - PI : PI - t;
    }
    return F1.RawValue > 0 ? PI / 2 : (-PI) / 2;
}

FInt FInt::Q_rsqrt(FInt number) {
    const FInt x2 = number * Half;
    FInt y = FromRaw(Platform::WrapSub(Create(1597463040.0f).RawValue, Platform::ShiftRight(number.RawValue, 1)));
    y = y * (threehalfs - ((x2 * y) * y));
    return y;
}

FInt FInt::SqrtQuick(FInt z) { return z == 0 ? FromRaw(0) : Sqrt(z); }

// Negative zero also compares equal to 0.0f and yields +0, where std::sqrt would keep the sign.
float FInt::Sqrt(float z) { return z == 0.0f ? 0.0f : std::sqrt(z); }

// A float holds 24 significant bits, so raw values beyond 2^24 (512.0) may lose low bits in the
// text.
std::string FInt::ToString() const { return Platform::FormatNumber(Float(), {}, Platform::Culture::Invariant()); }

std::string FInt::ToString(std::string_view format) const {
    return Platform::FormatNumber(Float(), format, Platform::Culture::Invariant());
}

std::string FInt::ToStringDecimal2() const { return ToString("0.##"); }

std::string FInt::ToStringDecimal3() const { return ToString("0.###"); }

// "0.1" scales to about 3276.8 and is stored as raw 3277.
FInt FInt::Parse(std::string_view text) { return Create(Platform::ParseFloat(text, Platform::Culture::Invariant())); }

}  // namespace Kestrel
