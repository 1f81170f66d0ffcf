/*
 * Cuts text into a token tree in two passes and recycles the trees. Parse takes a result from the
 * pool and hands its list to Tokenize, which runs a Tokenizer: old tokens are released, bracket
 * kinds collected, closing offsets worked out, and only then is the text walked to emit tokens.
 * The passes communicate through the Scratch buffers, which the parser keeps between calls, so one
 * parse must finish before the next starts. Disposing a result empties its list through
 * ReturnResult.
 */
#include "foundation/core/util/Parser.h"

#include <limits>
#include <utility>

#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Utf16.h"

namespace Kestrel::Parsing {

namespace {

// The platform's Unicode white-space test (categories Zs, Zl, Zp and the control blanks).
bool IsUnicodeWhiteSpace(char32_t c) noexcept {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85) return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// White space from start up to end (byte offsets inside text); empty or inverted is true.
bool Blank(std::string_view text, std::int32_t start, std::int32_t end, std::size_t& examined) noexcept {
    // start must be the first byte of a character, since decoding begins there.
    std::size_t pos = static_cast<std::size_t>(start);
    while (static_cast<std::int32_t>(pos) < end) {
        ++examined;
        if (!IsUnicodeWhiteSpace(Platform::DecodeUtf8(text, pos))) return false;
    }
    return true;
}

class Tokenizer {
public:
    Tokenizer(std::string_view text, std::u16string_view specials, ParserDetail::Scratch& scratch)
        : _text(text), _specials(specials), _s(scratch) {}

    std::size_t Run(std::span<const BracketPair> bracketPairs, std::vector<Token>& target) {
        ReleaseTokens(target);
        CollectKinds(bracketPairs);
        MatchBrackets();
        Walk(target);
        return _examined;
    }

private:
    using Kind = ParserDetail::Scratch::Kind;
    using Frame = ParserDetail::Scratch::Frame;

    std::int32_t Size() const noexcept { return static_cast<std::int32_t>(_text.size()); }

    // The first pair with a given opening character decides that bracket's closing one.
    void CollectKinds(std::span<const BracketPair> bracketPairs) {
        _s.kinds.clear();
        for (const BracketPair& pair : bracketPairs) {
            // A later pair with the same opening is skipped: given "()" and then "(]", only ")"
            // closes "(".
            if (KindOf(pair.A) >= 0) continue;
            _s.kinds.push_back(Kind{pair.A, pair.B, pair.A != pair.B});
        }
    }

    int KindOf(char32_t c) const noexcept {
        for (std::size_t k = 0; k < _s.kinds.size(); ++k)
            if (_s.kinds[k].open == c) return static_cast<int>(k);
        return -1;
    }

    bool IsSpecial(char32_t c) const noexcept {
        for (const char16_t special : _specials)
            if (special == c) return true;
        return false;
    }

    // One pass over the whole text: per kind, each opening is matched with the first closing
    // after it where the openings of that kind in between are all closed. Scanning from an
    // opening with a depth counter finds the same closing, so a group limited to an enclosing
    // group's inside closes there exactly when its match lies inside.
    void MatchBrackets() {
        // resize leaves offsets from an earlier parse in place. Walk reads an entry only at an
        // opening whose kind can close, and the pass below first sets those to -1.
        _s.match.resize(_text.size());
        _s.openings.resize(_s.kinds.size());
        for (auto& open : _s.openings) open.clear();
        std::size_t pos = 0;
        while (pos < _text.size()) {
            const auto p = static_cast<std::int32_t>(pos);
            const char32_t c = Platform::DecodeUtf8(_text, pos);
            ++_examined;
            for (std::size_t k = 0; k < _s.kinds.size(); ++k) {
                const Kind& kind = _s.kinds[k];
                if (!kind.closes) continue;
                std::vector<std::int32_t>& open = _s.openings[k];
                if (c == kind.close) {
                    if (!open.empty()) {
                        // The innermost open bracket takes the closing one. In "((a)" the ")" at 3
                        // goes to the opening at 1, and the one at 0 keeps its -1 and ends up as
                        // plain text.
                        _s.match[static_cast<std::size_t>(open.back())] = p;
                        open.pop_back();
                    }
                } else if (c == kind.open) {
                    _s.match[static_cast<std::size_t>(p)] = -1;
                    open.push_back(p);
                }
            }
        }
    }

    void AddPlain(std::vector<Token>& target, std::int32_t start, std::int32_t end) {
        target.push_back(Token{0, start, end - start, nullptr});
    }

    // Nested groups are walked with an explicit stack of frames, each the inside of a group.
    void Walk(std::vector<Token>& target) {
        auto& frames = _s.frames;
        frames.clear();
        frames.push_back(Frame{&target, Size(), 0, 0});
        while (!frames.empty()) {
            const std::size_t top = frames.size() - 1;
            // Work is done on a copy because pushing a frame may reallocate the stack. The copy
            // must be written back before that push, or the outer group would resume at its old
            // position.
            Frame f = frames[top];
            if (f.pos >= f.end) {
                if (!Blank(_text, f.pending, f.end, _examined)) AddPlain(*f.target, f.pending, f.end);
                frames.pop_back();
                continue;
            }
            const std::int32_t p = f.pos;
            std::size_t next = static_cast<std::size_t>(p);
            const char32_t c = Platform::DecodeUtf8(_text, next);
            ++_examined;
            f.pos = static_cast<std::int32_t>(next);

            if (IsSpecial(c)) {
                if (p > f.pending && !Blank(_text, f.pending, p, _examined)) AddPlain(*f.target, f.pending, p);
                f.target->push_back(Token{static_cast<char16_t>(c), p, f.pos - p, nullptr});
                f.pending = f.pos;
            }

            const int kind = KindOf(c);
            if (kind >= 0) {
                // The run before an opening is cut off even when the bracket turns out unmatched,
                // so "a(b" gives "a" and "(b".
                if (!Blank(_text, f.pending, p, _examined)) AddPlain(*f.target, f.pending, p);
                // A kind that cannot close has no entry written in match, so it must not be looked
                // up there.
                const std::int32_t q = _s.kinds[static_cast<std::size_t>(kind)].closes && f.pos < f.end
                                           ? _s.match[static_cast<std::size_t>(p)]
                                           : -1;
                // A match beyond the enclosing group does not count. In "(a[b)c]" the "[" at 2
                // matches 6, but the group around it ends at 4, so the inside becomes "a" and
                // "[b", and "c]" follows the group.
                if (q >= 0 && q < f.end) {
                    std::size_t afterClose = static_cast<std::size_t>(q);
                    // Decoding finds the end of the closing bracket, which may take several bytes.
                    Platform::DecodeUtf8(_text, afterClose);
                    ++_examined;
                    Token group{static_cast<char16_t>(c), p, static_cast<std::int32_t>(afterClose) - p, nullptr};
                    const bool hasInside = q > f.pos;
                    // "()" keeps a null list, while "( )" gets a list that stays empty because
                    // blank runs are dropped.
                    if (hasInside) group.Tokens = std::make_shared<std::vector<Token>>();
                    // Taken before the move; it points to the heap list, not to the token, so it
                    // stays valid when the target vector grows.
                    std::vector<Token>* inside = group.Tokens.get();
                    f.target->push_back(std::move(group));
                    const std::int32_t insideStart = f.pos;
                    f.pos = static_cast<std::int32_t>(afterClose);
                    f.pending = f.pos;
                    frames[top] = f;
                    if (hasInside) frames.push_back(Frame{inside, q, insideStart, insideStart});
                    continue;
                }
                // Unmatched (or last in its range): the opening starts the next plain run.
                f.pending = p;
            }
            frames[top] = f;
        }
    }

    std::string_view _text;
    std::u16string_view _specials;
    ParserDetail::Scratch& _s;
    std::size_t _examined = 0;
};

}  // namespace

std::int32_t Token::End() const noexcept { return Platform::WrapAdd(Start, Length); }

std::string Token::GetText(std::string_view text) const {
    // Negative values are refused before the casts, which would turn them into huge ones, and the
    // sum is formed in size_t because two large int32 values could overflow.
    if (Start < 0 || Length < 0 || static_cast<std::size_t>(Start) + static_cast<std::size_t>(Length) > text.size())
        throw Platform::ArgumentOutOfRangeException("The token does not lie inside the text");
    return std::string(text.substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length)));
}

void ReleaseTokens(std::vector<Token>& tokens) noexcept {
    // Nested lists are moved out before their tokens are destroyed; otherwise each level's
    // destructor would call the next and a deep tree could exhaust the stack.
    std::vector<std::shared_ptr<std::vector<Token>>> lists;
    for (Token& t : tokens)
        if (t.Tokens) lists.push_back(std::move(t.Tokens));
    tokens.clear();
    while (!lists.empty()) {
        std::shared_ptr<std::vector<Token>> list = std::move(lists.back());
        lists.pop_back();
        // A list someone else still holds is left as it is.
        if (list.use_count() != 1) continue;
        for (Token& t : *list)
            if (t.Tokens) lists.push_back(std::move(t.Tokens));
    }
}

// Must happen before the member is destroyed, since the vector's own destructor would recurse
// through nested groups.
ParsingResult::~ParsingResult() { ReleaseTokens(_tokens); }

void ParsingResult::OnDisposed() { Parser::Instance().ReturnResult(*this); }

std::size_t ParserDetail::Tokenize(std::string_view text, std::u16string_view specialChars,
                                   std::span<const BracketPair> bracketPairs, std::vector<Token>& target,
                                   Scratch& scratch) {
    // Offsets are stored as int32, so the size is checked before Size() narrows it.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Platform::ArgumentOutOfRangeException("The text is too long to be tokenized");
    return Tokenizer(text, specialChars, scratch).Run(bracketPairs, target);
}

Parser& Parser::Instance() {
    static Parser instance;
    return instance;
}

Pooling::Pool<ParsingResult>& Parser::ResultPool() {
    static Pooling::Pool<ParsingResult> pool([](Pooling::Pool<ParsingResult>&) { return std::make_shared<ParsingResult>(); },
                                             32, 0);
    return pool;
}

std::shared_ptr<ParsingResult> Parser::Parse(std::string_view text, std::u16string_view specialChars,
                                             std::span<const BracketPair> bracketPairs) {
    std::shared_ptr<ParsingResult> result = ResultPool().Get();
    ParserDetail::Tokenize(text, specialChars, bracketPairs, result->Tokens(), _scratch);
    return result;
}

bool Parser::IsWhiteSpace(std::string_view text, std::int32_t start, std::int32_t end) {
    // Tested first, so an empty range outside the text is true and does not throw: 9 to 9 in a
    // 3-byte text.
    if (start >= end) return true;
    if (start < 0 || static_cast<std::size_t>(end) > text.size())
        throw Platform::ArgumentOutOfRangeException("The range does not lie inside the text");
    std::size_t examined = 0;
    return Blank(text, start, end, examined);
}

// Clearing keeps the top-level vector's capacity for the next parse that gets this result.
void Parser::ReturnResult(ParsingResult& result) noexcept { ReleaseTokens(result.Tokens()); }

}  // namespace Kestrel::Parsing
