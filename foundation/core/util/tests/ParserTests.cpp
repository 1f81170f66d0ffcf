#include "foundation/core/util/Parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Parsing {
namespace {

// P plain, S special, B group; start+length; a group's inside in brackets (none when null).
std::string Describe(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& t : tokens) {
        if (!out.empty()) out += ' ';
        const bool group = t.Tokens != nullptr || (t.Special != 0 && t.Special < 0x80 && t.Length > 1);
        out += t.Special == 0 ? "P" : group ? "B" : "S";
        out += std::to_string(t.Start) + "+" + std::to_string(t.Length);
        if (t.Tokens) out += "[" + Describe(*t.Tokens) + "]";
    }
    return out;
}

const BracketPair kRound[] = {{u'(', u')'}};
const BracketPair kRoundAndSquare[] = {{u'(', u')'}, {u'[', u']'}};
const BracketPair kBars[] = {{u'|', u'|'}};

struct Case {
    const char* text;
    std::u16string_view specials;
    std::span<const BracketPair> pairs;
    const char* tokens;
};

TEST(Parser, TokenTrees) {
    const Case cases[] = {
        {"", u"=", kRound, ""},
        {"  \t\n ", u"=", kRound, ""},
        {"a = b", u"=", kRound, "P0+2 S2+1 P3+2"},
        {"  ,  ", u",", kRound, "S2+1"},
        {"f(x)", u"", kRound, "P0+1 B1+3[P2+1]"},
        {"()", u"", kRound, "B0+2"},
        {"(a(b)c)", u"", kRound, "B0+7[P1+1 B2+3[P3+1] P5+1]"},
        {"f(x", u"", kRound, "P0+1 P1+2"},
        {"f(", u"", kRound, "P0+1 P1+1"},
        {"a)b", u"", kRound, "P0+3"},
        {"((x)", u"", kRound, "P0+1 B1+3[P2+1]"},
        {"(x)", u"(", kRound, "S0+1 B0+3[P1+1]"},
        {"(x", u"(", kRound, "S0+1 P0+2"},
        {"(a[b)c]", u"", kRoundAndSquare, "B0+5[P1+1 P2+2] P5+2"},
        {"[a=(b,c)];d", u"=,;", kRoundAndSquare, "B0+9[P1+1 S2+1 B3+5[P4+1 S5+1 P6+1]] S9+1 P10+1"},
        {"|a|", u"", kBars, "P0+2 P2+1"},
        {"\xC3\xA9=\xC3\xBC", u"=", kRound, "P0+2 S2+1 P3+2"},
        {"\xC2\xA0=\xE2\x80\x83", u"=", kRound, "S2+1"},  // no-break space, em space
        {"a\xE2\x86\x92" "b", u"\u2192", kRound, "P0+1 S1+3 P4+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = Parser::Instance().Parse(c.text, c.specials, c.pairs);
        EXPECT_EQ(Describe(result->Tokens()), c.tokens);
        result->Dispose();
    }
}

TEST(Parser, TokensPointIntoTheText) {
    const std::string text = "key = (a, b)";
    const auto result = Parser::Instance().Parse(text, u"=,", kRound);
    const auto& tokens = result->Tokens();
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].GetText(text), "key ");
    EXPECT_EQ(tokens[1].Special, u'=');
    EXPECT_EQ(tokens[2].GetText(text), "(a, b)");
    EXPECT_EQ(tokens[2].End(), 12);
    EXPECT_EQ((*tokens[2].Tokens)[2].GetText(text), " b");

    Token outside = tokens[0];
    outside.Length = 100;
    EXPECT_THROW(outside.GetText(text), Platform::ArgumentOutOfRangeException);
    result->Dispose();
}

TEST(Parser, ResultsGoBackToThePoolAndAreReused) {
    auto first = Parser::Instance().Parse("a=b", u"=", kRound);
    ParsingResult* const raw = first.get();
    const std::vector<Token>* const list = &first->Tokens();
    first->Dispose();
    EXPECT_TRUE(raw->Tokens().empty());
    first.reset();

    const auto second = Parser::Instance().Parse("(x)", u"", kRound);
    EXPECT_EQ(second.get(), raw);
    EXPECT_EQ(&second->Tokens(), list);
    EXPECT_EQ(Describe(second->Tokens()), "B0+3[P1+1]");
    second->Dispose();
}

TEST(Parser, DeepNestingIsWalkedWithoutRecursion) {
    constexpr int kDepth = 100000;
    const std::string text = std::string(kDepth, '(') + "x" + std::string(kDepth, ')');
    std::vector<Token> tokens;
    ParserDetail::Scratch scratch;
    const std::size_t examined = ParserDetail::Tokenize(text, u"", kRound, tokens, scratch);
    EXPECT_LE(examined, 4 * text.size());

    int depth = 0;
    const std::vector<Token>* level = &tokens;
    while (level->size() == 1 && (*level)[0].Tokens) {
        EXPECT_EQ((*level)[0].Start, depth);
        level = (*level)[0].Tokens.get();
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(Describe(*level), "P100000+1");
    ReleaseTokens(tokens);

    // The same through the pool: disposing releases the tree as well.
    auto result = Parser::Instance().Parse(text, u"", kRound);
    result->Dispose();
}

TEST(Parser, UnmatchedOpeningsStayLinear) {
    for (const std::string& text : {std::string(100000, '('), std::string(50000, '(') + std::string(50000, '[') + "])"}) {
        std::vector<Token> tokens;
        ParserDetail::Scratch scratch;
        const std::size_t examined = ParserDetail::Tokenize(text, u"", kRoundAndSquare, tokens, scratch);
        EXPECT_LE(examined, 4 * text.size());
        EXPECT_GE(tokens.size(), 50000u);
    }
}

TEST(Parser, IsWhiteSpace) {
    EXPECT_TRUE(Parser::IsWhiteSpace("", 0, 0));
    EXPECT_TRUE(Parser::IsWhiteSpace(" \ta", 0, 2));
    EXPECT_FALSE(Parser::IsWhiteSpace(" \ta", 0, 3));
    EXPECT_TRUE(Parser::IsWhiteSpace("abc", 2, 1));  // inverted
    EXPECT_TRUE(Parser::IsWhiteSpace("\xE3\x80\x80", 0, 3));  // ideographic space
    EXPECT_THROW(Parser::IsWhiteSpace("ab", 0, 5), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(Parser::IsWhiteSpace("ab", -1, 1), Platform::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Kestrel::Parsing
