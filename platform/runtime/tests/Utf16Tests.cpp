/*
 * Measures, cuts and converts UTF-8 text by UTF-16 units, as if the strings were stored in UTF-16.
 * A character above U+FFFF counts as two units, so a cut can fall inside it. Invalid bytes and
 * split pairs come out as U+FFFD, which is itself one unit and therefore keeps the counts in step.
 */
#include "platform/runtime/Utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Exceptions.h"

using namespace Platform;

namespace {

const std::string kFace = "\xF0\x9F\x98\x80";  // U+1F600, two units
const std::string kFffd = "\xEF\xBF\xBD";

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (char32_t c : CodePoints(s)) out.push_back(c);
    return out;
}

}  // namespace

TEST(Utf16, Decoding) {
    // A byte that cannot belong to a valid sequence gets its own U+FFFD. In E0 80 80 the second
    // byte is not allowed after E0, so all three fail separately. E2 82 is a valid beginning, so
    // the cut sequence gives a single U+FFFD.
    const struct {
        std::string text;
        std::vector<char32_t> points;
    } cases[] = {
        {"", {}},
        {"az", {U'a', U'z'}},
        {"\xC3\xA9\xE2\x82\xAC" + kFace, {0xE9, 0x20AC, 0x1F600}},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"\x80z", {0xFFFD, U'z'}},                        // stray continuation byte
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                   // overlong form
        {"\xE0\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD}},       // overlong three-byte form
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},       // an encoded surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // above U+10FFFF
        {"\xE2\x82z", {0xFFFD, U'z'}},                    // truncated sequence: one U+FFFD
        {"\xF0\x9F\x98", {0xFFFD}},                       // truncated at the end
        {"\xFFz", {0xFFFD, U'z'}},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.points) << c.text;
}

TEST(Utf16, EncodingRoundTripsAndReplacesNonCharacters) {
    // The values sit on both sides of the points where UTF-8 grows from one to two, three and four
    // bytes.
    for (char32_t cp : {U'\0', U'A', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                        char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        const std::string s = EncodeUtf8(cp);
        // DecodeUtf8 moves pos past what it read, so pos must end at the full encoded size.
        std::size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(s, pos), cp);
        EXPECT_EQ(pos, s.size());
    }
    EXPECT_EQ(EncodeUtf8(0xD800), kFffd);
    EXPECT_EQ(EncodeUtf8(0x110000), kFffd);
}

TEST(Utf16, Length) {
    EXPECT_EQ(Utf16Length(""), 0);
    EXPECT_EQ(Utf16Length("hello"), 5);
    EXPECT_EQ(Utf16Length("\xD0\xBF\xD1\x80\xD0\xB8"), 3);  // Cyrillic: one unit each
    EXPECT_EQ(Utf16Length("a" + kFace + "b"), 4);
    // Length counts the replacements, not the character the bytes seem to spell.
    EXPECT_EQ(Utf16Length("\xC0\xAF"), 2);
}

TEST(Utf16, Substring) {
    const std::string s = "a" + kFace + "\xC3\xA9z";  // units: a, high, low, é, z
    const struct {
        int start, length;
        std::string expected;
    } cases[] = {
        {0, 5, s},
        {0, 0, ""},
        {5, 0, ""},
        {2, 0, ""},  // empty even where the start splits the pair
        {0, 1, "a"},
        {1, 2, kFace},
        {3, 2, "\xC3\xA9z"},
        {0, 2, "a" + kFffd},          // cut after the high half
        {2, 3, kFffd + "\xC3\xA9z"},  // starts at the low half
        {2, 1, kFffd},
        {1, 1, kFffd},
    };
    for (const auto& c : cases) {
        const std::string got = Utf16Substring(s, c.start, c.length);
        EXPECT_EQ(got, c.expected) << c.start << "," << c.length;
        // Holds even for split pairs, because the U+FFFD put in place of a lone half is one unit,
        // like the half it replaces.
        EXPECT_EQ(Utf16Length(got), c.length);
    }
    EXPECT_EQ(Utf16Substring(s, 3), "\xC3\xA9z");
    EXPECT_EQ(Utf16Substring(s, 5), "");
    EXPECT_EQ(Utf16Substring("\x80xy", 0, 2), kFffd + "x");  // invalid bytes come out as U+FFFD
}

TEST(Utf16, OutOfRange) {
    const std::string s = "ab" + kFace;  // 4 units
    EXPECT_THROW(Utf16Substring(s, -1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16Substring(s, 0, -1), ArgumentOutOfRangeException);
    // Start 5 is past the 4 units, so it throws even for length 0; a start equal to the length is
    // allowed.
    EXPECT_THROW(Utf16Substring(s, 5, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16Substring(s, 2, 3), ArgumentOutOfRangeException);
    // Adding start and length would overflow an int here, so the range check must not depend on
    // that sum.
    EXPECT_THROW(Utf16Substring(s, 1, 2147483647), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16Substring(s, 5), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16Substring(s, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16Truncate(s, -1), ArgumentOutOfRangeException);
}

TEST(Utf16, Truncate) {
    const std::string s = "ab" + kFace;
    EXPECT_EQ(Utf16Truncate(s, 10), s);
    EXPECT_EQ(Utf16Truncate(s, 4), s);
    EXPECT_EQ(Utf16Truncate(s, 3), "ab" + kFffd);
    EXPECT_EQ(Utf16Truncate(s, 2), "ab");
    EXPECT_EQ(Utf16Truncate(s, 0), "");
}

TEST(Utf16, LittleEndianRoundTrip) {
    const std::string s = "a\xD0\xAF" + kFace;  // 'a', U+042F, U+1F600
    const std::vector<std::uint8_t> bytes = EncodeUtf16Le(s);
    // U+1F600 minus 0x10000 is 0xF600, which splits into the units D83D and DE00. Each unit is
    // stored low byte first, hence 3D D8 00 DE.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x61, 0x00, 0x2F, 0x04, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(DecodeUtf16Le(bytes), s);
    EXPECT_EQ(EncodeUtf16Le("\xFF"), (std::vector<std::uint8_t>{0xFD, 0xFF}));  // invalid UTF-8
}

TEST(Utf16, LittleEndianCutsAndBrokenInput) {
    const std::string s = "ab" + kFace;
    // Six bytes hold three units, but the text needs four. The 0xEE filler makes bytes that were
    // not written visible.
    std::vector<std::uint8_t> out(6, 0xEE);
    EXPECT_EQ(EncodeUtf16Le(s, out), 3u);  // the pair does not fit: its first unit is U+FFFD
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x61, 0x00, 0x62, 0x00, 0xFD, 0xFF}));
    std::vector<std::uint8_t> odd(5, 0xEE);
    // The result counts units, not bytes: five bytes hold two units, and the odd last byte keeps
    // its filler.
    EXPECT_EQ(EncodeUtf16Le("abc", odd), 2u);
    EXPECT_EQ(odd[4], 0xEE);

    const struct {
        std::vector<std::uint8_t> bytes;
        std::string text;
    } cases[] = {
        {{0x3D, 0xD8}, kFffd},                    // a high surrogate at the end
        {{0x3D, 0xD8, 0x61, 0x00}, kFffd + "a"},  // a high surrogate before a plain unit
        {{0x00, 0xDE, 0x61, 0x00}, kFffd + "a"},  // a lone low surrogate
        {{0x61, 0x00, 0x62}, "a" + kFffd},        // an odd trailing byte
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf16Le(c.bytes), c.text);
}
