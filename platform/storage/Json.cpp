/*
 * Turns JSON trees and single values into text or bytes and back, on top of nlohmann's parser.
 * Output flows through Writer, which appends to one string and uses a stack of open levels plus a
 * pending-key flag to decide on commas, line breaks and refused calls. Input text is measured for
 * nesting before the library parses it, CBOR is run through a checking pass before a tree is
 * built, and library errors leave as JsonException. Reader holds the path of the place being read:
 * with an empty path a problem throws, otherwise it becomes a warning. Dates, Base64 and member
 * lookup are stateless helpers for the typed templates.
 */
#include "platform/storage/Json.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TextEscape.h"
#include "platform/runtime/Utf16.h"

namespace Platform::Json {

namespace {

// ---- Text -----------------------------------------------------------------------------------

// A quoted JSON string; a byte that starts no valid UTF-8 sequence becomes U+FFFD.
void AppendString(std::string& out, std::string_view s) {
    out += '"';
    std::size_t run = 0;  // start of the bytes not copied yet
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Plain ASCII is only stepped over here; the whole run is copied in one append once
        // something needs special treatment or the text ends.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(s.data() + run, i - run);
        // Below 0x80 only control characters, the quote and the backslash get this far, and those
        // need an escape.
        if (c < 0x80) {
            AppendJsonEscaped(out, static_cast<char>(c));
            ++i;
        } else {
            const std::size_t start = i;
            // DecodeUtf8 moves i past what it read, so start to i is the sequence. A genuine
            // U+FFFD in the text also takes the first branch and comes out the same.
            if (DecodeUtf8(s, i) == ReplacementCharacter) AppendUtf8(out, ReplacementCharacter);
            else out.append(s.data() + start, i - start);
        }
        run = i;
    }
    // The tail after the last special character, or the whole text when there was none.
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

// Without a precision, to_chars gives the shortest text that reads back to the same F, so the type
// passed in matters. JSON has no NaN or infinity: NaN becomes null and infinities become quoted
// words, the forms ReadFloat accepts.
template <class F>
void AppendNumber(std::string& out, F value) {
    if (std::isnan(value)) {
        out += "null";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // The longest shortest form of a double takes 24 characters, such as -2.2250738585072014e-308,
    // so 32 are enough.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    // The search for a point or exponent must see this number alone, not the output before it.
    // "1e+20" has its 'e' and gets no ".0".
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    out += text;
    // A float stays a float on the wire: "1.0", not "1".
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class I>
void AppendInteger(std::string& out, I value) {
    // A 64-bit integer needs at most 20 characters, sign included.
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

// ---- Parsing --------------------------------------------------------------------------------

void LineAndColumn(std::string_view text, std::size_t index, int& line, int& column) {
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    column = static_cast<int>(index - lineStart) + 1;
}

std::string At(int line, int column) { return "at line " + std::to_string(line) + ", column " + std::to_string(column); }

// Deep nesting would take the stack of every recursive walk of the tree with it.
void CheckDepth(std::string_view text, int maxDepth) {
    // One flat pass without recursion. It only counts brackets outside strings; whether they match
    // is left to the parser. With maxDepth 2, "[[[" throws at column 3.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character as well, so that \" does not end the string and a
            // bracket after it is not miscounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                int line = 0, column = 0;
                LineAndColumn(text, i, line, column);
                throw JsonException("Invalid JSON " + At(line, column) + ": nested deeper than " +
                                        std::to_string(maxDepth) + " levels",
                                    line, column);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

int NumberAfter(std::string_view text, std::string_view label) {
    const std::size_t at = text.find(label);
    // 0 stands for "no position", both when the label is missing and when no number follows it,
    // since from_chars then leaves value alone.
    if (at == std::string_view::npos) return 0;
    int value = 0;
    const char* first = text.data() + at + label.size();
    std::from_chars(first, text.data() + text.size(), value);
    return value;
}

// The library's message names the place and the reason, then quotes the text last read; only
// the place and the reason are kept.
JsonException ParseFailure(const nlohmann::json::parse_error& error) {
    const std::string_view what = error.what();
    const int line = NumberAfter(what, "at line ");
    const int column = NumberAfter(what, ", column ");
    std::string_view reason = what;
    if (const std::size_t head = what.find("parse error"); head != std::string_view::npos) {
        const std::size_t colon = what.find(": ", head);
        reason = colon == std::string_view::npos ? std::string_view() : what.substr(colon + 2);
    }
    // Cuts the quoted input and all that follows it. Without that marker find returns npos and the
    // reason stays whole.
    reason = reason.substr(0, reason.find("; last read:"));
    return JsonException("Invalid JSON " + At(line, column) + ": " + std::string(reason), line, column);
}

// ---- Date-times -----------------------------------------------------------------------------

bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    // Takes exactly count digits and no sign or space. A text that is too short fails here instead
    // of being read past its end, and out changes only on success.
    if (at + count > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// Indexed by a six-bit group. Base64Digit is the inverse mapping, so the two must change together.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Digit(char c) noexcept {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // '=' also ends up here, which is how padding in a wrong place is refused.
    return -1;
}

}  // namespace

// ---- Writer ---------------------------------------------------------------------------------

void Writer::NewLine() {
    out_ += '\n';
    // Indents by the levels open at this moment, so callers must push or pop before or after this
    // call with care.
    out_.append(levels_.size() * 2, ' ');
}

// Each value passes through here before its own text. After a key the comma and line break are
// already written, so only the flag is cleared; in an array the separator is added here; at the
// top level nothing is.
void Writer::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (level.object) throw InvalidOperationException("A JSON object member needs its key first");
    if (!level.empty) out_ += ',';
    level.empty = false;
    if (options_.indented) NewLine();
}

void Writer::Null() {
    BeforeValue();
    out_ += "null";
}

void Writer::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void Writer::Integer(std::int64_t value) {
    BeforeValue();
    AppendInteger(out_, value);
}

void Writer::Unsigned(std::uint64_t value) {
    BeforeValue();
    AppendInteger(out_, value);
}

// A separate overload because widening first would lose the short form: 0.1f as a double would be
// written 0.10000000149011612.
void Writer::Number(float value) {
    BeforeValue();
    AppendNumber(out_, value);
}

void Writer::Number(double value) {
    BeforeValue();
    AppendNumber(out_, value);
}

void Writer::String(std::string_view text) {
    BeforeValue();
    AppendString(out_, text);
}

void Writer::BeginObject() {
    // Must come before the push: the comma and indentation belong to the enclosing level, not to
    // the new one.
    BeforeValue();
    out_ += '{';
    levels_.push_back({true, true});
}

// Does the separator work for the member and then sets afterKey_, so the following value adds
// none. The flag also refuses a second key before that value.
void Writer::Key(std::string_view name) {
    if (levels_.empty() || !levels_.back().object || afterKey_)
        throw InvalidOperationException("A JSON key belongs in an object, before its value");
    Level& level = levels_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    if (options_.indented) NewLine();
    AppendString(out_, name);
    out_ += options_.indented ? ": " : ":";
    afterKey_ = true;
}

void Writer::EndObject() { Close('}', true); }

void Writer::BeginArray() {
    BeforeValue();
    out_ += '[';
    levels_.push_back({false, true});
}

void Writer::EndArray() { Close(']', false); }

void Writer::Close(char bracket, bool object) {
    // Refuses a close with nothing open, a bracket of the other kind, and a key still waiting for
    // its value.
    if (levels_.empty() || levels_.back().object != object || afterKey_)
        throw InvalidOperationException("JSON brackets do not match");
    // Read before the pop, which destroys the level. The pop precedes NewLine so that the bracket
    // lines up with the parent's indentation; an empty container stays "{}" or "[]" on one line.
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty && options_.indented) NewLine();
    out_ += bracket;
}

// Walks the tree recursively through the public calls, so the same separators and number forms
// apply as for typed values. Its stack use grows with the depth of the tree.
void Writer::Raw(const Value& value) {
    using Kind = Value::value_t;
    switch (value.type()) {
        case Kind::boolean: Bool(value.get<bool>()); return;
        case Kind::number_integer: Integer(value.get<std::int64_t>()); return;
        // Kept apart from the signed case because values above the int64 maximum would not survive
        // the conversion.
        case Kind::number_unsigned: Unsigned(value.get<std::uint64_t>()); return;
        case Kind::number_float: Number(value.get<double>()); return;
        case Kind::string: String(value.get_ref<const std::string&>()); return;
        case Kind::array:
            BeginArray();
            for (const Value& item : value) Raw(item);
            EndArray();
            return;
        case Kind::object:
            BeginObject();
            for (const auto& [key, item] : value.items()) {
                Key(key);
                Raw(item);
            }
            EndObject();
            return;
        case Kind::binary: throw NotSupportedException("Binary JSON values have no text form");
        case Kind::null:
        case Kind::discarded: Null(); return;
    }
}

std::string Write(const Value& value, WriteOptions options) {
    Writer writer(options);
    writer.Raw(value);
    return writer.Take();
}

// ---- Reader ---------------------------------------------------------------------------------

namespace {

const char* KindName(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::boolean: return "a boolean";
        case Value::value_t::string: return "a text";
        case Value::value_t::array: return "a list";
        case Value::value_t::object: return "an object";
        // Signed, unsigned and floating numbers are not told apart in messages.
        default: return "a number";
    }
}

}  // namespace

// Names only the kinds, never the value, as in "expected a 32-bit integer, found a text". The top
// level is handled here rather than in Problem, since no default is kept when it throws.
bool Reader::WrongKind(const Value& found, std::string_view expected) {
    std::string text = "expected ";
    text.append(expected).append(", found ").append(KindName(found));
    if (path_.empty()) throw JsonException("JSON value: " + text);
    return Problem(text + "; the default is kept");
}

// An empty path means the top level. The constant false lets typed readers report and fail in one
// return statement.
bool Reader::Problem(std::string_view text) {
    if (path_.empty()) throw JsonException("JSON value: " + std::string(text));
    Debug::LogWarning("JSON member " + PathText() + ": " + std::string(text));
    return false;
}

std::string Reader::PathText() const {
    std::string path;
    for (const Segment& s : path_) {
        // Enter stores an element's index plus one, so 0 marks a member. The segments "items",
        // element 2 and "name" give "items[2].name".
        if (s.index == 0) {
            if (!path.empty()) path += '.';
            path += s.member;
        } else {
            path += '[' + std::to_string(s.index - 1) + ']';
        }
    }
    return path;
}

// ---- Parsing --------------------------------------------------------------------------------

Value Parse(std::string_view text) { return Parse(text, MaxDepth); }

Value Parse(std::string_view text, int maxDepth) {
    // Done first, so that reported columns do not count the mark.
    text = SkipByteOrderMark(text);
    CheckDepth(text, maxDepth);
    try {
        return Value::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::parse_error& error) {
        // The two specific handlers must precede the general one, which is their base class and
        // would catch them too.
        throw ParseFailure(error);
    } catch (const nlohmann::json::out_of_range&) {
        // Raised for a number such as 1e999, too large for a double. No position is given, so
        // Line() and Column() are 0.
        throw JsonException("Invalid JSON: a number is out of range");
    } catch (const nlohmann::json::exception&) {
        throw JsonException("Invalid JSON");
    }
}

namespace {

// Follows the nesting while the library reads CBOR and stops the reader once it is too deep, so
// that its recursion stays bounded; the values themselves are dropped.
class CborCheck final : public nlohmann::json_sax<Value> {
public:
    // In the callbacks below, true lets the library read on and false makes sax_parse stop and
    // return false.
    explicit CborCheck(int maxDepth) : maxDepth_(maxDepth) {}

    // Tells the two failures apart: Enter sets it when it stops the reading, while errorAt and
    // reason are filled in by parse_error.
    bool tooDeep = false;
    std::size_t errorAt = 0;
    std::string reason;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        errorAt = position;
        const std::string_view what = error.what();
        // Keeps what follows the last ": ", so "...: unexpected end of input" becomes "unexpected
        // end of input".
        const std::size_t colon = what.rfind(": ");
        reason = colon == std::string_view::npos ? std::string(what) : std::string(what.substr(colon + 2));
        return false;
    }

private:
    bool Enter() {
        // The container being opened counts itself: with a limit of 2 the third nested start is
        // refused before its contents are read.
        tooDeep = ++depth_ > maxDepth_;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

std::vector<std::uint8_t> ToCbor(const Value& value) { return Value::to_cbor(value); }

// Reads the bytes twice: the first pass builds nothing and stops at the depth limit, the second
// builds the tree. Skipping the first would leave the recursion of from_cbor to the input. Both
// passes refuse left-over bytes.
Value ParseCbor(std::span<const std::uint8_t> bytes, int maxDepth) {
    CborCheck check(maxDepth);
    if (!Value::sax_parse(bytes.begin(), bytes.end(), &check, nlohmann::json::input_format_t::cbor)) {
        if (check.tooDeep) throw JsonException("Invalid CBOR: nested deeper than " + std::to_string(maxDepth) + " levels");
        throw JsonException("Invalid CBOR at byte " + std::to_string(check.errorAt) + ": " + check.reason);
    }
    try {
        return Value::from_cbor(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception&) {
        throw JsonException("Invalid CBOR");
    }
}

bool TryParse(std::string_view text, Value& out) {
    try {
        // The assignment happens only after Parse has returned, so a failure leaves out as it was.
        // The default MaxDepth applies.
        out = Parse(text);
        return true;
    } catch (const JsonException&) {
        return false;
    }
}

// ---- Single values --------------------------------------------------------------------------

namespace {
// The time point's extremes stand for the smallest and the largest date (years 1 and 9999), which
// it cannot hold; within a day of them the day arithmetic would overflow, so they take those texts.
constexpr std::string_view kMinDateText = "0001-01-01T00:00:00.0000000Z";
constexpr std::string_view kMaxDateText = "9999-12-31T23:59:59.9999999Z";
}  // namespace

std::string FormatDateTime(DateTime value) {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    if (value < DateTime::min() + days(1)) return std::string(kMinDateText);
    if (value > DateTime::max() - days(1)) return std::string(kMaxDateText);
    // Rounds down rather than towards zero, so times before 1970 keep a positive time of day: one
    // hour before the epoch is day -1 at 23:00.
    const sys_days day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<DateTime::duration> time{value - day};
    // The text takes 28 characters plus the terminator.
    char text[40];
    // The fraction is in units of 100 ns, padded to seven digits; finer parts are cut off. One
    // millisecond is 10000 units and prints as ".0010000".
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<long long>(duration_cast<Ticks>(time.subseconds()).count()));
    return text;
}

bool TryParseDateTime(std::string_view s, DateTime& out) {
    using namespace std::chrono;
    // These two texts lie outside the time point's range and would fail the limit check below, so
    // they are matched first and exactly.
    if (s == kMinDateText || s == kMaxDateText) {
        out = s == kMinDateText ? DateTime::min() : DateTime::max();
        return true;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // The length test must stand before the first s[...] access, as the later conditions index up
    // to position 16 without checking.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, sec))
        return false;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() knows month lengths and leap years, so 2023-02-29 fails. Hour 24 and second 60 are
    // refused as well.
    if (!date.ok() || h > 23 || mi > 59 || sec > 59) return false;

    std::size_t at = 19;
    std::int64_t ticks = 0;  // 100 ns
    if (at < s.size() && s[at] == '.') {
        // The loop below reads up to eight digits, one more than allowed, so that a longer
        // fraction is noticed while ticks stays small.
        const std::size_t first = ++at;
        while (at < s.size() && at - first < 8 && s[at] >= '0' && s[at] <= '9') ticks = ticks * 10 + (s[at++] - '0');
        const std::size_t count = at - first;
        if (count == 0 || count > 7) return false;
        // Scales to seven digits: ".25" gives 25, then five more zeros make 2500000 units, a
        // quarter of a second.
        for (std::size_t i = count; i < 7; ++i) ticks *= 10;
    }
    // Stays 0 for "Z" and for a text without any suffix, which is therefore taken as UTC.
    int offsetMinutes = 0;
    if (at < s.size() && s[at] == 'Z') {
        ++at;
    } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
        const int sign = s[at] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!Digits(s, at + 1, 2, oh)) return false;
        at += 3;
        // The colon is optional: "+02:00" and "+0200" read the same.
        if (at < s.size() && s[at] == ':') ++at;
        if (!Digits(s, at, 2, om) || oh > 14 || om > 59) return false;
        at += 2;
        offsetMinutes = sign * (oh * 60 + om);
    }
    // Anything after the suffix makes the whole text invalid.
    if (at != s.size()) return false;

    // Subtracting the offset turns local time into UTC: 12:00+02:00 becomes 10:00.
    const std::int64_t seconds = std::int64_t{sys_days(date).time_since_epoch().count()} * 86400 + h * 3600 + mi * 60 +
                                 sec - std::int64_t{offsetMinutes} * 60;
    // The time point counts nanoseconds in 64 bits: about 292 years either side of 1970.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1'000'000'000 - 1;
    // The limit is a second short of the full range, which leaves room for the fraction added
    // below.
    if (seconds > limit || seconds < -limit) return false;
    out = DateTime(duration_cast<DateTime::duration>(std::chrono::seconds(seconds)) +
                   duration_cast<DateTime::duration>(nanoseconds(ticks * 100)));
    return true;
}

// Goes through the float's shortest text and reads that as a double: 0.1f becomes "0.1" and then
// the double 0.1, which a writer prints as 0.1. A plain cast would carry the float's rounding
// error along.
Value FloatValue(float value) {
    // NaN and infinities have no digits to go through, so they are only widened.
    if (!std::isfinite(value)) return static_cast<double>(value);
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    double nearest = 0;
    std::from_chars(buffer.data(), end, nearest);
    return nearest;
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four groups of six: "Man" becomes "TWFu". The top
        // group needs no mask because nothing lies above bit 23.
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    // One or two bytes are left. Missing bytes count as zero, and '=' fills the places that carry
    // no data: the single byte 0x4D gives "TQ==".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0u);
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += rest == 2 ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool TryFromBase64(std::string_view text, std::vector<std::uint8_t>& out) {
    // Unpadded text is refused unless its length happens to be a multiple of four. Empty text is
    // valid and gives no bytes.
    if (text.size() % 4 != 0) return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only at the end of the last group. An '=' in the third place with another
        // character after it is not padding and fails as a digit.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padded places add zero bits so that the shifts stay the same. "TQ==" gives 19 and
            // 16, thus 0x4D0000, and only the top byte is kept.
            const int digit = k >= 4 - static_cast<std::size_t>(padding) ? 0 : Base64Digit(text[i + k]);
            if (digit < 0) return false;
            v = (v << 6) | static_cast<std::uint32_t>(digit);
        }
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // Filled in only now, so a bad character late in the text leaves the caller's vector
    // untouched.
    out = std::move(bytes);
    return true;
}

namespace Detail {

// The article is part of each text because WrongKind puts it straight after "expected ".
const char* IntegerKind(std::size_t size, bool isSigned) noexcept {
    switch (size) {
        case 1: return isSigned ? "an 8-bit integer" : "an unsigned 8-bit integer";
        case 2: return isSigned ? "a 16-bit integer" : "an unsigned 16-bit integer";
        case 4: return isSigned ? "a 32-bit integer" : "an unsigned 32-bit integer";
        default: return isSigned ? "a 64-bit integer" : "an unsigned 64-bit integer";
    }
}

// Expects an object; ReadRecord checks that first. The result points into j and is good only while
// j lives unchanged. With both "Name" and "name" present, the exact spelling wins whatever the
// order; otherwise the first match is taken.
const Value* FindMember(const Value& j, std::string_view name) {
    if (const auto it = j.find(name); it != j.end()) return &*it;
    // Folds A to Z only and ignores the locale; bytes of non-ASCII letters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [key, item] : j.items()) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) same = lower(key[i]) == lower(name[i]);
        if (same) return &item;
    }
    return nullptr;
}

std::string IntegerKeyText(std::int64_t key) { return std::to_string(key); }

bool TryParseIntegerKey(const std::string& text, std::int64_t& out) noexcept {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    // The number must fill the whole text: "-5" passes, while "12x", " 5", "+5" and values beyond
    // 64 bits fail. After "12x" out already holds 12, so callers may use it only on true.
    return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace Detail

}  // namespace Platform::Json
