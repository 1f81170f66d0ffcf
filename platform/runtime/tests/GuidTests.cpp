#include "platform/runtime/Guid.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Any.h"

namespace {

using Platform::Guid;

const char* const kHyphenated = "00112233-4455-6677-8899-aabbccddeeff";

TEST(Guid, ReadsTheFourStandardFormsInAnyCase) {
    const Guid expected = Guid::Parse(kHyphenated);
    EXPECT_EQ(expected.Bytes[0], 0x00);
    EXPECT_EQ(expected.Bytes[5], 0x55);
    EXPECT_EQ(expected.Bytes[15], 0xff);
    for (const char* text : {"00112233445566778899aabbccddeeff", "00112233-4455-6677-8899-AABBCCDDEEFF",
                             "{00112233-4455-6677-8899-aabbccddeeff}", "(00112233-4455-6677-8899-aAbBcCdDeEfF)",
                             "  00112233445566778899AABBCCDDEEFF\t"}) {
        EXPECT_EQ(Guid::Parse(text), expected) << text;
    }
}

TEST(Guid, RefusesEveryOtherText) {
    for (const char* text : {"", "0011223344556677889", "00112233445566778899aabbccddeefg",
                             "001122334-455-6677-8899-aabbccddeeff", "{00112233-4455-6677-8899-aabbccddeeff)",
                             "[00112233-4455-6677-8899-aabbccddeeff]", "{00112233445566778899aabbccddeeff}",
                             "00112233-4455-6677-8899-aabbccddeeff0"}) {
        Guid kept = Guid::Parse(kHyphenated);
        EXPECT_FALSE(Guid::TryParse(text, kept)) << text;
        EXPECT_EQ(kept, Guid::Parse(kHyphenated)) << text;  // unchanged on failure
        EXPECT_THROW(Guid::Parse(text), Platform::FormatException) << text;
    }
}

TEST(Guid, WritesItsFormsAndBoxesByValue) {
    const Guid g = Guid::Parse(kHyphenated);
    EXPECT_EQ(g.ToString(), kHyphenated);
    EXPECT_EQ(g.ToString("N"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(g.ToString("b"), "{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(g.ToString("P"), "(00112233-4455-6677-8899-aabbccddeeff)");
    EXPECT_THROW(g.ToString("X"), Platform::FormatException);
    EXPECT_EQ(Guid::Empty().ToString("N"), std::string(32, '0'));
    EXPECT_EQ(Platform::Any(g), Platform::Any(Guid::Parse(g.ToString("N"))));
    EXPECT_EQ(Platform::Any(g).ToString(), kHyphenated);
    EXPECT_EQ(Platform::TypeOf<Guid>().FullName(), "System.Guid");
    EXPECT_TRUE(Platform::TypeOf<Guid>().IsValueType());
}

}  // namespace
