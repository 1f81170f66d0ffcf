/*
 * Pins the fixed-point number FInt, a signed 64-bit raw value with 15 fractional bits, so that 1
 * is stored as 32768. The tests go from creation and conversion through arithmetic, comparison and
 * roots to text. Two overflow rules must be kept apart: arithmetic between FInt values wraps
 * silently, while conversion from float or double saturates. Many expectations are raw values,
 * because a difference of one raw unit would be lost in a comparison of rounded decimals.
 */
#include "foundation/math/numbers/FInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

// Bypasses scaling, so a test can name values one raw unit apart: Raw(32768) equals FInt(1).
FInt Raw(std::int64_t raw) { return FInt::FromRaw(raw); }

TEST(FInt, ConstantsAndCreation) {
    EXPECT_EQ(FInt::One.RawValue, 32768);
    EXPECT_EQ(FInt::Half.RawValue, 16384);
    EXPECT_EQ(FInt::MinValue.RawValue, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FInt::PIOver180F.RawValue, 71);
    EXPECT_EQ(FInt::threehalfs.RawValue, 49152);
    EXPECT_EQ(FInt::TwoPIF.RawValue, 25736);

    EXPECT_EQ(FInt(3).RawValue, 98304);
    // The flag decides whether the integer is scaled; with false it becomes the raw value itself.
    EXPECT_EQ(FInt::Create(3, true).RawValue, 98304);
    EXPECT_EQ(FInt::Create(3, false).RawValue, 3);
    EXPECT_EQ(FInt::FromParts(3, 250).RawValue, 106496);   // 3.25
    // The thousandths are added whatever the sign of the whole part: -3 * 32768 + 250 * 32768 /
    // 1000 = -98304 + 8192 = -90112.
    EXPECT_EQ(FInt::FromParts(-3, 250).RawValue, -90112);  // -2.75
    EXPECT_EQ(FInt::FromParts(5, 0), FInt(5));
    // 32768 / 3 is 10922.67, and the fraction is dropped rather than rounded.
    EXPECT_EQ(FInt::IntegerToScalar(1, 3).RawValue, 10922);
    EXPECT_EQ(FInt::IntegerToScalarSquare(1, 2), FInt(0.25));
}

TEST(FInt, FloatAndDoubleConversionsRoundHalfToEvenAndSaturate) {
    struct Case {
        // Dividing by a power of two is exact for these values, so 2.5 really arrives as a tie and
        // goes to the even 2, while 3.5 goes to 4.
        float scaled;  // value * 32768
        std::int64_t raw;
    };
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{1.5f, 2}, Case{2.4f, 2}, Case{-2.6f, -3}}) {
        EXPECT_EQ(FInt::Create(c.scaled / 32768.0f).RawValue, c.raw) << c.scaled;
        EXPECT_EQ(FInt(static_cast<double>(c.scaled) / 32768.0).RawValue, c.raw) << c.scaled;
    }
    EXPECT_EQ(FInt::Create(0.1f).RawValue, 3277);
    EXPECT_EQ(FInt::Create(1e-5f).RawValue, 0);
    EXPECT_EQ(FInt(std::numeric_limits<double>::quiet_NaN()).RawValue, 0);
    EXPECT_EQ(FInt(1e300), FInt::MaxValue);
    EXPECT_EQ(FInt(-1e300), FInt::MinValue);
    EXPECT_EQ(FInt::Create(std::numeric_limits<float>::infinity()), FInt::MaxValue);
}

TEST(FInt, ConversionsOut) {
    // Int is a floor, not a cut towards zero. Reminder is what lies above that floor, so the two
    // add up to the number again: -1 + 0.75 = -0.25.
    EXPECT_EQ(FInt(-0.25).Int(), -1);
    EXPECT_EQ(FInt(1.75).Int(), 1);
    EXPECT_EQ(static_cast<std::int32_t>(FInt(-0.25)), -1);
    EXPECT_EQ(FInt(-0.25).Reminder(), FInt(0.75));
    EXPECT_EQ(Raw((std::int64_t{1} << 47) + (5 << 15)).Int(), 5);  // low 32 bits of the floor
    // Ties go upwards on both sides of zero, as with adding a half and taking the floor: -2.5 +
    // 0.5 = -2 and 2.5 + 0.5 = 3. This differs from the half-to-even rule for creation from a
    // float.
    EXPECT_EQ(FInt(-2.5).RoundInt(), -2);
    EXPECT_EQ(FInt(2.5).RoundInt(), 3);
    EXPECT_EQ(FInt(-2.5).Round(), FInt(-2));
    EXPECT_EQ(FInt(-1).Round(), FInt(-1));
    EXPECT_EQ(FInt(2.75).Round(), FInt(3));
    EXPECT_FLOAT_EQ(FInt(1.5).Float(), 1.5f);
    EXPECT_DOUBLE_EQ(Raw(1).Double(), 1.0 / 32768.0);
    // The least value has no positive counterpart in 64 bits, so its absolute value is still
    // negative; callers cannot rely on a result of zero or more.
    EXPECT_EQ(FInt::Abs(FInt::MinValue), FInt::MinValue);
    EXPECT_EQ(FInt(-3).Absolute(), FInt(3));
    EXPECT_EQ(FInt(3).Inverse(), FInt(-3));
}

TEST(FInt, ArithmeticWrapsSilently) {
    EXPECT_EQ(FInt::MaxValue + FInt::Epsilon, FInt::MinValue);
    EXPECT_EQ(FInt::MinValue - FInt::Epsilon, FInt::MaxValue);
    EXPECT_EQ(-FInt::MinValue, FInt::MinValue);
    // A product keeps the low 64 bits: the value 2^33 times the integer 1 gives -2^33.
    const FInt big = Raw(std::int64_t{1} << 48);
    // In raw terms 2^48 * 2^15 = 2^63, which reads as -2^63 in a signed 64-bit number and becomes
    // -2^48 after the shift back by 15.
    EXPECT_EQ(big * 1, Raw(-(std::int64_t{1} << 48)));
    EXPECT_EQ(FInt(1.5) * FInt(-2), FInt(-3));
    EXPECT_EQ(FInt(7) / 2, FInt(3.5));
    EXPECT_EQ(2 - FInt(0.5), FInt(1.5));
    // The dividend's shift wraps; a raw divisor of -1 on the least value wraps too.
    EXPECT_EQ(Raw(-(std::int64_t{1} << 48)) / Raw(-1), FInt::MinValue);
    FInt f = FInt::MaxValue;
    // The step is a whole 1, that is 32768 raw units: the first unit wraps to the least value and
    // the other 32767 count up from there.
    ++f;
    EXPECT_EQ(f.RawValue, std::numeric_limits<std::int64_t>::min() + 32767);
    --f;
    EXPECT_EQ(f, FInt::MaxValue);
    EXPECT_EQ(FInt(1) << 64, FInt(1));  // count AND 63
    EXPECT_EQ(FInt(-1) >> 15, Raw(-1));
    FInt p(1.5);
    p.Pow2();
    EXPECT_EQ(p, FInt(2.25));
}

TEST(FInt, RemainderTakesTheSignOfTheDividend) {
    EXPECT_EQ(FInt(5.5) % 2, FInt(1.5));
    EXPECT_EQ(FInt(-5.5) % 2, FInt(-1.5));
    EXPECT_EQ(7 % FInt(2.5), FInt(2));
}

TEST(FInt, ZeroDivisorThrows) {
    EXPECT_THROW(FInt(1) / FInt::Zero, Platform::DivideByZeroException);
    EXPECT_THROW(FInt(1) % 0, Platform::DivideByZeroException);
}

TEST(FInt, ComparisonsAndIdentity) {
    EXPECT_TRUE(Raw(98304) == 3);
    // An integer is compared at full precision, so a neighbour one raw unit below or above 3 is
    // not equal to 3.
    EXPECT_FALSE(Raw(98303) == 3);
    EXPECT_FALSE(Raw(98305) == 3);
    EXPECT_TRUE(3 < FInt(3.5));
    EXPECT_TRUE(FInt(-1) <= -1);
    EXPECT_TRUE(FInt(2) > FInt(1.5));

    EXPECT_TRUE(FInt(1.5).Equals(Platform::Any(FInt(1.5))));
    // The raw number matches but the boxed type does not, and the type has to match too.
    EXPECT_FALSE(FInt(1.5).Equals(Platform::Any(std::int64_t{49152})));
    EXPECT_FALSE(FInt(1.5).Equals(Platform::Any()));
    // The upper and lower 32-bit halves are combined by exclusive or: 5 ^ 3 = 6.
    EXPECT_EQ(Raw(0x0000000500000003).GetHashCode(), 6);

    FInt a(2), b(1);
    // Min and Max write their result into the first argument, which is why a is read afterwards
    // and the call has no result to use.
    FInt::Min(a, b);
    EXPECT_EQ(a, FInt(1));
    FInt::Max(a, FInt(4));
    EXPECT_EQ(a, FInt(4));
}

TEST(FInt, SqrtUsesAFixedNumberOfNewtonSteps) {
    EXPECT_EQ(FInt::Sqrt(FInt::Zero), FInt::Zero);
    EXPECT_EQ(FInt::Sqrt(FInt(-4)), FInt::Zero);
    EXPECT_EQ(FInt::Sqrt(FInt::MinValue), FInt::Zero);
    EXPECT_EQ(FInt::Sqrt(FInt(4)), FInt(2));
    // The root of 2 times 32768 is 46340.95; the result is the raw value below it.
    EXPECT_EQ(FInt::Sqrt(FInt(2)).RawValue, 46340);
    // Four steps up to 12.5, ten above; large values stay unconverged.
    const FInt limit = Raw(409600), above = Raw(409601), large = FInt(1000000);
    EXPECT_EQ(FInt::Sqrt(limit), FInt::Sqrt(limit, 4));
    EXPECT_EQ(FInt::Sqrt(above), FInt::Sqrt(above, 10));
    // Makes sure that the two step counts differ for this input; otherwise the next line would
    // pass whichever count was used.
    ASSERT_NE(FInt::Sqrt(large, 4), FInt::Sqrt(large, 10));
    EXPECT_EQ(FInt::Sqrt(large), FInt::Sqrt(large, 10));
    // The true root is 1000. Ten steps from a start near 500000 do little more than halve it each
    // time, so callers with large values get an estimate that is too high.
    EXPECT_NEAR(FInt::Sqrt(large).Double(), 1033.84, 0.01);
    EXPECT_EQ(FInt::Sqrt(FInt(9), 0), FInt(5));  // no step: the mean of f and one
}

TEST(FInt, TextFormsAreInvariant) {
    // A decimal comma is made current for the whole test, so a conversion that followed the
    // culture would print 1,5 and fail.
    Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    EXPECT_EQ(FInt(1.5).ToString(), "1.5");
    EXPECT_EQ(FInt::IntegerToScalar(1, 3).ToString(), "0.333313");
    EXPECT_EQ(FInt(-2.75).ToString("F3"), "-2.750");
    EXPECT_EQ(FInt(1).ToStringDecimal2(), "1");
    EXPECT_EQ(FInt(2.5).ToStringDecimal2(), "2.5");
    EXPECT_EQ(FInt(0.1).ToStringDecimal3(), "0.1");

    EXPECT_EQ(FInt::Parse("1.5").RawValue, 49152);
    EXPECT_EQ(FInt::Parse("0.1").RawValue, 3277);
    // Surrounding blanks, group commas and an exponent are accepted: -1000.5 * 32768 = -32784384.
    EXPECT_EQ(FInt::Parse(" -1,000.5e0 ").RawValue, -32784384);
    EXPECT_EQ(FInt::Parse("NaN"), FInt::Zero);
    EXPECT_EQ(FInt::Parse("1e30"), FInt::MaxValue);
    EXPECT_THROW(FInt::Parse("1.5x"), Platform::FormatException);
    EXPECT_THROW(FInt::Parse(""), Platform::FormatException);
}

TEST(FInt, ParseRaisesTheOverflowOfANumberBeyondTheFloatRange) {
    // The largest float is about 3.4e38. Text beyond it throws, whether written with an exponent
    // or as a long row of digits, whereas text that still fits a float is saturated to the ends of
    // FInt.
    for (const std::string& text : {std::string("1e39"), std::string("-1e39"), std::string("3.5e38"),
                                     "1" + std::string(60, '0'), "-1" + std::string(400, '0')})
        EXPECT_THROW(FInt::Parse(text), Platform::OverflowException) << text;
    EXPECT_EQ(FInt::Parse("3.4e38"), FInt::MaxValue);  // a float: the conversion saturates
}

}  // namespace
}  // namespace Kestrel
