/*
 * Pins down how Regex walks a subject and how it refuses bad input. The first test compares the
 * full list of matches for each pattern and subject pair; the second checks which exception type
 * each refusal raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/text/Regex.h"

namespace Platform {
namespace {

using Strings = std::vector<std::string>;

TEST(RegexTest, MatchesGoLeftToRightWithLookAheadWordBoundsAndEmptyMatches) {
    // In ABTestVariant the first branch takes ABT, finds neither a capitalised word nor a word
    // bound ahead, and backs off to AB, leaving T to begin Test.
    const std::string words = "[A-Z]{2,}(?=[A-Z][a-z]+[0-9]*|\\b)|[A-Z]?[a-z]+[0-9]*|[A-Z]|[0-9]+";
    struct Case {
        std::string pattern;
        std::string subject;
        Strings matches;
    };
    const std::vector<Case> cases = {
        {words, "ABTestVariant", {"AB", "Test", "Variant"}},
        {words, "PlaytimeInSeconds", {"Playtime", "In", "Seconds"}},
        {words, "Level2Score HTTP", {"Level2", "Score", "HTTP"}},
        {words, "", {}},
        // An empty match is followed by a search one character on, never by the same match.
        {"a*", "baa", {"", "aa", ""}},
        // One character is a whole UTF-8 sequence.
        {"x*", "\xC3\xA9", {"", ""}},
        {"\\w+", "d\xC3\xA9j\xC3\xA0 vu", {"d\xC3\xA9j\xC3\xA0", "vu"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Regex(c.pattern).Matches(c.subject), c.matches) << c.pattern << " on " << c.subject;
    EXPECT_TRUE(Regex("^[0-9]+$").IsMatch("123"));
    EXPECT_FALSE(Regex("^[0-9]+$").IsMatch("12a"));
}

TEST(RegexTest, ABadPatternOrSubjectIsRefusedWithPcresReason) {
    try {
        Regex broken("(unclosed");
        FAIL() << "compiled";
    } catch (const ArgumentException& error) {
        // The pattern has 9 characters, so offset 9 is its end, where the closing bracket was
        // still awaited.
        EXPECT_NE(std::string(error.what()).find("offset 9"), std::string::npos) << error.what();
    }
    // The byte FF occurs nowhere in valid UTF-8.
    EXPECT_THROW((void)Regex("a").Matches("\xFF"), FormatException);
}

}  // namespace
}  // namespace Platform
