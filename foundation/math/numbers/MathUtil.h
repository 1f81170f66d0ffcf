#pragma once
// Scalar math of the library: constants, interpolation curves, clamps and range tests for
// integers, floats, doubles and fixed-point numbers, angles, a fixed-point smooth damping step,
// bit tricks, raw-bit conversions and the text splitters of the value types.
//
// The in/out forms of the fixed-point clamps, Max and Min take the address of the caller's
// variable (their names are shared with forms that return the result); they are templates so
// that a literal 0 picks the value form, not a null pointer.

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "foundation/math/numbers/FInt.h"
#include "platform/engine/Color.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {

class FastRandom;

template <class P>
concept FIntAddress = std::same_as<P, FInt*>;

struct MathUtil {
    MathUtil() = delete;

    // True when fastRandom.NextScalar(100) is at most percent; false without a generator.
    static bool Chance(FastRandom* fastRandom, FInt percent) noexcept;
    // The index of a weighted pick from one generator step; the last index when no running total
    // exceeds the roll (all weights 0 or negative), -1 for no weights.
    static std::int32_t Chance(FastRandom& fastRandom, std::span<const std::int32_t> chances) noexcept;

    static constexpr std::string_view VectorSplitter = "|";
    static constexpr float E = 2.718282f;
    static constexpr float Log10E = 0.4342945f;
    static constexpr float Log2E = 1.442695f;
    static constexpr float Pi = 3.141593f;
    static constexpr float PiOver2 = 1.570796f;
    static constexpr float PiOver4 = 0.7853982f;
    static constexpr float TwoPi = 6.283186f;
    static constexpr float Sqrt12 = 0.70710677f;
    // The largest finite float, not the IEEE infinity.
    static constexpr float Infinity = 3.4028235e38f;
    static constexpr float LargeFloat = 1e18f;
    static constexpr float Epsilon = 1.1920929e-07f;
    static constexpr float ConvexDistanceMargin = 0.04f;
    static constexpr float RadiansPerDegree = Pi / 180.0f;
    static constexpr float DegreesPerRadian = 180.0f / Pi;
    static constexpr std::int32_t SecondsPerHour = 3600;

    // Separator of the parts of one value, and of list items.
    static constexpr std::string_view ValueSplitter = "|";
    static constexpr std::string_view ArraySplitter = ",";
    static const Platform::Culture& NumericalFormatProvider() noexcept { return Platform::Culture::Invariant(); }

    // ---- Interpolation and curves ----

    static constexpr float Lerp(float value1, float value2, float amount) { return value1 + (value2 - value1) * amount; }
    static constexpr FInt Lerp(FInt a, FInt b, FInt frac) { return a + (b - a) * frac; }
    // Moves value toward target by step without passing it.
    static constexpr float LerpTill(float value, float step, float target) {
        if (target > value) {
            const float next = value + step;
            return next >= target ? target : next;
        }
        const float next = value - step;
        return next <= target ? target : next;
    }
    static constexpr float SmoothStep(float value1, float value2, float amount) {
        const float a = amount < 0.0f ? 0.0f : amount > 1.0f ? 1.0f : amount;
        return value1 + (value2 - value1) * (a * a * (3.0f - 2.0f * a));
    }
    static float SmoothCos(float frac) { return (1.0f - Platform::FloatMath::Cos(frac * 3.1415927f)) / 2.0f; }
    // 0 at 0 and 1, 1 at 0.5.
    static constexpr float SmoothArc(float destCoef) {
        const float d = 2.0f * destCoef - 1.0f;
        return 1.0f - d * d;
    }
    // Two cosine-eased legs, start to bump until bumpFrac, then bump to end; false once ended.
    static bool SmoothStepDouble(float frac, float bumpFrac, float start, float end, float bump, float& result);
    static constexpr float CatmullRom(float value1, float value2, float value3, float value4, float amount) {
        const float t = amount, t2 = t * t, t3 = t2 * t;
        return 0.5f * (2.0f * value2 + (value3 - value1) * t +
                       (2.0f * value1 - 5.0f * value2 + 4.0f * value3 - value4) * t2 +
                       (3.0f * value2 - value1 - 3.0f * value3 + value4) * t3);
    }
    static constexpr float Hermite(float value1, float tangent1, float value2, float tangent2, float amount) {
        const float t = amount, t2 = t * t, t3 = t2 * t;
        return (2.0f * t3 - 3.0f * t2 + 1.0f) * value1 + (3.0f * t2 - 2.0f * t3) * value2 +
               (t3 - 2.0f * t2 + t) * tangent1 + (t3 - t2) * tangent2;
    }
    static constexpr float Barycentric(float value1, float value2, float value3, float amount1, float amount2) {
        return value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2;
    }
    // Element-wise blend with time clamped to [0, 1].
    static void MatrixLerp(const Platform::Matrix4x4& from, const Platform::Matrix4x4& to, float time,
                           Platform::Matrix4x4& result);
    // Three-colour gradient over [transitionMin, transitionMax].
    static Platform::Color Lerp(float frac, Platform::Color colorLeft, Platform::Color colorMiddle, Platform::Color colorRight,
                                float transitionMin, float transitionMiddle, float transitionMax);
    // One step of a critically damped approach; never overshoots target.
    static FInt SmoothDamp(FInt current, FInt target, FInt& currentVelocity, FInt smoothTime, FInt maxSpeed, FInt deltaTime);
    // Shifts the window left, stores newValue last and returns the mean (NaN for an empty window).
    static float AverageStep(std::span<float> values, float newValue);

    // ---- Clamps and range tests ----

    // max also for NaN.
    static constexpr float Clamp(float value, float min, float max) {
        if (value > max || value != value) return max;
        return value < min ? min : value;
    }
    static constexpr double Clamp(double value, double min, double max) {
        if (!(value < max)) return max;
        return value <= min ? min : value;
    }
    static constexpr std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max) {
        if (value > max) return max;
        return value < min ? min : value;
    }
    // [0, 1]; NaN gives 1.
    static constexpr float Clamp(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Clamp(float value, float minMax) { return Clamp(value, -minMax, minMax); }

    static constexpr FInt Clamp(FInt value, FInt min, FInt max) {
        if (value > max) return max;
        return value < min ? min : value;
    }
    template <FIntAddress P>
    static void Clamp(P value, FInt min, FInt max) {
        FInt& v = *Checked(value);
        v = Clamp(v, min, max);
    }
    // True only when value changed.
    static bool TryClamp(FInt* value, FInt min, FInt max) {
        FInt& v = *Checked(value);
        const FInt clamped = Clamp(v, min, max);
        const bool changed = clamped != v;
        v = clamped;
        return changed;
    }
    static constexpr FInt Clamp(FInt value) { return Clamp(value, FInt::Zero, FInt::One); }
    template <FIntAddress P>
    static void Clamp(P value) { Clamp(value, FInt::Zero, FInt::One); }
    static void NotLowerThanZero(FInt* result) {
        FInt& v = *Checked(result);
        if (v.RawValue < 0) v = FInt::Zero;
    }
    static constexpr FInt Max(FInt a, FInt b) { return a > b ? a : b; }
    static constexpr FInt Min(FInt a, FInt b) { return a < b ? a : b; }
    template <FIntAddress P>
    static void Max(P result, FInt other) {
        FInt& v = *Checked(result);
        if (other > v) v = other;
    }
    template <FIntAddress P>
    static void Min(P result, FInt other) {
        FInt& v = *Checked(result);
        if (other < v) v = other;
    }

    static constexpr float ClampedAndNormalized(float value, float min, float max) {
        if (value < min) return 0.0f;
        if (value > max) return 1.0f;
        return (value - min) / (max - min);
    }
    // Both bounds included.
    static constexpr bool IfInRange(std::int32_t value, std::int32_t min, std::int32_t max) { return min <= value && value <= max; }
    static constexpr bool IfInRange(float value, float min, float max) { return min <= value && value <= max; }
    static constexpr bool IfInRange(FInt value, FInt min, FInt max) { return min <= value && value <= max; }
    static constexpr float Distance(float value1, float value2) {
        const float d = value1 - value2;
        return d < 0.0f ? -d : d;
    }

    // ---- Angles ----

    static constexpr float ToDegrees(float radians) { return radians * 57.29578f; }
    // Into [-pi, pi].
    static float NormalizeAngle(float angleInRadians) {
        float r = std::fmod(angleInRadians, 6.283186f);
        if (r < -3.141593f) r += 6.283186f;
        else if (r > 3.141593f) r -= 6.283186f;
        return r;
    }
    // The counter-clockwise turn from angle1 to angle2, for angles in [0, 2 pi).
    static constexpr float AngleDelta(float angle1, float angle2) {
        if (angle2 < angle1) angle2 += 6.283186f;
        return angle2 - angle1;
    }

    // ---- Integers and bits ----

    // The least power of two not below val: 0 for 0 and negative values but the smallest, -2^31
    // (bit pattern 2^31) above 2^30.
    static constexpr std::int32_t NextPowerOfTwo(std::int32_t val) noexcept { return Platform::FloatMath::NextPowerOfTwo(val); }
    // (value + 1) remainder length, with the sign of the dividend.
    static constexpr std::int32_t Loop(std::int32_t value, std::int32_t length) {
        return Platform::CheckedRem(Platform::WrapAdd(value, 1), length);
    }
    // Ping-pong step; the value is not clamped to min or max.
    static constexpr float Cycle(float value, float step, float max, float min, bool& increase) {
        if (increase) {
            value += step;
            if (value >= max) increase = false;
        } else {
            value -= step;
            if (value <= min) increase = true;
        }
        return value;
    }
    // Left rotation for non-negative values; sign bits fill in for negative ones.
    static constexpr std::int32_t CircularBitShift(std::int32_t value, std::int32_t shift) noexcept {
        return Platform::ShiftLeft(value, shift) | Platform::ShiftRight(value, static_cast<int>(Platform::WrapNeg(shift)));
    }
    static constexpr bool IsBitSet(std::uint8_t b, std::int32_t pos) noexcept {
        return (std::int32_t{b} & Platform::ShiftLeft(std::int32_t{1}, pos)) != 0;
    }
    static constexpr float KmPerHourToMetresPerSecond(float speed) { return speed * 1000.0f / 3600.0f; }

    // ---- Fixed-point and raw-bit conversions ----

    // Through the double root; a negative value gives 0.
    static FInt Sqrt(FInt a) { return FInt(std::sqrt(a.Double())); }
    // The text is the raw value ("32768" is 1.0).
    static FInt ScalarFromIntString(std::string_view value);
    static constexpr FInt ScalarFromBytes(std::int64_t value) noexcept { return FInt::FromRaw(value); }
    static constexpr float FloatFromBytes(std::int64_t value) noexcept {
        return std::bit_cast<float>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    }
    static constexpr float FloatFromBytes(std::int32_t value) noexcept { return std::bit_cast<float>(value); }
    static constexpr double DoubleFromBytes(std::int32_t value) noexcept {
        return std::bit_cast<double>(std::uint64_t{static_cast<std::uint32_t>(value)});
    }
    static constexpr std::int32_t ToBytes(float value) noexcept { return std::bit_cast<std::int32_t>(value); }
    static constexpr std::int64_t ToBytes(double value) noexcept { return std::bit_cast<std::int64_t>(value); }
    static constexpr std::int64_t ToLong(double value) noexcept { return std::bit_cast<std::int64_t>(value); }

    // ---- Text ----

    // "0.##" and "0.###" in the invariant culture.
    static std::string ToStringDecimal2(float value);
    static std::string ToStringDecimal3(float value);

private:
    static FInt* Checked(FInt* value) {
        Platform::ThrowIfNull(value, "value");
        return value;
    }
};

}  // namespace Kestrel
