#include "platform/runtime/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Platform::Culture;
using Platform::FormatNumber;

const Culture& Inv() { return Culture::Invariant(); }
Culture Comma() { return Culture("ru-RU", ",", "\u00a0", "-"); }

TEST(NumberFormat, GeneralFormOfFloatsAndDoubles) {
    struct Case {
        double value;
        bool single;
        const char* text;
    } cases[] = {
        {1 / 32768.0, true, "3.051758E-05"},
        {1e20, true, "1E+20"},
        {0.5, true, "0.5"},
        {100, true, "100"},
        {-0.0, true, "-0"},
        {3.14159265358979, true, "3.141593"},
        {1.0 / 3, true, "0.3333333"},
        {1e7, true, "1E+07"},
        {1234567, true, "1234567"},
        {0.0001, true, "0.0001"},
        {3.14159265358979, false, "3.14159265358979"},
        {1e15, false, "1E+15"},
        {123456789012345, false, "123456789012345"},
        {1e-5, false, "1E-05"},
        {0.00012, false, "0.00012"},
        {1e300, false, "1E+300"},
        {-1.5, false, "-1.5"},
        {std::numeric_limits<double>::quiet_NaN(), false, "NaN"},
        {-std::numeric_limits<double>::infinity(), false, "-Infinity"},
    };
    for (const auto& c : cases) {
        const std::string text = c.single ? FormatNumber(static_cast<float>(c.value), "", Inv()) : FormatNumber(c.value, "", Inv());
        EXPECT_EQ(text, c.text) << c.value << (c.single ? " as float" : "");
    }
    EXPECT_EQ(Platform::FormatGeneral(1536.0 / 1024, 15, Comma()), "1,5");
    EXPECT_EQ(FormatNumber(123456.0, "G3", Inv()), "1.23E+05");
    EXPECT_EQ(FormatNumber(0.000123, "g2", Inv()), "0.00012");
    EXPECT_EQ(FormatNumber(1.0 / 3, "G17", Inv()), "0.33333333333333331");
}

TEST(NumberFormat, RoundTripIsShortest) {
    EXPECT_EQ(Platform::FormatRoundTrip(3.14159265358979f, Inv()), "3.1415927");
    EXPECT_EQ(Platform::FormatRoundTrip(3.141592653589793, Inv()), "3.141592653589793");
    EXPECT_EQ(Platform::FormatRoundTrip(0.1f, Inv()), "0.1");
    EXPECT_EQ(Platform::FormatRoundTrip(16777216.0f, Inv()), "16777216");
    EXPECT_EQ(Platform::FormatRoundTrip(1e15, Inv()), "1E+15");
    EXPECT_EQ(Platform::FormatRoundTrip(1 / 32768.0f, Inv()), "3.0517578E-05");
}

TEST(NumberFormat, CustomPatternsRoundHalfAwayFromZero) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {0, "####.##", ""},
        {0.5, "####.##", ".5"},
        {3.14159, "####.##", "3.14"},
        {12.5, "####.##", "12.5"},
        {1.0, "0.##", "1"},
        {2.5, "0.##", "2.5"},
        {0.125, "0.##", "0.13"},
        {-0.125, "0.##", "-0.13"},
        {0.0049, "0.##", "0"},
        {-0.001, "0.00", "0.00"},  // a negative that rounds to zero shows no sign
        {1.0005, "0.###", "1.001"},
        {99.999, "0.00", "100.00"},
        {7, "0.0", "7.0"},
        {2.5, "0", "3"},
        {1234567, "#,##0", "1,234,567"},
        {1234567, "#,##0,", "1,235"},
        {0.256, "0.0%", "25.6%"},
        {-5.5, "0.0;(0.0);zero", "(5.5)"},
        {0, "0.0;(0.0);zero", "zero"},
        {1.5, ".##", "1.5"},
        {12345, "00-00", "123-45"},
        {5, "'#'0\\%", "#5%"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format, Inv()), c.text) << c.value << " " << c.format;
    EXPECT_EQ(FormatNumber(12.5, "####.##", Comma()), "12,5");
    EXPECT_EQ(FormatNumber(1234567.0, "#,##0.0", Comma()), "1\u00a0234\u00a0567,0");
    // Floats go through their 7 significant digits first.
    EXPECT_EQ(FormatNumber(0.1f, "0.000000000", Inv()), "0.100000000");
    EXPECT_EQ(FormatNumber(1 / 32768.0f, "0.##", Inv()), "0");
}

TEST(NumberFormat, StandardFixedNumberAndScientific) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {2.675, "F2", "2.68"},  // 15 digits first, then half away from zero
        {0.5, "F0", "1"},
        {1.5, "F0", "2"},
        {12, "F", "12.00"},
        {0.0125, "F3", "0.013"},
        {-0.0, "F1", "-0.0"},
        {1234567.891, "N", "1,234,567.89"},
        {-1234567.891, "N0", "-1,234,568"},
        {1234.5, "E", "1.234500E+003"},
        {1234.5, "e2", "1.23e+003"},
        {0, "E1", "0.0E+000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format, Inv()), c.text) << c.value << " " << c.format;
    EXPECT_EQ(FormatNumber(3.14159f, "F3", Comma()), "3,142");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity(), "F2", Inv()), "Infinity");
}

TEST(NumberFormat, Integers) {
    EXPECT_EQ(FormatNumber(127, "X2", Inv()), "7F");
    EXPECT_EQ(FormatNumber(10, "x4", Inv()), "000a");
    EXPECT_EQ(FormatNumber(-1, "X", Inv()), "FFFFFFFF");
    EXPECT_EQ(FormatNumber(static_cast<std::int16_t>(-1), "x", Inv()), "ffff");
    EXPECT_EQ(FormatNumber(static_cast<std::int64_t>(-2), "X", Inv()), "FFFFFFFFFFFFFFFE");
    EXPECT_EQ(FormatNumber(static_cast<std::uint8_t>(255), "X2", Inv()), "FF");
    EXPECT_EQ(FormatNumber(5, "D2", Inv()), "05");
    EXPECT_EQ(FormatNumber(-5, "D3", Inv()), "-005");
    EXPECT_EQ(FormatNumber(123, "D1", Inv()), "123");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), "", Inv()), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "", Inv()), "18446744073709551615");
    EXPECT_EQ(FormatNumber(1234567, "N0", Inv()), "1,234,567");
    EXPECT_EQ(FormatNumber(42, "0.00", Inv()), "42.00");
    EXPECT_EQ(FormatNumber(-7, "F1", Comma()), "-7,0");
    EXPECT_EQ(FormatNumber(9223372036854775807LL, "G", Inv()), "9223372036854775807");
}

TEST(NumberFormat, InvalidFormatsThrow) {
    for (const char* format : {"D2", "X", "Q", "P"})
        EXPECT_THROW(FormatNumber(1.5, format, Inv()), Platform::FormatException) << format;
    EXPECT_THROW(FormatNumber(1, "Q", Inv()), Platform::FormatException);
}

TEST(NumberFormat, CurrentCultureIsScoped) {
    EXPECT_EQ(FormatNumber(1.5), "1.5");
    {
        Platform::CultureScope scope(Comma());
        EXPECT_EQ(Culture::Current().Name(), "ru-RU");
        EXPECT_EQ(FormatNumber(1.5), "1,5");
        EXPECT_EQ(FormatNumber(1.5, "", Inv()), "1.5");
        EXPECT_EQ(Platform::ParseDouble("2,25"), 2.25);
    }
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ".");
    EXPECT_EQ(FormatNumber(1.5), "1.5");
}

TEST(NumberParse, FloatingPointAcceptsTheFloatAndThousandsStyle) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},       {" -2.25 ", -2.25}, {"+3", 3},           {"2,5", 25},       {"1,234.5", 1234.5},
        {"1e3", 1000},      {"1.5E-2", 0.015},  {"-.5", -0.5},       {"5.", 5},         {"\t7\n", 7},
        {"1e400", INFINITY}, {"-1e400", -INFINITY}, {"1e-400", 0},   {"Infinity", INFINITY},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_TRUE(Platform::TryParseDouble(c.text, Inv(), v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    double nan = 0;
    EXPECT_TRUE(Platform::TryParseDouble("NaN", Inv(), nan));
    EXPECT_TRUE(std::isnan(nan));

    for (const char* bad : {"", " ", ".", "-", "1e", "1e+", "1.2.3", ",5", "1 2", "- 1", "0x10", "1.5f", "1.5,0", "abc"}) {
        double v = 0;
        EXPECT_FALSE(Platform::TryParseDouble(bad, Inv(), v)) << '"' << bad << '"';
    }

    float f = 0;
    ASSERT_TRUE(Platform::TryParseFloat("0.1", Inv(), f));
    EXPECT_EQ(f, 0.1f);
    ASSERT_TRUE(Platform::TryParseFloat("3,5", Comma(), f));
    EXPECT_EQ(f, 3.5f);
    ASSERT_TRUE(Platform::TryParseFloat("1e39", Inv(), f));
    EXPECT_EQ(f, INFINITY);
    EXPECT_FALSE(Platform::TryParseFloat("3.5", Comma(), f));  // '.' is not that culture's separator
}

TEST(NumberParse, IntegersAcceptSignAndDigitsOnly) {
    std::int32_t i = 0;
    ASSERT_TRUE(Platform::TryParseInt32(" -2147483648 ", Inv(), i));
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
    ASSERT_TRUE(Platform::TryParseInt32("+17", Inv(), i));
    EXPECT_EQ(i, 17);
    for (const char* bad : {"", "+", "1.0", "1,000", "1e3", "0x1", "12a", "2147483648"})
        EXPECT_FALSE(Platform::TryParseInt32(bad, Inv(), i)) << bad;

    std::int64_t l = 0;
    ASSERT_TRUE(Platform::TryParseInt64("9223372036854775807", Inv(), l));
    EXPECT_EQ(l, std::numeric_limits<std::int64_t>::max());

    EXPECT_THROW(Platform::ParseInt32("2147483648", Inv()), Platform::OverflowException);
    EXPECT_THROW(Platform::ParseInt64("-9223372036854775809", Inv()), Platform::OverflowException);
    EXPECT_THROW(Platform::ParseInt32("99999999999x", Inv()), Platform::FormatException);
    try {
        Platform::ParseDouble("x", Inv());
        FAIL();
    } catch (const Platform::FormatException& e) {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
}

}  // namespace
