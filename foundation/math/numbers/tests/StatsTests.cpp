/*
 * Checks the small number types behind game stats: a value with an additive modifier, values held
 * between bounds, float and integer ranges, and counters that fire after a set distance. The tests
 * go through public fields and methods, mostly parsing a short text, changing the object and
 * comparing exact results, so the inputs are mainly halves and quarters that binary numbers hold
 * exactly. Texts split their parts with a colon, a bar or a dash. Malformed text and numbers too
 * large for a float must fail in different ways, and stored text must not depend on the device
 * culture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/math/numbers/IntegerChecker.h"
#include "foundation/math/numbers/MinMaxProperty.h"
#include "foundation/math/numbers/ModifiablePropertyScalar.h"
#include "foundation/math/numbers/RangeFloat.h"
#include "foundation/math/numbers/RangeInt.h"
#include "foundation/math/numbers/RangedProperty.h"
#include "foundation/math/numbers/ScalarChecker.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

// Writes the decimal separator as a comma. Tests install it through a CultureScope object, which
// has to stay alive for as long as the culture should apply.
Platform::Culture CommaCulture() { return Platform::Culture("ru-RU", ",", "\u00a0", "-"); }

// The text holds the initial amount and the modifier, and the value is worked out as initial * (1
// + modifier): 10 * 1.5 = 15.
TEST(ModifiablePropertyScalar, ParseComputesValueAndSaveStringRoundTrips) {
    const auto p = ModifiablePropertyScalar::Parse("10:0.5");
    EXPECT_EQ(p.Initial, FInt(10));
    EXPECT_EQ(p.Modifier, FInt(0.5));
    EXPECT_EQ(p.Value, FInt(15));
    // The computed 15 is not saved. Parse rebuilds it from the two stored parts, which the second
    // half of the test confirms.
    EXPECT_EQ(p.ToSaveString(), "10:0.5");

    const auto back = ModifiablePropertyScalar::Parse(p.ToSaveString());
    EXPECT_EQ(back.Initial, p.Initial);
    EXPECT_EQ(back.Modifier, p.Modifier);
    EXPECT_EQ(back.Value, p.Value);
}

TEST(ModifiablePropertyScalar, ModifiersAccumulateAndCanBeDerivedFromTheValue) {
    auto p = ModifiablePropertyScalar::Parse("10");
    EXPECT_EQ(p.Modifier, FInt::Zero);
    EXPECT_EQ(p.Value, FInt(10));
    // Modifiers add up and do not compound: 0.5 + 0.5 = 1 gives 10 * 2 = 20, where compounding
    // would give 22.5.
    p.Modify(FInt(0.5));
    p.Modify(FInt(0.5));
    EXPECT_EQ(p.Modifier, FInt(1));
    EXPECT_EQ(p.Value, FInt(20));

    p.ModifyNoNegative(FInt(-3));
    EXPECT_EQ(p.Value, FInt::Zero);  // 10 + 10 * -2, clamped
    // Reset works from Initial, which neither the modifiers nor the clamp have touched, so the 10
    // comes back.
    p.Reset();
    EXPECT_EQ(p.Value, FInt(10));
    EXPECT_EQ(p.Modifier, FInt::Zero);

    // Works backwards from the wanted value: 15 / 10 - 1 = 0.5 becomes the modifier, and Initial
    // stays 10.
    p.SetWithModifierChange(FInt(15));
    EXPECT_EQ(p.Modifier, FInt(0.5));
    EXPECT_EQ(p.Value, FInt(15));
    // The conversion to an integer takes the floor, so -0.25 becomes -1; truncation would give 0.
    EXPECT_EQ(static_cast<std::int32_t>(ModifiablePropertyScalar(FInt(-0.25))), -1);

    // A default object starts from an initial amount of zero, so no modifier can turn it into 1
    // and the division throws.
    ModifiablePropertyScalar zero;
    EXPECT_THROW(zero.SetWithModifierChange(FInt(1)), Platform::DivideByZeroException);
}

TEST(ModifiablePropertyScalar, MalformedPartsRaiseTheNumberParsersError) {
    // Once a colon is present both sides must hold a number, so an empty side fails just like a
    // letter does.
    for (const char* text : {"", "5:", ":1", "x", "5:y"})
        EXPECT_THROW(ModifiablePropertyScalar::Parse(text), Platform::FormatException) << text;
}

TEST(ModifiablePropertyScalar, DisplayTextUsesTheCurrentCultureOnlyForTheValue) {
    auto p = ModifiablePropertyScalar(FInt(1));
    p.Modify(FInt(0.5));
    const Platform::CultureScope comma(CommaCulture());
    // Only the leading 1,5 follows the culture. The parts in brackets and the save string keep the
    // point, so a save written on one device reads the same on another.
    EXPECT_EQ(p.ToString(), "1,5 (1*0.5)");
    EXPECT_EQ(p.ToSaveString(), "1:0.5");
}

TEST(RangedProperty, ParseReadsOneTwoOrThreeParts) {
    struct Case {
        const char* text;
        int value, min, max;
    };
    // One part sets value, minimum and maximum alike. With two parts the first is both value and
    // minimum, and with three the order is value, minimum, maximum. A fourth part is ignored.
    for (const Case c : {Case{"5", 5, 5, 5}, Case{"5|8", 5, 5, 8}, Case{"5|0|8", 5, 0, 8}, Case{"5|0|8|9", 5, 0, 8}}) {
        const auto p = RangedProperty::Parse(c.text);
        EXPECT_EQ(p.Value.Value, FInt(c.value)) << c.text;
        EXPECT_EQ(p.Min.Value, FInt(c.min)) << c.text;
        EXPECT_EQ(p.Max.Value, FInt(c.max)) << c.text;
        // The parsed maximum must land in Initial with no modifier, since a later ResetMax goes
        // back to Initial.
        EXPECT_EQ(p.Max.Initial, FInt(c.max)) << c.text;
        EXPECT_EQ(p.Max.Modifier, FInt::Zero) << c.text;
    }
    EXPECT_EQ(RangedProperty::Parse("5|0|8").ToString(), "5|0|8");
    EXPECT_THROW(RangedProperty::Parse("5|"), Platform::FormatException);
    EXPECT_THROW(RangedProperty::Parse(""), Platform::FormatException);
}

TEST(StatTexts, ANumberBeyondTheFloatRangeIsAnOverflow) {
    // The largest float is about 3.4e38. The text is a well-formed number, so it must raise the
    // overflow error and not the format error.
    EXPECT_THROW(ModifiablePropertyScalar::Parse("1e39"), Platform::OverflowException);
    EXPECT_THROW(ModifiablePropertyScalar::Parse("1:-1e39"), Platform::OverflowException);
    EXPECT_THROW(RangedProperty::Parse("5|0|1e39"), Platform::OverflowException);
    EXPECT_THROW(MinMaxProperty::Parse("1e39|2"), Platform::OverflowException);
    EXPECT_THROW(ScalarChecker::Parse("1|1e39"), Platform::OverflowException);

    // TryParse fails and leaves 0 in that field, not an infinity.
    RangeFloat range(9.0f);
    // The range starts at 9 to show that a failed parse still writes: 2 is stored before the
    // maximum fails, so callers can't count on keeping their old range after a false result.
    EXPECT_FALSE(RangeFloat::TryParse("2-1e39", range));
    EXPECT_EQ(range.Min, 2.0f);
    EXPECT_EQ(range.Max, 0.0f);
    EXPECT_FALSE(RangeFloat::TryParse("1e39", range));
    EXPECT_EQ(range.Min, 0.0f);
    EXPECT_EQ(range.Max, 0.0f);
}

TEST(RangedProperty, ChangeAndSetValueStayWithinTheBounds) {
    auto p = RangedProperty::Create(FInt(5), FInt(8));
    // Change returns the amount really applied, not the amount asked for: from 5 towards a maximum
    // of 8 only 3 of the 10 fit.
    EXPECT_EQ(p.Change(FInt(10)), FInt(3));
    EXPECT_EQ(p.Value.Value, FInt(8));
    EXPECT_TRUE(p.IsMaxed());
    EXPECT_EQ(p.Change(FInt(1)), FInt::Zero);
    // Create with two arguments leaves the minimum at 0, so from 8 only -8 of the -20 is applied.
    EXPECT_EQ(p.Change(FInt(-20)), FInt(-8));
    EXPECT_EQ(p.Value.Value, FInt::Zero);

    EXPECT_FALSE(p.SetValue(FInt(-1)));
    EXPECT_EQ(p.Value.Value, FInt::Zero);
    EXPECT_TRUE(p.SetValue(FInt(6)));
    EXPECT_EQ(p.DeltaToMax(), FInt(2));
    EXPECT_EQ(static_cast<std::int32_t>(p), 6);
}

TEST(RangedProperty, NormalizedAndComparisons) {
    const auto p = RangedProperty::Parse("6|4|8");
    // Position between the bounds: (6 - 4) / (8 - 4) = 0.5.
    EXPECT_EQ(p.Normalized(), FInt(0.5));
    EXPECT_FALSE(p.IsMaxed());

    const auto five = RangedProperty::CreateMaxed(FInt(5));
    EXPECT_TRUE(five <= FInt(5));
    EXPECT_TRUE(five <= FInt(6));
    EXPECT_FALSE(five <= FInt(4));
    EXPECT_TRUE(five >= 5);
    EXPECT_FALSE(five > 5);
    EXPECT_TRUE(five < 6);

    // Minimum and maximum are both zero here, so there is no span to divide by.
    EXPECT_THROW(RangedProperty::CreateMaxed(FInt::Zero).Normalized(), Platform::DivideByZeroException);
}

TEST(RangedProperty, ModifyMaxPullsTheValueDown) {
    auto p = RangedProperty::Create(FInt(6), FInt(8));
    // The maximum becomes 8 * (1 - 0.5) = 4, and the value of 6 has to follow it down to stay
    // within the bounds.
    p.ModifyMax(FInt(-0.5));
    EXPECT_EQ(p.Max.Value, FInt(4));
    EXPECT_EQ(p.Value.Value, FInt(4));

    // The modifiers now add up to -1.5, which would put the maximum at 8 - 12 = -4.
    p.ModifyMax(FInt(-1));  // the maximum never goes below zero
    EXPECT_EQ(p.Max.Value, FInt::Zero);
    EXPECT_EQ(p.Value.Value, FInt::Zero);

    // Resetting restores the maximum only. The value lost on the way down stays lost.
    p.ResetMax();
    EXPECT_EQ(p.Max.Value, FInt(8));
    EXPECT_EQ(p.Value.Value, FInt::Zero);
}

TEST(MinMaxProperty, OnePartGivesBoth) {
    const auto one = MinMaxProperty::Parse("3");
    EXPECT_EQ(one.Min.Value, FInt(3));
    EXPECT_EQ(one.Max.Value, FInt(3));
    const auto two = MinMaxProperty::Parse("1|4.5");
    EXPECT_EQ(two.Min.Value, FInt(1));
    EXPECT_EQ(two.Max.Value, FInt(4.5));
    EXPECT_THROW(MinMaxProperty::Parse("1|"), Platform::FormatException);
}

TEST(RangeFloat, TryParseTriesTheBarThenTheDash) {
    struct Case {
        const char* text;
        bool ok;
        float min, max;
    };
    // The bar is tried first so that the minus in -1|3 stays a sign. A lone number fills both
    // ends. On failure 3-x keeps the 3 it had already read, while 1|x ends with both ends at 0.
    const Case cases[] = {
        {"1|3", true, 1, 3},   {"2-5", true, 2, 5},   {"7", true, 7, 7},       {"x", false, 0, 0},
        {"-1|3", true, -1, 3}, {"1.5|3", true, 1.5f, 3}, {"3-x", false, 3, 0}, {"1|x", false, 0, 0},
    };
    // Each text must give the same result under both cultures, because range texts are data and
    // not user input.
    for (const bool comma : {false, true}) {
        const Platform::CultureScope scope(comma ? CommaCulture() : Platform::Culture());
        for (const Case& c : cases) {
            RangeFloat range(9.0f);
            EXPECT_EQ(RangeFloat::TryParse(c.text, range), c.ok) << c.text << " comma " << comma;
            EXPECT_EQ(range.Min, c.min) << c.text << " comma " << comma;
            EXPECT_EQ(range.Max, c.max) << c.text << " comma " << comma;
        }
    }
}

TEST(RangeFloat, TextRoundTripsOnAnyDevice) {
    const Platform::CultureScope comma(CommaCulture());
    // The negative end shows why the text is written with a bar, and the ends keep their order
    // even though the first is the larger.
    const RangeFloat range(1.5f, -2.25f);
    EXPECT_EQ(range.ToString(), "1.5|-2.25");
    RangeFloat back;
    ASSERT_TRUE(RangeFloat::TryParse(range.ToString(), back));
    EXPECT_EQ(back.Min, 1.5f);
    EXPECT_EQ(back.Max, -2.25f);
}

TEST(RangeFloat, Measures) {
    const RangeFloat range(2.0f, 6.0f);
    EXPECT_EQ(range.Delta(), 4.0f);
    // (8 - 2) / 4 = 1.5: the coefficient is not clamped to 1 for values outside the range.
    EXPECT_EQ(range.GetCoef(8.0f), 1.5f);
    EXPECT_TRUE(range.InRange(2.0f));
    EXPECT_TRUE(range.InRange(6.0f));
    EXPECT_FALSE(range.InRange(6.5f));
}

TEST(RangeInt, TryParseAndMeasures) {
    struct Case {
        const char* text;
        bool ok;
        int min, max;
    };
    // Follows the same steps as RangeFloat, but a fraction is not a valid integer, and 4- keeps
    // its 4 while the missing end becomes 0.
    for (const Case c : {Case{"1|3", true, 1, 3}, Case{"2-5", true, 2, 5}, Case{"7", true, 7, 7}, Case{"x", false, 0, 0},
                         Case{"-1|3", true, -1, 3}, Case{"1.5", false, 0, 0}, Case{"4-", false, 4, 0}}) {
        RangeInt range(9);
        EXPECT_EQ(RangeInt::TryParse(c.text, range), c.ok) << c.text;
        EXPECT_EQ(range.Min, c.min) << c.text;
        EXPECT_EQ(range.Max, c.max) << c.text;
    }

    const RangeInt range(2, 6);
    // The length is the difference 6 - 2, not the count of the five integers from 2 to 6.
    EXPECT_EQ(range.Length(), 4);
    EXPECT_EQ(range.GetNormalized(3), 0.25f);
    // The span is 4294967295, which does not fit in 32 signed bits, yet the upper end must still
    // map to exactly 1.
    EXPECT_EQ(RangeInt(INT32_MIN, INT32_MAX).GetNormalized(INT32_MAX), 1.0f);
}

TEST(ScalarChecker, DropsTheExcessWhenItFires) {
    auto checker = ScalarChecker::One();
    EXPECT_FALSE(checker.CheckElasped(FInt(0.6)));
    // The sum 1.2 passes the delta of 1, and the value goes back to 0 instead of carrying the 0.2
    // over.
    EXPECT_TRUE(checker.CheckElasped(FInt(0.6)));
    EXPECT_EQ(checker.Value, FInt::Zero);

    // The delta comes first and the amount already gathered second, so the progress is 0.5 / 2 =
    // 0.25. Without a second part the gathered amount is 0.
    auto parsed = ScalarChecker::Parse("2|0.5");
    EXPECT_EQ(parsed.Delta, FInt(2));
    EXPECT_EQ(parsed.Normalized(), FInt(0.25));
    parsed.Reset();
    EXPECT_EQ(parsed.Value, FInt::Zero);
    EXPECT_EQ(ScalarChecker::Parse("3").Value, FInt::Zero);
    EXPECT_THROW(ScalarChecker::Parse("3|"), Platform::FormatException);
}

TEST(IntegerChecker, ReportsMovesOfAtLeastDeltaEitherWay) {
    // The braces give Delta, then Value. Value moves only when a check fires, so each distance is
    // measured from the last reported number.
    IntegerChecker checker{2, 0};
    EXPECT_FALSE(checker.Check(1.9f));
    EXPECT_TRUE(checker.Check(2.5f));
    EXPECT_EQ(checker.Value, 2);
    EXPECT_TRUE(checker.Check(-0.5f));  // truncated toward zero: 0
    EXPECT_EQ(checker.Value, 0);
    EXPECT_TRUE(checker.Check(FInt(-2.25)));  // the floor: -3
    EXPECT_EQ(checker.Value, -3);
}

TEST(IntegerChecker, DistantValuesDoNotWrapIntoASmallDistance) {
    // 2147483520 - INT32_MIN wraps to -128 in 32 bits.
    IntegerChecker checker{200, std::numeric_limits<std::int32_t>::min()};
    // This is 2^31 - 128, the largest float that fits in 32 signed bits. The delta of 200 is
    // larger than the wrapped distance of 128, so a 32-bit subtraction would miss the move.
    EXPECT_TRUE(checker.Check(2147483520.0f));
    EXPECT_EQ(checker.Value, 2147483520);

    Integer64Checker counter{10, 0};
    EXPECT_FALSE(counter.Check(9));
    EXPECT_TRUE(counter.Check(10));
    EXPECT_EQ(counter.Value, 10);

    // Value + Delta beyond 64 bits: the counter cannot have advanced far enough.
    Integer64Checker high{10, std::numeric_limits<std::int64_t>::max() - 5};
    // The real distance is 5, short of 10. Comparing against a wrapped Value + Delta, a large
    // negative number, would fire wrongly.
    EXPECT_FALSE(high.Check(std::numeric_limits<std::int64_t>::max()));
}

}  // namespace
}  // namespace Kestrel
