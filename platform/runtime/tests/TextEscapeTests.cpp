/*
 * Percent-encodes bytes and escapes JSON text, comparing each result with a literal string.
 */
#include "platform/runtime/TextEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform {
namespace {

TEST(TextEscape, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(PercentEncode("a+b/c= &?#%"), "a%2Bb%2Fc%3D%20%26%3F%23%25");
    EXPECT_EQ(PercentEncode("\xc3\xa9\x7f"), "%C3%A9%7F");
    // The explicit length keeps the leading NUL, at which a plain literal would end; the true
    // argument selects lowercase hex digits.
    EXPECT_EQ(PercentEncode(std::string("\0\xff", 2), true), "%00%ff");
}

TEST(TextEscape, JsonEscapingQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(JsonEscape(R"(say "hi" \ bye)"), R"(say \"hi\" \\ bye)");
    EXPECT_EQ(JsonEscape("\b\f\n\r\t\x01\x1f"), R"(\b\f\n\r\t\u0001\u001f)");
    EXPECT_EQ(JsonEscape("a/b \xc3\xa9"), "a/b \xc3\xa9") << "slashes and UTF-8 stay";
}

}  // namespace
}  // namespace Platform
