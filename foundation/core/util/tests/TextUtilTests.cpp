#include "foundation/core/util/TextUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

TEST(TextUtil, StripHTMLRemovesTagsWithinALine) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"a <b>bold</b> word", "a bold word"}, Case{"1 < 2 and 3", "1 < 2 and 3"},
                         Case{"x<a\nb>y", "x<a\nb>y"}, Case{"<<b>>", ">"}, Case{"<>x", "x"},
                         Case{"a < b\n<i>c</i>", "a < b\nc"}, Case{"<a\r>z", "z"}, Case{"", ""}}) {
        EXPECT_EQ(TextUtil::StripHTML(c.in), c.out) << c.in;
    }
}

TEST(TextUtil, StripHTMLIsLinear) {
    const std::string tag = "<" + std::string(10'000'000, 'x') + ">";
    std::size_t examined = 0;
    EXPECT_EQ(TextUtilDetail::StripTags("a" + tag + "b", examined), "ab");
    EXPECT_LE(examined, 2 * tag.size());

    // Many "<" with no ">" on their line: each line is scanned once.
    std::string open;
    for (int i = 0; i < 1000; ++i) open += std::string(1000, '<') + "\n";
    examined = 0;
    EXPECT_EQ(TextUtilDetail::StripTags(open + ">", examined), open + ">");
    EXPECT_LE(examined, 2 * open.size() + 2);
}

TEST(TextUtil, FormatBytes) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    for (const Case c : {Case{0, "0 B"}, Case{1, "1 B"}, Case{1023, "1023 B"}, Case{1024, "1 KB"}, Case{1536, "1.5 KB"},
                         Case{1048575, "1024 KB"}, Case{1048576, "1 MB"}, Case{-2048, "-2 KB"}, Case{1126, "1.1 KB"},
                         Case{std::int64_t{1} << 40, "1 TB"}, Case{std::int64_t{1} << 50, "1 PB"},
                         Case{std::int64_t{1} << 60, "1 EB"}, Case{std::numeric_limits<std::int64_t>::max(), "8 EB"}}) {
        EXPECT_EQ(TextUtil::FormatBytes(c.bytes), c.text) << c.bytes;
    }
    Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    EXPECT_EQ(TextUtil::FormatBytes(1536), "1,5 KB");
    EXPECT_THROW(TextUtil::FormatBytes(std::numeric_limits<std::int64_t>::min()), Platform::ArgumentOutOfRangeException);
}

TEST(TextUtil, NormalizeLineEndings) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"a\n\rb", "a\r\nb"}, Case{"", ""}, Case{"a\r\nb", "a\r\nb"}, Case{"a\rb\nc", "a\r\nb\r\nc"},
                         Case{"\r\n\r", "\r\n\r\n"}, Case{"\n\n", "\r\n\r\n"}, Case{"\n\r\n", "\r\n\r\n"}, Case{"x", "x"}}) {
        EXPECT_EQ(TextUtil::NormalizeLineEndings(c.in), c.out) << c.in;
    }
}

TEST(TextUtil, IsValidEmailAcceptsOnlyABareAddress) {
    for (const char* valid : {"user@example.com", "first.last+tag@sub.example.org", "a@localhost", "\"john doe\"@example.com",
                              "o'neil@example.co.uk", "user@[192.168.0.1]"}) {
        EXPECT_TRUE(TextUtil::IsValidEmail(valid)) << valid;
    }
    for (const char* invalid : {"", "John Smith <john@example.com>", "<john@example.com>", "john@example.com ",
                                " john@example.com", "john", "john@", "@example.com", "a..b@example.com", ".a@example.com",
                                "a@example..com", "a@b@c.com", "a b@example.com", "\"unclosed@example.com"}) {
        EXPECT_FALSE(TextUtil::IsValidEmail(invalid)) << invalid;
    }
}

}  // namespace
}  // namespace Kestrel
