/*
 * Gives engine code stateless float and int32 helpers: trigonometry, limits, rounding,
 * interpolation, angles, damping and powers of two. The larger helpers build on a few small ones:
 * Clamp01 bounds the interpolation factors, Repeat carries PingPong and DeltaAngle, and DeltaAngle
 * turns the plain helpers into their angle versions. Angles in those versions are in degrees,
 * while the trigonometric functions take and return radians. Only the damping overloads without a
 * deltaTime argument read outside state, the frame time; the spring's velocity stays with the
 * caller between calls.
 */
#pragma once
// Single-precision scalar math of the engine. Transcendental functions evaluate in double and
// round to float once, as the original engine's math did; integer results saturate.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

#include "platform/engine/Time.h"
#include "platform/runtime/Arithmetic.h"

namespace Platform {

struct FloatMath {
    FloatMath() = delete;

    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive (denormal) float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    // Takes y first. The signs of both arguments pick the quadrant, which Atan(y / x) would lose:
    // Atan2(1, -1) is about 2.356, Atan(-1) about -0.785.
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    // Logarithm of f to base p. The quotient is formed in double and rounded once, so Log(8, 2)
    // gives 3.
    static float Log(float f, float p) {
        return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
    }
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

    static constexpr float Abs(float f) { return std::fabs(f); }
    // Negation goes through WrapNeg because a plain -v overflows for the smallest int32, which has
    // no positive counterpart.
    static constexpr std::int32_t Abs(std::int32_t v) { return v < 0 ? WrapNeg(v) : v; }

    // A comparison with NaN is false, so b is returned whenever either argument is NaN: Min(NaN,
    // 1) is 1, but Min(1, NaN) is NaN.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
    static constexpr std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
    // Of a list: 0 for an empty one.
    static constexpr float Min(std::span<const float> values) {
        // Covers the empty span before values[0] is read. In the float versions a NaN in first
        // place stays the result, while a later NaN is skipped.
        if (values.empty()) return 0.0f;
        float m = values[0];
        for (float v : values.subspan(1)) if (v < m) m = v;
        return m;
    }
    static constexpr float Max(std::span<const float> values) {
        if (values.empty()) return 0.0f;
        float m = values[0];
        for (float v : values.subspan(1)) if (v > m) m = v;
        return m;
    }
    static constexpr std::int32_t Min(std::span<const std::int32_t> values) {
        if (values.empty()) return 0;
        std::int32_t m = values[0];
        for (std::int32_t v : values.subspan(1)) if (v < m) m = v;
        return m;
    }
    static constexpr std::int32_t Max(std::span<const std::int32_t> values) {
        if (values.empty()) return 0;
        std::int32_t m = values[0];
        for (std::int32_t v : values.subspan(1)) if (v > m) m = v;
        return m;
    }
    // The explicit span selects the span overload; passing v itself would call this function again
    // without end.
    static constexpr float Min(std::initializer_list<float> v) { return Min(std::span<const float>(v.begin(), v.size())); }
    static constexpr float Max(std::initializer_list<float> v) { return Max(std::span<const float>(v.begin(), v.size())); }
    static constexpr std::int32_t Min(std::initializer_list<std::int32_t> v) {
        return Min(std::span<const std::int32_t>(v.begin(), v.size()));
    }
    static constexpr std::int32_t Max(std::initializer_list<std::int32_t> v) {
        return Max(std::span<const std::int32_t>(v.begin(), v.size()));
    }

    // 1 for zero and positive values, -1 otherwise.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Expects min <= max. The lower bound is tested first, so Clamp(5, 10, 0) gives 10. NaN fails
    // both tests and comes back unchanged.
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) {
        if (value < 0.0f) return 0.0f;
        if (value > 1.0f) return 1.0f;
        return value;
    }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        // Also works with a > b: for a = 20, b = 10, value = 15 it is -5 / -10 = 0.5. The test for
        // a != b keeps out the division by zero.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour.
    static float Round(float f) { return RoundHalfEven(f); }
    // Rounds towards negative infinity, so -0.5 gives -1 where a plain cast would give 0. The
    // saturating cast matters for large values, as a plain cast of an out-of-range float is
    // undefined.
    static std::int32_t FloorToInt(float f) { return SaturatingCast<std::int32_t>(std::floor(f)); }
    static std::int32_t CeilToInt(float f) { return SaturatingCast<std::int32_t>(std::ceil(f)); }
    static std::int32_t RoundToInt(float f) { return SaturatingCast<std::int32_t>(RoundHalfEven(f)); }

    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        // Because floor rounds down, negative t wraps upwards: Repeat(-30, 360) is -30 + 360 =
        // 330. The clamp catches results that rounding pushes just outside the range. Length must
        // be positive; zero yields NaN.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Folds a period of twice the length into a rise and a fall: PingPong(5, 3) keeps t = 5,
        // then gives 3 - |5 - 3| = 1.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, which the next
        // line turns into -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // The result is not wrapped back: LerpAngle(350, 10, 0.5) is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        // Landing on the target when it is within reach prevents overshoot. A negative maxDelta
        // never passes this test and moves current away from the target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        // Within reach, the caller's own target is returned, even if it is a full turn away from
        // current. Otherwise the result stays near current: from 350 towards 10 by 5 gives 355.
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Hermite interpolation from `from` to `to`, t clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t² - 2t³ has zero slope at both ends. For from = 0, to = 10, t = 0.25 it
        // gives 0.15625, so the result is 1.5625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // One step of a critically damped spring from current towards target; updates velocity.
    // Never passes the target: on overshoot it lands there with zero velocity.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        // The lower bound keeps the division below finite when smoothTime is zero or negative.
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // Approximates e^-x without calling std::exp: for x = 1 it gives about 0.3683 against
        // 0.3679.
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        const float originalTo = target;
        const float maxChange = maxSpeed * smoothTime;
        // Limiting the gap limits the speed; with an infinite maxSpeed it changes nothing. The
        // target is then moved to match the limited gap, so originalTo must be saved beforehand
        // for the overshoot test.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        const float temp = (currentVelocity + omega * change) * deltaTime;
        // Must use the old velocity, already taken into temp. With current 0, target 10, velocity
        // 0, smoothTime 1 and deltaTime 0.5, temp is -10, the new velocity about 7.37 and the
        // output about 2.63.
        currentVelocity = (currentVelocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // The two sides agree when a rising value has passed the target, or a falling one has
        // reached or passed it.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            // Exactly (output - originalTo) / deltaTime, without the 0 / 0 of a zero step.
            currentVelocity = 0.0f;
        }
        return output;
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        // Moves the target to its equivalent nearest to current, so the spring takes the short
        // way: from 350, a target of 10 becomes 370.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    // The same over this frame's Time::deltaTime().
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
    }

    // |b - a| below a millionth of the larger magnitude (or 8 denormal steps near zero).
    static constexpr bool Approximately(float a, float b) {
        // The relative part vanishes when one side is zero, so 0 and 1e-10 are not approximately
        // equal. Two equal infinities give false too, as their difference is NaN.
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Zero and negative values are not powers of two.
    static constexpr bool IsPowerOfTwo(std::int32_t value) {
        // Clearing the lowest set bit leaves nothing only for a single-bit value: 8 & 7 is 0, 6 &
        // 5 is 4.
        return value > 0 && (value & (value - 1)) == 0;
    }
    // The smallest power of two >= value, for 1 <= value <= 2^30; 0 for 0.
    static constexpr std::int32_t NextPowerOfTwo(std::int32_t value) {
        // Subtracting first keeps exact powers unchanged. The shifts then fill every bit below the
        // highest: 5 becomes 4, then 7, then 8. Unsigned arithmetic lets 0 wrap round and back to
        // 0.
        auto v = static_cast<std::uint32_t>(value) - 1u;
        v |= v >> 16;
        v |= v >> 8;
        v |= v >> 4;
        v |= v >> 2;
        v |= v >> 1;
        return static_cast<std::int32_t>(v + 1u);
    }
    static constexpr std::int32_t ClosestPowerOfTwo(std::int32_t value) {
        const std::int32_t next = NextPowerOfTwo(value);
        const std::int32_t previous = ShiftRight(next, 1);
        // A tie goes to the larger power: 5 gives 4, but 6 lies 2 from both 4 and 8 and gives 8.
        return WrapSub(value, previous) < WrapSub(next, value) ? previous : next;
    }
};

}  // namespace Platform
