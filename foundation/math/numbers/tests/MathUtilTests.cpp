/*
 * Pins the numeric results of MathUtil's helpers at their edges: clamps, curves, damping, angles,
 * bit tricks, fixed-point and raw-bit conversions, and number texts. Expected values are mostly
 * exact, because the inputs are picked so that the float or fixed-point answer has no rounding
 * left; tolerances appear where pi, a cosine or repeated steps come in. The FInt checks rest on a
 * scale of 32768 raw units to one. Several helpers edit a value through a pointer or reference, so
 * within a test the order of statements matters: later lines start from what earlier ones left in
 * the variable.
 */
#include "foundation/math/numbers/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Zero and negatives give 0, and anything above 2^30 gives the lowest int, since 2^31 does not
// fit. These are the results of subtracting one, filling all lower bits and adding one in wrapping
// 32-bit arithmetic: 5 becomes 4, then 7, then 8; 0 becomes all ones, then 0; the lowest int wraps
// to the highest and back.
TEST(MathUtil, NextPowerOfTwo) {
    struct Case {
        std::int32_t in, out;
    };
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{5, 8}, Case{16, 16}, Case{1000, 1024},
                         Case{1 << 30, 1 << 30}, Case{(1 << 30) + 1, min}, Case{std::numeric_limits<std::int32_t>::max(), min},
                         Case{-1, 0}, Case{-1000, 0}, Case{min, min}}) {
        EXPECT_EQ(MathUtil::NextPowerOfTwo(c.in), c.out) << c.in;
    }
}

TEST(MathUtil, ClampsOfEveryKind) {
    // NaN compares false with everything, so the order of the comparisons decides where it ends
    // up. Here it must come out as the upper bound; swapping the tests inside Clamp could let NaN
    // through or turn it into the lower bound.
    EXPECT_EQ(MathUtil::Clamp(kNaN, -1.0f, 2.0f), 2.0f);
    EXPECT_EQ(MathUtil::Clamp(kNaN), 1.0f);
    EXPECT_EQ(MathUtil::Clamp(-0.5f), 0.0f);
    // With one limit the range is symmetric, so 2 means -2 to 2.
    EXPECT_EQ(MathUtil::Clamp(3.0f, 2.0f), 2.0f);
    EXPECT_EQ(MathUtil::Clamp(-3.0f, 2.0f), -2.0f);
    EXPECT_TRUE(std::isnan(MathUtil::Clamp(std::nan(""), 0.0, 1.0)) == false);
    EXPECT_EQ(MathUtil::Clamp(std::nan(""), 0.0, 1.0), 1.0);
    EXPECT_EQ(MathUtil::Clamp(0.5, 0.0, 1.0), 0.5);
    EXPECT_EQ(MathUtil::Clamp(7, 0, 5), 5);
    EXPECT_EQ(MathUtil::Clamp(-7, 0, 5), 0);

    EXPECT_EQ(MathUtil::Clamp(FInt(3), FInt(0), FInt(2)), FInt(2));
    EXPECT_EQ(MathUtil::Clamp(FInt(-0.5)), FInt::Zero);
    FInt v(3);
    MathUtil::Clamp(&v, FInt(0), FInt(2));
    EXPECT_EQ(v, FInt(2));
    // The return value tells whether the value had to change: v is already 2, the inclusive upper
    // bound, so this is false. The next call lowers it to 1 and returns true.
    EXPECT_FALSE(MathUtil::TryClamp(&v, FInt(0), FInt(2)));
    EXPECT_TRUE(MathUtil::TryClamp(&v, FInt(0), FInt(1)));
    EXPECT_EQ(v, FInt(1));
    v = FInt(1.5);
    MathUtil::Clamp(&v);
    EXPECT_EQ(v, FInt::One);
    v = FInt(-2);
    MathUtil::NotLowerThanZero(&v);
    EXPECT_EQ(v, FInt::Zero);
    // Max raises v from 0 to 4, then Min with 6 leaves it alone. Mixing up the two would leave 0.
    MathUtil::Max(&v, FInt(4));
    MathUtil::Min(&v, FInt(6));
    EXPECT_EQ(v, FInt(4));
    EXPECT_EQ(MathUtil::Max(FInt(1), FInt(2)), FInt(2));
    EXPECT_EQ(MathUtil::Min(FInt(1), FInt(2)), FInt(1));
    // The cast is needed to select the pointer overload.
    EXPECT_THROW(MathUtil::Clamp(static_cast<FInt*>(nullptr)), Platform::ArgumentNullException);
    EXPECT_EQ(MathUtil::Clamp(0, FInt(1), FInt(2)), FInt(1));  // a literal 0 is a value, not an address

    // Both bounds belong to the range, so a range of a single point still contains that point.
    EXPECT_TRUE(MathUtil::IfInRange(5, 5, 5));
    EXPECT_TRUE(MathUtil::IfInRange(5.0f, 5.0f, 5.0f));
    EXPECT_TRUE(MathUtil::IfInRange(FInt(5), FInt(5), FInt(5)));
    EXPECT_FALSE(MathUtil::IfInRange(6, 5, 5));
    // (3 - 2) / (6 - 2) = 0.25. The value is clamped before scaling, so 7 counts as 6 and gives 1.
    EXPECT_EQ(MathUtil::ClampedAndNormalized(3.0f, 2.0f, 6.0f), 0.25f);
    EXPECT_EQ(MathUtil::ClampedAndNormalized(7.0f, 2.0f, 6.0f), 1.0f);
}

TEST(MathUtil, CurvesAndSteps) {
    // The second argument is the largest step and the third the goal: 5 + 2 would pass 6, so the
    // goal itself is returned. The step is given as a positive size and the direction comes from
    // the goal, as the 4.5 below shows.
    EXPECT_EQ(MathUtil::LerpTill(5.0f, 2.0f, 6.0f), 6.0f);
    EXPECT_EQ(MathUtil::LerpTill(5.0f, 2.0f, 5.0f), 5.0f);
    EXPECT_EQ(MathUtil::LerpTill(5.0f, 0.5f, 0.0f), 4.5f);
    EXPECT_EQ(MathUtil::LerpTill(5.0f, 0.5f, 10.0f), 5.5f);

    bool increase = true;
    // The value that crosses the limit is returned unclamped, 9.5 + 1 = 10.5; what changes is the
    // direction flag, which the caller must keep for the next call.
    EXPECT_EQ(MathUtil::Cycle(9.5f, 1.0f, 10.0f, 0.0f, increase), 10.5f);
    EXPECT_FALSE(increase);
    EXPECT_EQ(MathUtil::Cycle(0.5f, 1.0f, 10.0f, 0.0f, increase), -0.5f);
    EXPECT_TRUE(increase);

    // The index is advanced by one and the remainder taken: (4 + 1) % 5 = 0. The remainder keeps
    // the sign, so (-3 + 1) % 5 is -2 and a negative index is not brought into 0 to 4.
    EXPECT_EQ(MathUtil::Loop(4, 5), 0);
    EXPECT_EQ(MathUtil::Loop(-3, 5), -2);
    EXPECT_THROW(MathUtil::Loop(1, 0), Platform::DivideByZeroException);

    EXPECT_EQ(MathUtil::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(MathUtil::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(MathUtil::SmoothArc(0.5f), 1.0f);
    EXPECT_EQ(MathUtil::SmoothArc(1.0f), 0.0f);
    EXPECT_NEAR(MathUtil::SmoothCos(0.5f), 0.5f, 1e-6f);
    // The curve runs between the two middle points, from 2 to 3; the outer points merely shape it.
    EXPECT_EQ(MathUtil::CatmullRom(1, 2, 3, 4, 0), 2.0f);
    EXPECT_EQ(MathUtil::CatmullRom(1, 2, 3, 4, 1), 3.0f);
    // The second and fourth arguments are tangents, so 5 and 7 must not show at either end.
    EXPECT_EQ(MathUtil::Hermite(1, 5, 2, 7, 0), 1.0f);
    EXPECT_EQ(MathUtil::Hermite(1, 5, 2, 7, 1), 2.0f);
    // 1 + 0.5 * (2 - 1) + 0.25 * (5 - 1) = 2.5.
    EXPECT_EQ(MathUtil::Barycentric(1, 2, 5, 0.5f, 0.25f), 2.5f);
    EXPECT_EQ(MathUtil::Lerp(FInt(1), FInt(3), FInt(0.25)), FInt(1.5));

    float result = 0;
    // The value goes from 1 up to 10 at the midpoint 0.5 and then to 3. The result is false once
    // the time reaches 1, yet the end value is still written.
    EXPECT_TRUE(MathUtil::SmoothStepDouble(0.0f, 0.5f, 1.0f, 3.0f, 10.0f, result));
    EXPECT_EQ(result, 1.0f);
    EXPECT_TRUE(MathUtil::SmoothStepDouble(0.5f, 0.5f, 1.0f, 3.0f, 10.0f, result));
    EXPECT_EQ(result, 10.0f);
    EXPECT_FALSE(MathUtil::SmoothStepDouble(1.0f, 0.5f, 1.0f, 3.0f, 10.0f, result));
    EXPECT_EQ(result, 3.0f);

    std::vector<float> window{1, 2, 3};
    // The window is shifted in place: 1 drops out, 4 enters at the end, and (2 + 3 + 4) / 3 = 3.
    // An empty window has nothing to divide by and gives NaN.
    EXPECT_EQ(MathUtil::AverageStep(window, 4), 3.0f);
    EXPECT_EQ(window, (std::vector<float>{2, 3, 4}));
    EXPECT_TRUE(std::isnan(MathUtil::AverageStep(std::span<float>(), 4)));
}

TEST(MathUtil, ColourAndMatrixBlends) {
    const Platform::Color left(1, 0, 0, 1), middle(0, 1, 0, 1), right(0, 0, 1, 1);
    EXPECT_EQ(MathUtil::Lerp(-5.0f, left, middle, right, 0, 0.5f, 1), left);
    EXPECT_EQ(MathUtil::Lerp(0.5f, left, middle, right, 0, 0.5f, 1), middle);
    EXPECT_EQ(MathUtil::Lerp(2.0f, left, middle, right, 0, 0.5f, 1), right);
    // The middle position is a fraction of the range, not a value on it: (15 - 10) / (20 - 10) =
    // 0.5 hits the middle colour.
    EXPECT_EQ(MathUtil::Lerp(15.0f, left, middle, right, 10, 0.5f, 20), middle);

    Platform::Matrix4x4 result;
    MathUtil::MatrixLerp(Platform::Matrix4x4::zero, Platform::Matrix4x4::identity, 0.5f, result);
    EXPECT_EQ(result.m00, 0.5f);
    EXPECT_EQ(result.m01, 0.0f);
    // The factor is clamped to 1, otherwise the diagonal would become 3.
    MathUtil::MatrixLerp(Platform::Matrix4x4::zero, Platform::Matrix4x4::identity, 3.0f, result);
    EXPECT_EQ(result.m33, 1.0f);
}

TEST(MathUtil, SmoothDampNeverOvershoots) {
    FInt current = FInt::Zero, velocity = FInt::Zero;
    const FInt target(1);
    for (int step = 0; step < 200; ++step) {
        // The velocity is passed by reference and carries the motion from step to step, so it must
        // live outside the loop.
        current = MathUtil::SmoothDamp(current, target, velocity, FInt(0.1), FInt(100), FInt(0.02));
        ASSERT_LE(current, target) << step;
    }
    EXPECT_GE(current, target - FInt::FromRaw(8));  // fixed-point steps stall a few raw units short

    // A step that would pass the target lands on it and stops.
    velocity = FInt(10);
    EXPECT_EQ(MathUtil::SmoothDamp(FInt(0.99), target, velocity, FInt(0.1), FInt(100), FInt(0.02)), target);
    EXPECT_EQ(velocity, FInt::Zero);
    // The same from above.
    velocity = FInt(-10);
    EXPECT_EQ(MathUtil::SmoothDamp(FInt(1.01), target, velocity, FInt(0.1), FInt(100), FInt(0.02)), target);
    // A zero smooth time is raised to the least one instead of dividing by zero; maxSpeed
    // then limits the step.
    velocity = FInt::Zero;
    EXPECT_LT(MathUtil::SmoothDamp(FInt(2), target, velocity, FInt::Zero, FInt(100), FInt(0.02)), FInt(2));
}

TEST(MathUtil, AnglesAndBits) {
    EXPECT_NEAR(MathUtil::NormalizeAngle(7.0f), 7.0f - 6.283186f, 1e-6f);
    // 4 is above pi, so it turns into about -2.28; results lie around zero, not between 0 and two
    // pi.
    EXPECT_NEAR(MathUtil::NormalizeAngle(4.0f), 4.0f - 6.283186f, 1e-6f);
    EXPECT_NEAR(MathUtil::NormalizeAngle(-4.0f), -4.0f + 6.283186f, 1e-6f);
    // The plain difference is -5, longer than half a turn, so a full turn is added and the short
    // way of about 1.28 remains.
    EXPECT_NEAR(MathUtil::AngleDelta(6.0f, 1.0f), 1.0f + 6.283186f - 6.0f, 1e-6f);
    EXPECT_EQ(MathUtil::ToDegrees(1.0f), 57.29578f);

    EXPECT_EQ(MathUtil::CircularBitShift(0x11, 4), 0x110);
    // Bit 30 wraps round to bit 0 and bit 0 moves to bit 2, which makes 5.
    EXPECT_EQ(MathUtil::CircularBitShift(0x40000001, 2), 0x5);
    // The part shifted down keeps its sign: -16 shifted up by 28 leaves 0, -16 shifted down by 4
    // is -1, and the two combine to -1.
    EXPECT_EQ(MathUtil::CircularBitShift(-16, 28), -1);
    // Shift counts and bit numbers are taken modulo 32: 36 acts as 4, and 34 below as 2.
    EXPECT_EQ(MathUtil::CircularBitShift(0x11, 36), 0x110);
    EXPECT_TRUE(MathUtil::IsBitSet(0x04, 2));
    EXPECT_TRUE(MathUtil::IsBitSet(0x04, 34));
    EXPECT_FALSE(MathUtil::IsBitSet(0x04, 1));
    EXPECT_EQ(MathUtil::KmPerHourToMetresPerSecond(36.0f), 10.0f);
}

TEST(MathUtil, FixedPointAndRawBitConversions) {
    // The root of 2 times 32768 is about 46340.95, so the result is rounded, not cut off.
    EXPECT_EQ(MathUtil::Sqrt(FInt(2)).RawValue, 46341);
    EXPECT_EQ(MathUtil::Sqrt(FInt(-2)), FInt::Zero);
    // The text holds raw units, so 32768 means one and a decimal point is a format error.
    EXPECT_EQ(MathUtil::ScalarFromIntString("32768"), FInt::One);
    EXPECT_EQ(MathUtil::ScalarFromIntString("-1"), FInt::FromRaw(-1));
    EXPECT_THROW(MathUtil::ScalarFromIntString("1.5"), Platform::FormatException);
    EXPECT_THROW(MathUtil::ScalarFromIntString("99999999999999999999"), Platform::OverflowException);
    EXPECT_EQ(MathUtil::ScalarFromBytes(5), FInt::FromRaw(5));

    EXPECT_EQ(MathUtil::ToBytes(1.0f), 0x3f800000);
    EXPECT_EQ(MathUtil::FloatFromBytes(std::int32_t{0x3f800000}), 1.0f);
    // The upper 32 bits are dropped, so the 0x12345678 half has no effect.
    EXPECT_EQ(MathUtil::FloatFromBytes(std::int64_t{0x123456783f800000}), 1.0f);
    EXPECT_EQ(MathUtil::ToBytes(1.0), 0x3ff0000000000000);
    EXPECT_EQ(MathUtil::ToLong(-2.0), MathUtil::ToBytes(-2.0));
    EXPECT_EQ(MathUtil::DoubleFromBytes(1), std::numeric_limits<double>::denorm_min());
    // The upper half must stay zero. Sign extension would set all 64 bits, which is a NaN and
    // would not compare equal to anything.
    EXPECT_EQ(MathUtil::DoubleFromBytes(-1), std::bit_cast<double>(std::uint64_t{0xffffffff}));
}

TEST(MathUtil, DecimalTextsUseAPointUnderAnyCulture) {
    // The scope is a named object so that the comma culture lasts for the whole test.
    Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    EXPECT_EQ(MathUtil::ToStringDecimal2(1.0f), "1");
    EXPECT_EQ(MathUtil::ToStringDecimal2(2.5f), "2.5");
    // Rounded to two places, with no group separator; trailing zeros are dropped, as 1 and 2.5
    // above show.
    EXPECT_EQ(MathUtil::ToStringDecimal2(1234.567f), "1234.57");
    EXPECT_EQ(MathUtil::ToStringDecimal3(-0.1234f), "-0.123");
    EXPECT_EQ(MathUtil::NumericalFormatProvider().DecimalSeparator(), ".");
}

}  // namespace
}  // namespace Kestrel
