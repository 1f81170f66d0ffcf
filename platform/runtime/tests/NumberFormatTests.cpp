#include "platform/runtime/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/Format.h"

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
        {-0.0, true, "0"},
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
        {-0.0, "F1", "0.0"},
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
        {"1e-400", 0},      {"Infinity", INFINITY},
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
    EXPECT_FALSE(Platform::TryParseFloat("1e39", Inv(), f));  // beyond the float range
    EXPECT_EQ(f, 0);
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

// ---- Texts as the original runtime wrote and read them, over float and double --------------

const Culture kEnUs("en-US", ".", ",", "-");
const Culture kRuRu("ru-RU", ",", "\u00a0", "-");
const Culture kNarrowSpace("fr-FR", ",", "\u202f", "-");

const char* NameOf(const Culture& c) { return c.Name().empty() ? "invariant" : c.Name().c_str(); }

TEST(NumberText, FormatsAsTheOriginalRuntimePrinted) {
    // The float column formats the value narrowed to a float (7 digits, 9 where G or E asks for
    // more), the double column the value itself (15 digits, 17 where G or E asks for more).
    struct Case {
        const Culture& culture;
        double value;
        const char* format;
        const char* asFloat;
        const char* asDouble;
    } cases[] = {
        // Zero, or a negative that rounds to zero, shows no minus sign.
        {Inv(), -0.0, "", "0", "0"},
        {kEnUs, -0.0, "G", "0", "0"},
        {kRuRu, -0.0, "R", "0", "0"},
        {Inv(), -0.0, "F2", "0.00", "0.00"},
        {kRuRu, -0.04, "F1", "0,0", "0,0"},
        {kEnUs, -0.049, "F1", "0.0", "0.0"},
        {kEnUs, -0.05, "F1", "-0.1", "-0.1"},  // half away from zero: not zero
        {kEnUs, -0.0004, "N3", "0.000", "0.000"},
        {kRuRu, -0.0004, "N3", "0,000", "0,000"},
        {kRuRu, -1234.0004, "N2", "-1\u00a0234,00", "-1\u00a0234,00"},
        {Inv(), -0.0, "E", "0.000000E+000", "0.000000E+000"},
        {kRuRu, -0.0, "e2", "0,00e+000", "0,00e+000"},
        // Sections: a value rounded to zero takes the zero section, else the first one.
        {Inv(), -0.001, "+0.00;-0.00", "+0.00", "+0.00"},
        {kRuRu, -0.001, "+0.00;-0.00", "+0,00", "+0,00"},
        {kEnUs, -0.01, "+0.00;-0.00", "-0.01", "-0.01"},
        {Inv(), -0.001, "0.0;(0.0);zero", "zero", "zero"},
        {kEnUs, -0.001, "0;-0;0.00", "0.00", "0.00"},
        {Inv(), -0.001, "0.0;;zero", "zero", "zero"},
        {Inv(), -5, "0.0;;zero", "-5.0", "-5.0"},
        {kEnUs, 0.001, "0.0;(0.0)", "0.0", "0.0"},
        // Precisions past the digits the value carries: computed digits, then zeros.
        {Inv(), 1.0 / 3, "G7", "0.3333333", "0.3333333"},
        {Inv(), 1.0 / 3, "G8", "0.33333334", "0.33333333"},
        {kEnUs, 1.0 / 3, "G16", "0.333333343", "0.3333333333333333"},
        {Inv(), 1.0 / 3, "G99", "0.333333343", "0.33333333333333331"},
        {kRuRu, 0.1, "G17", "0,100000001", "0,10000000000000001"},
        {Inv(), 1e23, "G99", "99999997800000000000000", "99999999999999992000000"},
        {Inv(), 2.0 / 3, "E6", "6.666667E-001", "6.666667E-001"},
        {Inv(), 2.0 / 3, "E7", "6.6666669E-001", "6.6666667E-001"},
        {Inv(), 2.0 / 3, "E14", "6.66666687000000E-001", "6.66666666666667E-001"},
        {kEnUs, 2.0 / 3, "E15", "6.666666870000000E-001", "6.666666666666666E-001"},
        {Inv(), 1.0 / 3, "E20", "3.33333343000000000000E-001", "3.33333333333333310000E-001"},
        {kEnUs, 1.0 / 3, "F20", "0.33333330000000000000", "0.33333333333333300000"},
        {kRuRu, 1.0 / 3, "N25", "0,3333333000000000000000000", "0,3333333333333330000000000"},
        {Inv(), 1e23, "F0", "100000000000000000000000", "100000000000000000000000"},
        {kEnUs, 1e23, "N0", "100,000,000,000,000,000,000,000", "100,000,000,000,000,000,000,000"},
        {Inv(), 1.0 / 3, "0.000000000000000000000000000000", "0.333333300000000000000000000000",
         "0.333333333333333000000000000000"},
        {kRuRu, 1.0 / 3, "#.##############################", ",3333333", ",333333333333333"},
        // NaN and the infinities are the culture's texts in every format.
        {kEnUs, std::numeric_limits<double>::infinity(), "F2", "Infinity", "Infinity"},
        {Inv(), -std::numeric_limits<double>::infinity(), "0.00", "-Infinity", "-Infinity"},
        {kEnUs, std::numeric_limits<double>::quiet_NaN(), "E", "NaN", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(static_cast<float>(c.value), c.format, c.culture), c.asFloat)
            << c.value << " as float, \"" << c.format << "\", " << NameOf(c.culture);
        EXPECT_EQ(FormatNumber(c.value, c.format, c.culture), c.asDouble)
            << c.value << " as double, \"" << c.format << "\", " << NameOf(c.culture);
    }
}

TEST(NumberText, CompositeFormatsShowNoNegativeZero) {
    EXPECT_EQ(Platform::Format(Inv(), "{0}|{1:F1}|{2:0.00}|{3,6:N1}|{4:E1}", -0.0, -0.04, -0.001, -0.0f, -0.0f),
              "0|0.0|0.00|   0.0|0.0E+000");
    EXPECT_EQ(Platform::Format(kRuRu, "{0:F1} {1}", -0.04f, -0.0f), "0,0 0");
    EXPECT_EQ(Platform::Format(kEnUs, "{0:F1}", -0.05), "-0.1");
}

TEST(NumberText, IntegerPrecisionsPadWithZeros) {
    EXPECT_EQ(FormatNumber(-5, "D99", Inv()), "-" + std::string(98, '0') + "5");
    EXPECT_EQ(FormatNumber(255, "x99", Inv()), std::string(97, '0') + "ff");
    EXPECT_EQ(FormatNumber(-4, "0,;(0,)", Inv()), "0");  // scaled down to zero: the first section
}

enum class Read { Ok, Format, Overflow };

struct Outcome {
    Read read;
    double value = 0;
};

template <class F>
void ExpectParse(const Culture& culture, const std::string& text, Outcome expected, const char* type) {
    F value = 42;
    bool ok;
    if constexpr (std::is_same_v<F, float>) ok = Platform::TryParseFloat(text, culture, value);
    else ok = Platform::TryParseDouble(text, culture, value);
    const std::string where = "\"" + text.substr(0, 40) + "\" as " + type + ", " + NameOf(culture);
    EXPECT_EQ(ok, expected.read == Read::Ok) << where;
    const F want = static_cast<F>(expected.value);
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(value)) << where;
    } else {
        EXPECT_EQ(value, want) << where;  // a failed read leaves 0
        EXPECT_EQ(std::signbit(value), std::signbit(want)) << where;
    }
    auto parse = [&] {
        if constexpr (std::is_same_v<F, float>) return Platform::ParseFloat(text, culture);
        else return Platform::ParseDouble(text, culture);
    };
    switch (expected.read) {
        case Read::Ok:
            EXPECT_NO_THROW(parse()) << where;
            break;
        case Read::Format:
            EXPECT_THROW(parse(), Platform::FormatException) << where;
            break;
        case Read::Overflow:
            EXPECT_THROW(parse(), Platform::OverflowException) << where;
            break;
    }
}

TEST(NumberText, ParsesAsTheOriginalRuntimeRead) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    const Outcome overflow{Read::Overflow}, bad{Read::Format};
    auto ok = [](double v) { return Outcome{Read::Ok, v}; };
    struct Case {
        const Culture& culture;
        std::string text;
        Outcome asFloat;
        Outcome asDouble;
    } cases[] = {
        // Beyond the range fails; below it reads as 0, and no zero reads as -0.
        {Inv(), "1e39", overflow, ok(1e39)},
        {kEnUs, "-1e39", overflow, ok(-1e39)},
        {Inv(), "3.4028235e38", ok(3.4028235e38), ok(3.4028235e38)},
        {Inv(), "3.4028236e38", overflow, ok(3.4028236e38)},
        {Inv(), "1.7976931348623157e308", overflow, ok(1.7976931348623157e308)},
        {Inv(), "1.7976931348623159e308", overflow, overflow},
        {kRuRu, "-1e309", overflow, overflow},
        {kEnUs, "1e99999999999999999999", overflow, overflow},
        {Inv(), "1e-46", ok(0), ok(1e-46)},
        {Inv(), "1e-400", ok(0), ok(0)},
        {Inv(), "-1e-400", ok(0), ok(0)},
        {kEnUs, "-1e-99999999999999999999", ok(0), ok(0)},
        {Inv(), "-0", ok(0), ok(0)},
        {kRuRu, "-0,0", ok(0), ok(0)},
        {Inv(), "0e99999", ok(0), ok(0)},
        // Every digit counts.
        {Inv(), "1" + std::string(400, '0'), overflow, overflow},
        {Inv(), "-1" + std::string(400, '0'), overflow, overflow},
        {kEnUs, "1" + std::string(300, '0'), overflow, ok(1e300)},
        {Inv(), "0." + std::string(400, '0') + "1", ok(0), ok(0)},
        {Inv(), "0." + std::string(500, '3'), ok(1.0 / 3), ok(1.0 / 3)},
        {Inv(), std::string(400, '0') + "1.5", ok(1.5), ok(1.5)},
        {Inv(), "1" + std::string(400, '0') + "e-400", ok(1), ok(1)},
        // Group separators; a plain space stands for a no-break one.
        {kEnUs, "1,234.5", ok(1234.5), ok(1234.5)},
        {kRuRu, "1\u00a0234,5", ok(1234.5), ok(1234.5)},
        {kRuRu, "1 234,5", ok(1234.5), ok(1234.5)},
        {kRuRu, "-12 345 678", ok(-12345678), ok(-12345678)},
        {kNarrowSpace, "1 234,5", ok(1234.5), ok(1234.5)},
        {kNarrowSpace, "1\u202f234,5", ok(1234.5), ok(1234.5)},
        {Inv(), "1 234", bad, bad},
        {kRuRu, "1,234 5", bad, bad},  // no group separator after the decimal one
        // NaN and the infinities: the culture's texts exactly.
        {Inv(), "NaN", ok(kNan), ok(kNan)},
        {kEnUs, " Infinity ", ok(kInf), ok(kInf)},
        {Inv(), "-Infinity", ok(-kInf), ok(-kInf)},
        {Inv(), "nan", bad, bad},
        {kEnUs, "infinity", bad, bad},
        {Inv(), "INFINITY", bad, bad},
        {Inv(), "+Infinity", bad, bad},
        {Inv(), "-NaN", bad, bad},
        {Inv(), "Infinityx", bad, bad},
    };
    for (const auto& c : cases) {
        ExpectParse<float>(c.culture, c.text, c.asFloat, "float");
        ExpectParse<double>(c.culture, c.text, c.asDouble, "double");
    }
}

TEST(NumberText, CultureTextsForNaNAndInfinity) {
    const Culture own("xx", ",", ".", "-", "\u043d\u0435 \u0447\u0438\u0441\u043b\u043e", "\u221e", "-\u221e");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN(), "", own), "\u043d\u0435 \u0447\u0438\u0441\u043b\u043e");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "F2", own), "-\u221e");
    double d = 0;
    ASSERT_TRUE(Platform::TryParseDouble("\u221e", own, d));
    EXPECT_EQ(d, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(Platform::TryParseDouble("Infinity", own, d));
    EXPECT_EQ(d, 0);
}

TEST(NumberText, AFailedTryParseLeavesZeroAndParseSaysWhy) {
    for (const char* text : {"abc", "", "1e39999", "99999999999999999999x"}) {
        float f = 42;
        double d = 42;
        std::int32_t i = 42;
        std::int64_t l = 42;
        EXPECT_FALSE(Platform::TryParseFloat(text, Inv(), f)) << text;
        EXPECT_FALSE(Platform::TryParseDouble(text, Inv(), d)) << text;
        EXPECT_FALSE(Platform::TryParseInt32(text, Inv(), i)) << text;
        EXPECT_FALSE(Platform::TryParseInt64(text, Inv(), l)) << text;
        EXPECT_EQ(f, 0) << text;
        EXPECT_EQ(d, 0) << text;
        EXPECT_EQ(i, 0) << text;
        EXPECT_EQ(l, 0) << text;
    }
    std::int32_t i = 42;
    EXPECT_FALSE(Platform::TryParseInt32("2147483648", Inv(), i));  // one beyond the range
    EXPECT_EQ(i, 0);
    auto message = [](auto parse) {
        try {
            parse();
        } catch (const Platform::OverflowException& e) {
            return std::string(e.what());
        }
        return std::string("no overflow");
    };
    EXPECT_EQ(message([] { Platform::ParseDouble("-1e309", Inv()); }), "Value was either too large or too small for a Double.");
    EXPECT_EQ(message([] { Platform::ParseFloat("1e39", Inv()); }), "Value was either too large or too small for a Single.");
}

// Writes `byte` over the stack that the next call will use.
[[gnu::noinline]] void FillStack(unsigned char byte) {
    volatile unsigned char area[16 * 1024];
    for (auto& b : area) b = byte;
}

template <class T>
std::string FormatAfterFill(T value, const std::string& format, unsigned char byte) {
    FillStack(byte);
    return FormatNumber(value, format, Inv());
}

TEST(NumberText, EveryPrecisionGivesTheSameTextOnEveryCall) {
    std::vector<std::string> floating, integral;
    for (int n = 0; n <= 99; ++n) {
        const std::string digits = std::to_string(n);
        for (const char* letter : {"G", "E", "F", "N"}) {
            floating.push_back(letter + digits);
            integral.push_back(letter + digits);
        }
        floating.push_back("0." + std::string(static_cast<std::size_t>(n), '0'));
        floating.push_back("#." + std::string(static_cast<std::size_t>(n), '#'));
        integral.push_back("D" + digits);
        integral.push_back("X" + digits);
        integral.push_back(std::string(static_cast<std::size_t>(n), '0') + ".0");
    }
    for (const std::string& f : floating) {
        for (const double v : {1.0 / 3, -2.0 / 3, 1e300, 5e-324, 0.1})
            ASSERT_EQ(FormatAfterFill(v, f, 0x00), FormatAfterFill(v, f, 0x37)) << v << " " << f;
        for (const float v : {1.0f / 3, -2.0f / 3, 3.4e38f, 1e-45f})
            ASSERT_EQ(FormatAfterFill(v, f, 0x00), FormatAfterFill(v, f, 0x37)) << v << " as float " << f;
    }
    for (const std::string& f : integral) {
        for (const std::int64_t v : {std::int64_t{123456789}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()})
            ASSERT_EQ(FormatAfterFill(v, f, 0x00), FormatAfterFill(v, f, 0x37)) << v << " " << f;
    }
    EXPECT_EQ(FormatNumber(1.0 / 3, "E99", Inv()), "3.3333333333333331" + std::string(83, '0') + "E-001");
}

}  // namespace
