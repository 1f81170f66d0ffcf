#include "platform/runtime/Guid.h"

#include <gtest/gtest.h>

#include <set>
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

TEST(Guid, NewGuidsAreVersionFourInTheLowerCaseHyphenatedForm) {
    Guid::SeedNewGuids(42);
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(text[at], '-') << text;
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
    Guid::ResetNewGuids();
}

TEST(Guid, ASeedRepeatsItsIdentifiers) {
    Guid::SeedNewGuids(7);
    const Guid first = Guid::NewGuid();
    const Guid second = Guid::NewGuid();
    Guid::SeedNewGuids(7);
    EXPECT_EQ(Guid::NewGuid(), first);
    EXPECT_EQ(Guid::NewGuid(), second);
    EXPECT_NE(first, second);
    Guid::SeedNewGuids(8);
    EXPECT_NE(Guid::NewGuid(), first);
    Guid::ResetNewGuids();
}

}  // namespace
