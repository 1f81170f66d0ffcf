/*
 * Builds objects from a token list by recursive descent, leaving the creating and setting to the
 * callback. Chain is the core: it hands a name to One, which constructs the object and lets
 * Parameters fill it from the bracketed tokens, while Parameters and Many call Chain again for
 * nested values. They share the token index by reference: Chain leaves it on the token where it
 * stopped and its callers step past that token, so the two sides must be changed together. Errors
 * travel as byte offsets and become words when ToMessage gets the text that was read.
 */
#include "foundation/engine/serialization/PropertyReader.h"

#include <algorithm>
#include <cstddef>

#include "foundation/engine/serialization/TrimText.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Serialization {

namespace {

using Parsing::Token;
using Tokens = std::vector<Token>;
using ErrorCode = PropertyReader::ErrorCode;

// The part of text from start, clamped to the text: a wrong record cuts nothing outside it.
std::string_view Cut(std::string_view text, std::int32_t start, std::int32_t length) {
    // The start is checked first because substr raises for a start beyond the text, while it
    // shortens a length that is too long: start 1, length 10 in "abc" gives "bc".
    if (start < 0 || length <= 0 || static_cast<std::size_t>(start) >= text.size()) return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// False for texts and lists, and also for an engine object destroyed since it was constructed, so
// the answer can change during a read.
bool IsObject(const Platform::Any& value) { return ObjectOf(value) != nullptr; }

// One read over one text: the recursive steps, with the nesting depth of the tokens they read.
class Reader {
public:
    // Holds references and a view only, so the callback, the syntax and the text must outlive the
    // reader; Read and ReadMany use it as a temporary within one call.
    Reader(PropertyReader::ILexerCallback& callback, const SyntaxSymbols& syntax, std::string_view text)
        : _callback(callback), _syntax(syntax), _text(text) {}

    // A chain from tokens[index] up to a splitter (index stays on it) or the end.
    Platform::Any Chain(const Tokens& tokens, std::size_t& index, int depth) {
        // current is the object the next enter symbol fills, result is what the chain gives at a
        // splitter or at its end, and last is the newest object. A > B > C calls SetContents(A,
        // B), then SetContents(B, C), and result stays A. A < B calls SetContents(B, A), and
        // result becomes B.
        Platform::Any current;
        Platform::Any result;
        Platform::Any last;
        bool entering = false;
        bool exiting = false;
        bool afterEnter = false;
        bool afterExit = false;
        const Token* enterSymbol = nullptr;
        const Token* exitSymbol = nullptr;
        std::int32_t shiftFlag = 0;
        while (index < tokens.size()) {
            const Token& t = tokens[index];
            Platform::Any value;
            if (t.Special == _syntax.EnterObject) {
                // These flags outlast the names between the symbols, so one chain cannot mix
                // directions: A < B > C stops at the > and reports both symbols. exitSymbol is set
                // wherever afterExit is, so it is not null here.
                if (afterExit) {
                    _callback.OnError(EnterAndExitError(t.Start, t.Length, exitSymbol->Start, exitSymbol->Length));
                    return current;
                }
                enterSymbol = &t;
                afterEnter = true;
                afterExit = false;
                entering = true;
            } else if (t.Special == _syntax.ExitObject) {
                if (afterEnter) {
                    _callback.OnError(EnterAndExitError(enterSymbol->Start, enterSymbol->Length, t.Start, t.Length));
                    return current;
                }
                exitSymbol = &t;
                afterEnter = false;
                afterExit = true;
                exiting = true;
            } else if (t.Special == _syntax.ObjectSplitter || t.Special == _syntax.InstructionSplitter) {
                // The index is not moved: Many and Parameters each step over the splitter
                // themselves.
                return result;
            } else if (t.Special == _syntax.ArrayStart) {
                const Tokens& inside = Inside(t);
                // A list of texts ends the chain at once with the index on the bracket, which
                // ValueEnd relies on; a list of objects goes on as a value of the chain.
                if (!IsArrayOfObjects(inside)) return Texts(inside);
                value = Platform::Any(Many(inside, inside.size(), 0, Deeper(depth, t)));
            } else if (t.Special == 0) {
                const std::int32_t shift = Shift(tokens, index, shiftFlag);
                const Token* params = index + 1 < tokens.size() ? &tokens[index + 1] : nullptr;
                value = One(t, params, shift, depth);
            }
            // A parameter list where no name precedes it, and any other symbol, gives no value.
            if (value.HasValue()) {
                if (entering) {
                    _callback.SetContents(current, value);
                    last = current;
                    // A list can be put inside an object but cannot be a container itself, so it
                    // leaves current empty.
                    current = IsObject(value) ? value : Platform::Any();
                    entering = false;
                } else {
                    const Platform::Any obj = IsObject(value) ? value : Platform::Any();
                    if (exiting) {
                        // A list cannot take the previous object in, so the chain ends here with
                        // the newest object.
                        if (!obj.HasValue()) return last;
                        _callback.SetContents(obj, current);
                        result = obj;
                        last = obj;
                        exiting = false;
                    } else {
                        last = obj;
                        result = value;
                        current = obj;
                    }
                }
            }
            ++index;
        }
        return result;
    }

    // Chains from start while the index is at most lastIndex; the object results.
    ObjectList Many(const Tokens& tokens, std::size_t lastIndex, std::size_t start, int depth) {
        ObjectList list;
        if (tokens.empty()) return list;
        // The early return for no tokens keeps size() - 1 from wrapping round to a huge index. The
        // limit applies to where a chain starts: one that starts in time is read to its splitter
        // even beyond lastIndex.
        lastIndex = std::min(lastIndex, tokens.size() - 1);
        for (std::size_t index = start; index <= lastIndex; ++index) {
            Platform::Any chain = Chain(tokens, index, depth);
            // Lists of texts and failed chains are dropped, so the list can be shorter than the
            // number of chains.
            if (IsObject(chain)) list.push_back(std::move(chain));
        }
        return list;
    }

private:
    // The tokens inside a bracket; an empty pair cannot be read.
    const Tokens& Inside(const Token& bracket) const {
        if (!bracket.Tokens)
            throw Platform::FormatException("Empty brackets at " + std::to_string(bracket.Start) + " cannot be read");
        return *bracket.Tokens;
    }

    static int Deeper(int depth, const Token& bracket) {
        // The top level has depth 0, so 256 nested brackets are read and the 257th raises. Without
        // this bound, deeply nested text could exhaust the stack.
        if (depth >= PropertyReader::MaxNesting)
            throw Platform::FormatException("The text nests more than " + std::to_string(PropertyReader::MaxNesting) +
                                            " brackets at " + std::to_string(bracket.Start));
        return depth + 1;
    }

    bool IsArray(const Token& t) const { return t.Special == _syntax.ArrayStart; }
    bool FollowedByParameters(const Tokens& p, std::size_t i) const {
        return i + 1 < p.size() && p[i + 1].Special == _syntax.ObjectStart;
    }
    bool IsSplitter(const Token& t) const { return t.Special == _syntax.ObjectSplitter; }

    // Objects when the first token that is no splitter is followed by a parameter list or a
    // chaining symbol; otherwise texts.
    bool IsArrayOfObjects(const Tokens& tokens) const {
        // Only the first entry decides: [A(1), B] is read as objects, but [A, B(1)] and [A] are
        // read as texts.
        std::size_t i = 0;
        while (i < tokens.size() && IsSplitter(tokens[i])) ++i;
        if (i + 1 >= tokens.size()) return false;
        const char16_t next = tokens[i + 1].Special;
        return next == _syntax.ObjectStart || next == _syntax.EnterObject || next == _syntax.ExitObject;
    }

    // The plain texts of a list, untrimmed, in order.
    ObjectList Texts(const Tokens& tokens) const {
        ObjectList texts;
        for (const Token& t : tokens)
            if (t.Special == 0) texts.emplace_back(t.GetText(_text));
        return texts;
    }

    // The index the object's first positional parameter gets: 1 before an enter symbol, 0
    // before an exit symbol (and every later object of the chain then starts at 1).
    std::int32_t Shift(const Tokens& tokens, std::size_t i, std::int32_t& shiftFlag) const {
        // Looks at most two tokens ahead, enough to step over a parameter list, and leaves out the
        // last token, since a chaining symbol there has nothing after it. In A(1) > B(2) the 1
        // gets index 1 and the 2 index 0; in A(1) < B(2) the 1 gets index 0 and the 2 index 1,
        // through shiftFlag.
        const std::size_t end = tokens.size() - 1;
        for (std::size_t j = i + 1; j <= i + 2; ++j) {
            if (j >= end) break;
            if (tokens[j].Special == _syntax.EnterObject) return 1;
            if (tokens[j].Special == _syntax.ExitObject) {
                shiftFlag = 1;
                return 0;
            }
        }
        return shiftFlag;
    }

    Platform::Any One(const Token& nameToken, const Token* params, std::int32_t shift, int depth) {
        const std::string name(Detail::TrimText(nameToken.GetText(_text)));
        const Platform::Type* type = nullptr;
        Platform::Any obj = _callback.Construct(name, type);
        if (!obj.HasValue()) {
            // type is still null when Construct found none, and that decides between the two
            // messages of TypeCreationError.
            _callback.OnError(TypeCreationError(type, nameToken.Start, nameToken.Length));
            return {};
        }
        if (params == nullptr) return obj;
        const Platform::Type* objType = TypeOfValue(obj);
        if (!params->Tokens) {
            // Any token without an inside, so a following symbol arrives as a positional text.
            if (params->Length >= 1) {
                const Platform::Any text(std::string(Detail::TrimText(params->GetText(_text))));
                if (_callback.SetIndexedProperty(obj, shift, text) != ErrorCode::None)
                    _callback.OnError(SetParameterError(objType, params->Start, params->Length));
            }
            return obj;
        }
        Parameters(obj, objType, *params->Tokens, shift, Deeper(depth, *params));
        return obj;
    }

    // The end of a value read as a chain from p[s] that stopped at c: the list the chain gave
    // as its value, else the last token before where it stopped.
    std::int32_t ValueEnd(const Tokens& p, std::size_t s, std::size_t c) const {
        // For items = [a, b] the chain stopped on the bracket, so the value ends with it. For x =
        // B(1), y it stopped on the splitter, so the value ends with the parameter list before it.
        if (c < p.size() && IsArray(p[c])) return p[c].End();
        return c > s ? p[c - 1].End() : p[s].End();
    }

    void Parameters(const Platform::Any& obj, const Platform::Type* type, const Tokens& p, std::int32_t shift, int depth) {
        const std::size_t n = p.size();
        std::size_t c = 0;
        bool namedSeen = false;
        while (c < n) {
            // Splitters use up no index, so two in a row leave no gap between positions.
            if (IsSplitter(p[c])) {
                ++c;
                continue;
            }
            if (c + 1 < n && p[c + 1].Special == _syntax.Assign) {
                const Token& nameToken = p[c];
                const std::string propertyName(Detail::TrimText(nameToken.GetText(_text)));
                // Nothing follows the assign symbol: the error gets an empty value placed right
                // behind it, and the list ends here.
                if (c + 2 >= n) {
                    _callback.OnError(SetNamedParameterError(type, nameToken.Start, nameToken.Length, p[c + 1].End(), 0));
                    return;
                }
                c += 2;
                const std::size_t s = c;
                const Token& v = p[s];
                // A lone token is passed on as text for the setter to convert; a list or a name
                // with parameters has to be built by Chain first.
                if (!IsArray(v) && !FollowedByParameters(p, s)) {
                    const Platform::Any value(std::string(Detail::TrimText(v.GetText(_text))));
                    if (_callback.SetNamedProperty(obj, propertyName, value) != ErrorCode::None)
                        _callback.OnError(SetNamedParameterError(type, nameToken.Start, nameToken.Length, v.Start, v.Length));
                    // Steps over the value and the token behind it, without looking at what that
                    // token is.
                    c += 2;
                } else {
                    const Platform::Any value = Chain(p, c, depth);
                    // An empty value is not set and adds no error of its own here, unlike a
                    // positional one below.
                    if (value.HasValue() && _callback.SetNamedProperty(obj, propertyName, value) != ErrorCode::None)
                        _callback.OnError(SetNamedParameterError(type, nameToken.Start, nameToken.Length, v.Start,
                                                                 ValueEnd(p, s, c) - v.Start));
                    // Passes the token Chain stopped on; a splitter after a list's bracket is then
                    // skipped at the top of the loop.
                    c += 1;
                }
                namedSeen = true;
                ++shift;
                continue;
            }
            const std::size_t s = c;
            // A position has no clear meaning after a name, so the rest of the list is left
            // unread; members set before this keep their values.
            if (namedSeen) {
                _callback.OnError(WrongOrderParameterError(p[s].Start, p[s].Length));
                return;
            }
            if (IsArray(p[s]) || FollowedByParameters(p, s)) {
                const Platform::Any value = Chain(p, c, depth);
                if (!value.HasValue())
                    _callback.OnError(SetParameterError(type, p[s].Start, ValueEnd(p, s, c) - p[s].Start));
                else if (_callback.SetIndexedProperty(obj, shift, value) != ErrorCode::None)
                    _callback.OnError(SetParameterError(type, p[s].Start, p[s].Length));
                c += 1;
            } else {
                const Platform::Any value(std::string(Detail::TrimText(p[s].GetText(_text))));
                if (_callback.SetIndexedProperty(obj, shift, value) != ErrorCode::None)
                    _callback.OnError(SetParameterError(type, p[s].Start, p[s].Length));
                c += 2;
            }
            // Counts a failed parameter too, so the ones after it keep their positions.
            ++shift;
        }
    }

    PropertyReader::ILexerCallback& _callback;
    const SyntaxSymbols& _syntax;
    std::string_view _text;
};

}  // namespace

// Records that don't override this are told apart by their class and offsets alone.
std::string ReaderError::ToMessage(std::string_view text) const {
    static_cast<void>(text);
    return {};
}

std::string TypeCreationError::ToMessage(std::string_view text) const {
    // The offsets cover the whole token, blanks included, while Construct was given the trimmed
    // name, so the name is trimmed again here.
    if (Type == nullptr) return "Can not find type " + std::string(Detail::TrimText(Cut(text, StartIndex, Length)));
    return "Can not create type " + Type->FullName();
}

std::string SetNamedParameterError::ToMessage(std::string_view text) const {
    // Without a type the message simply has nothing before the dot.
    const std::string typeName = Type != nullptr ? Type->Name() : std::string();
    return "Error setting named parameter " + typeName + "." + std::string(Cut(text, NameStartIndex, NameLength)) + " = " +
           std::string(Cut(text, ValueStartIndex, ValueLength)) + "!";
}

Platform::Any PropertyReader::Read(ILexerCallback& callback, const SyntaxSymbols& syntax, std::string_view text,
                                   const std::vector<Parsing::Token>& tokens) {
    // Reading starts at the first token, and what follows the first chain's splitter is ignored. A
    // chain that gives a list or nothing becomes an empty value.
    std::size_t index = 0;
    Platform::Any result = Reader(callback, syntax, text).Chain(tokens, index, 0);
    return IsObject(result) ? result : Platform::Any();
}

ObjectList PropertyReader::ReadMany(ILexerCallback& callback, const SyntaxSymbols& syntax, std::string_view text,
                                    const std::vector<Parsing::Token>& tokens, std::int32_t endTokenIndex,
                                    std::int32_t startTokenIndex) {
    if (startTokenIndex < 0) throw Platform::ArgumentOutOfRangeException("startTokenIndex must not be negative");
    // Must come before the cast below, which would turn -1 into a huge index and read everything.
    if (endTokenIndex < 0) return {};
    return Reader(callback, syntax, text)
        .Many(tokens, static_cast<std::size_t>(endTokenIndex), static_cast<std::size_t>(startTokenIndex), 0);
}

}  // namespace Kestrel::Serialization
