#pragma once
// A tokenizer that cuts a text into a tree of tokens: runs of plain text, single special
// characters, and bracketed groups whose inside is cut again. It interprets nothing; tokens are
// positions into the caller's text.
//
// Positions and lengths are byte offsets into the UTF-8 text (so GetText cuts exactly), while
// characters are compared as code points: special characters and brackets may be any BMP
// character. Plain runs keep their surrounding white space; runs of white space alone are
// dropped. An opening bracket without its closing one (openers of the same kind nest, others
// are plain text inside) is plain text; so are unmatched closing brackets. A pair whose two
// characters are the same never closes.
//
// The work is linear in the text, whatever the nesting depth or the number of unmatched
// openings: the brackets are matched in one pass beforehand and nested groups are walked with
// an explicit stack.
//
// Results come from a pool and go back to it when disposed; a disposed result must not be read
// again (the next Parse reuses it). One thread at a time.
//
//   auto result = Parser::Instance().Parse(text, u"=,", brackets);
//   for (const Token& t : result->Tokens()) ... t.GetText(text) ...
//   result->Dispose();

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/util/Tuple.h"
#include "foundation/engine/Pool.h"
#include "foundation/engine/Pooled.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Parsing {

struct Token {
    // 0 for plain text; the character of a special token; the opening bracket of a group.
    char16_t Special = 0;
    std::int32_t Start = 0;
    // A group covers both brackets.
    std::int32_t Length = 0;
    // The tokens inside a group; null for other tokens and for an empty group. Copies share it.
    std::shared_ptr<std::vector<Token>> Tokens;

    std::int32_t End() const noexcept;
    // The covered part of text; ArgumentOutOfRangeException when it does not lie inside text.
    std::string GetText(std::string_view text) const;
};

// Empties tokens, releasing nested groups without recursion (a tree may be very deep).
void ReleaseTokens(std::vector<Token>& tokens) noexcept;

class ParsingResult final : public Pooling::Pooled {
    PLATFORM_CLASS(ParsingResult, "Kestrel.Parsing")

public:
    ParsingResult() = default;
    ~ParsingResult() override;

    // The top-level tokens; the same list for the result's whole life.
    std::vector<Token>& Tokens() noexcept { return _tokens; }
    const std::vector<Token>& Tokens() const noexcept { return _tokens; }

protected:
    void OnDisposed() override;

private:
    std::vector<Token> _tokens;
};

// An opening (A) and a closing (B) bracket.
using BracketPair = Pair<char16_t, char16_t>;

namespace ParserDetail {

// Buffers reused from one parse to the next.
struct Scratch {
    struct Kind {
        char32_t open;
        char32_t close;
        bool closes;  // false when both characters are the same
    };
    struct Frame {
        std::vector<Token>* target;
        std::int32_t end;
        std::int32_t pos;
        std::int32_t pending;
    };
    std::vector<Kind> kinds;
    std::vector<std::vector<std::int32_t>> openings;  // per kind, while matching
    std::vector<std::int32_t> match;                  // per opening's offset: its closing offset, or -1
    std::vector<Frame> frames;
};

// Tokenizes text into target (emptied first) and returns how many characters were examined
// (the matching pass, the walk and the white-space tests together).
std::size_t Tokenize(std::string_view text, std::u16string_view specialChars, std::span<const BracketPair> bracketPairs,
                     std::vector<Token>& target, Scratch& scratch);

}  // namespace ParserDetail

class Parser {
public:
    static Parser& Instance();

    // A result from the pool holding the tokens of text. ArgumentOutOfRangeException for a text
    // of 2^31 bytes or more.
    std::shared_ptr<ParsingResult> Parse(std::string_view text, std::u16string_view specialChars,
                                         std::span<const BracketPair> bracketPairs);

    // True when every character from start up to end is Unicode white space; an empty or
    // inverted range is true. ArgumentOutOfRangeException when a non-empty range leaves text.
    static bool IsWhiteSpace(std::string_view text, std::int32_t start, std::int32_t end);

    // Empties the result's tokens (the result's disposal calls it).
    void ReturnResult(ParsingResult& result) noexcept;

private:
    Parser() = default;
    static Pooling::Pool<ParsingResult>& ResultPool();

    ParserDetail::Scratch _scratch;
};

}  // namespace Kestrel::Parsing
