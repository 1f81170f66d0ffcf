/*
 * Checks composite formatting, where numbered items in braces may carry a width and a format.
 * Tables pair actual with expected text for numbers, enums, dates and time spans, mostly under the
 * invariant culture so that separators are fixed. Further tests cover the current culture, a
 * custom formatter that sees each item first, and malformed input, which must throw a
 * FormatException.
 */
#include "platform/runtime/Format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Type.h"

namespace Kestrel {
// Registered with its member names below, so formatting prints "Sad" rather than a number.
enum class Mood { Happy, Sad };
PLATFORM_ENUM(Mood, "Kestrel", Happy, Sad)
}  // namespace Kestrel

namespace {

using Platform::Culture;
using Platform::Format;

TEST(Format, ItemsEscapesAndAlignment) {
    const Culture& inv = Culture::Invariant();
    // In "{{{0}}}" the outer pairs are escaped braces around the item, giving "{1}". Optional
    // digits print nothing for zero, so "####.##" turns 0.0f into empty text. Negative widths pad
    // on the right.
    struct Case {
        std::string actual;
        const char* expected;
    } cases[] = {
        {Format(inv, "{0:X2}", 127), "7F"},
        {Format(inv, "{0,5}|{1,-3}|", 42, "a"), "   42|a  |"},
        {Format(inv, "{{x}}"), "{x}"},
        {Format(inv, "{{{0}}}", 1), "{1}"},
        {Format(inv, "[{0:####.##}] {1} {2}", 12.5f, "Prefix", "text"), "[12.5] Prefix text"},
        {Format(inv, "[{0:####.##}]", 0.0f), "[]"},
        {Format(inv, "#{0:X2}{1:X2}{2:X2}", 255, 0, 16), "#FF0010"},
        {Format(inv, "00:{0:D2}", 7), "00:07"},
        {Format(inv, "{0} {1:F0}%", "Loading", 42.6f), "Loading 43%"},
        {Format(inv, "[{0:F3}][{1}] {2}", 1.23456, "n", "m"), "[1.235][n] m"},
        {Format(inv, "[{0}]{1}#{2:x4}", 3, "a", 97), "[3]a#0061"},
        {Format(inv, "{1}{0}{1}", "x", "y"), "yxy"},
        {Format(inv, "{0} {1} {2}", 0.1f, 1e20, true), "0.1 1E+20 True"},
        {Format(inv, "{0}|{1}", Platform::Any(), nullptr), "|"},
        {Format(inv, "{0}", Kestrel::Mood::Sad), "Sad"},
        {Format(inv, "{0,-4}|{0,4}", "\u00e9"), "\u00e9   |   \u00e9"},  // widths count code points
        {Format(inv, "{0 , 3 }", 1), "  1"},
        {Format(inv, "{0:0}}}", 1), "1}"},  // "}}" inside a format is a brace of the format
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, UsesTheGivenOrCurrentCulture) {
    // Replaces the current culture until the end of the test. Calls without a culture pick it up,
    // while one passed explicitly wins.
    Platform::CultureScope scope(Culture("ru-RU", ",", " ", "-"));
    EXPECT_EQ(Format("{0}", 1.5), "1,5");
    EXPECT_EQ(Format(Culture::Invariant(), "{0}", 1.5), "1.5");
    EXPECT_EQ(Platform::FormatArgs("{0:0.00}", {Platform::Any(2.0f)}), "2,00");
}

TEST(Format, ACustomFormatterSeesEachItemAndMayDefer) {
    std::vector<std::string> seen;
    const Platform::ArgFormatter custom = [&seen](const Platform::Any& arg, std::optional<std::string_view> format) {
        // Records whether the item had a format at all: "{1}" arrives as none, but "{1:}" arrives
        // as an empty format.
        seen.push_back(format ? "[" + std::string(*format) + "]" : "none");
        if (format && *format == "up") return std::optional<std::string>(Platform::FormatValue(arg, {}, Culture::Invariant()) + "!");
        // An empty result hands the item back to the default formatting.
        return std::optional<std::string>();
    };
    const std::vector<Platform::Any> args{Platform::Any(std::string("hi")), Platform::Any(2.5)};
    // Width is applied after the custom formatter, so "hi!" is padded to five characters. Doubled
    // braces inside a format reach the formatter as single ones.
    EXPECT_EQ(Platform::FormatArgs(Culture::Invariant(), "{0:up}|{0,5:up}|{1:F2}|{1}|{1:}|{0:a{{}}}", args, custom),
              "hi!|  hi!|2.50|2.5|2.5|hi");
    EXPECT_EQ(seen, (std::vector<std::string>{"[up]", "[up]", "[F2]", "none", "[]", "[a{}]"}));

    // Without a custom formatter, and on a malformed format, it is the plain formatting.
    EXPECT_EQ(Platform::FormatArgs(Culture::Invariant(), "{0,3}", args, {}), " hi");
    EXPECT_THROW(Platform::FormatArgs(Culture::Invariant(), "{0:up", args, custom), Platform::FormatException);
}

TEST(Format, MalformedFormatsThrow) {
    // Besides broken syntax, this includes an index past the single argument and an oversized
    // width.
    for (const char* bad : {"{", "}", "{0", "{0}{", "a}b", "{x}", "{}", "{1}", "{0,}", "{0,x}", "{0,-}", "{0:F2", "{0:{}",
                            "{0 1}", "{-1}", "{1000000}", "{0,1000000}"})
        EXPECT_THROW(Platform::FormatArgs(Culture::Invariant(), bad, {Platform::Any(5)}), Platform::FormatException) << bad;
    EXPECT_THROW(Format(Culture::Invariant(), "{0:Q}", 1), Platform::FormatException);
}

TEST(Format, DateTimesAndTimeSpansFollowTheirPatterns) {
    using namespace std::chrono;
    const Culture& inv = Culture::Invariant();
    const system_clock::time_point at = sys_days(2024y / 3 / 5) + hours(14) + minutes(7) + seconds(9) + milliseconds(45);
    // One hour before the epoch, so the tick count is negative. Splitting off the day must round
    // down, as cutting toward zero would give 1970-01-01.
    const system_clock::time_point old = sys_days(1969y / 12 / 31) + hours(23);
    const system_clock::duration span = days(2) + hours(2) + minutes(1) + seconds(9);
    struct Case {
        std::string actual;
        const char* expected;
    } cases[] = {
        {Format(inv, "{0:dd/MM/yyyy HH:mm}", at), "05/03/2024 14:07"},
        {Format(inv, "{0:d.M.yy h:m:s}", at), "5.3.24 2:7:9"},
        {Format(inv, "{0:yyyy-MM-ddTHH:mm:ss.fff 'at' \\d}", at), "2024-03-05T14:07:09.045 at d"},
        {Format(inv, "{0}", at), "03/05/2024 14:07:09"},
        {Format(inv, "{0:yyyy-MM-dd HH}", old), "1969-12-31 23"},
        {Format(inv, "{0:dd/MM/yyyy HH:mm}", local_time<system_clock::duration>(at.time_since_epoch() + hours(3))),
         "05/03/2024 17:07"},
        {Format(inv, "{0:dd\\.hh\\:mm\\:ss}", span), "02.02:01:09"},
        {Format(inv, "{0:ddd' days 'h}", system_clock::duration(days(123) + hours(4))), "123 days 4"},
        {Format(inv, "{0:dd\\.hh\\:mm\\:ss}", -span), "02.02:01:09"},
        {Format(inv, "{0}", system_clock::duration(span + milliseconds(5))), "2.02:01:09.0050000"},
        {Format(inv, "{0}", system_clock::duration(-hours(1))), "-01:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    // In span patterns, literal characters such as the dot must be escaped or quoted. An open
    // quote or a trailing backslash is an error too.
    for (const char* bad : {"{0:dd.hh}", "{0:hhh}", "{0:ffffffff}", "{0:'open}", "{0:mm\\}"})
        EXPECT_THROW(Format(inv, bad, span), Platform::FormatException) << bad;
    // "ddd" is a padded day count for a span but is refused for a date, as are month names, "tt"
    // and zone offsets.
    for (const char* bad : {"{0:MMM}", "{0:ddd}", "{0:h tt}", "{0:zz}", "{0:yyy}"})
        EXPECT_THROW(Format(inv, bad, at), Platform::FormatException) << bad;
}

}  // namespace
