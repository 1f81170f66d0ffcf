/*
 * Strips tags, writes byte counts with a unit, unifies line breaks and checks mail addresses,
 * working on single bytes throughout. The tag stripper adds to a counter its caller supplies, and
 * the public form passes a local one that it discards. The mail check splits the address at its
 * last '@' and hands the two halves to the grammar checks in the unnamed namespace, which accept
 * or reject a part as a whole.
 */
#include "foundation/core/util/TextUtil.h"

#include <cmath>
#include <limits>

#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

namespace TextUtilDetail {

// Copies plain runs and skips tags in one forward pass. "1 < 2\n<i>x</i>" gives "1 < 2\nx": the
// first "<" meets the line end before any ">", so it is kept. A second "<" inside a tag is dropped
// with it, as in "a<b<c>d", which gives "ad". The count is added to examined, not reset.
std::string StripTags(std::string_view input, std::size_t& examined) {
    std::string out;
    out.reserve(input.size());
    std::size_t i = 0;
    while (i < input.size()) {
        const std::size_t open = input.find('<', i);
        const std::size_t plainEnd = open == std::string_view::npos ? input.size() : open;
        examined += plainEnd - i;
        out.append(input.substr(i, plainEnd - i));
        if (open == std::string_view::npos) break;
        const std::size_t stop = input.find_first_of(">\n", open + 1);
        const std::size_t end = stop == std::string_view::npos ? input.size() : stop;
        examined += end - open;
        if (stop != std::string_view::npos && input[stop] == '>') {
            i = stop + 1;  // the tag is dropped
        } else {
            // No ">" before the line ends: neither this "<" nor any later one on the line
            // starts a tag, so the rest of the line stays as it is.
            out.append(input.substr(open, end - open));
            // Resumes at the LF, which the next pass copies as plain text. Going back to open + 1
            // instead would search the same line again for each "<" and lose the linear cost.
            i = end;
        }
    }
    return out;
}

}  // namespace TextUtilDetail

namespace {

// Takes an unsigned char so that bytes of multi-byte characters compare as 0x80 and above, not as
// negative values.
bool IsAtext(unsigned char c) {
    if (c >= 0x80) return true;  // international addresses
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Atoms separated by single dots, none empty.
bool IsDotAtom(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '.') {
            // Reading s[i - 1] is in range because a leading dot was refused above, so i is at
            // least 1 here.
            if (s[i - 1] == '.') return false;
        } else if (!IsAtext(c)) {
            return false;
        }
    }
    return true;
}

// A quoted local part: printable characters and blanks, '\' escaping one character.
bool IsQuotedString(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\\') {
            // The escaped character must come before the closing quote. In "ab\" the backslash
            // would escape that quote and leave the string open, so it is refused.
            if (++i + 1 >= s.size()) return false;
            const auto escaped = static_cast<unsigned char>(s[i]);
            if (escaped < 0x20 && escaped != '\t') return false;
        } else if (c == '"' || (c < 0x20 && c != '\t') || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// "[...]": printable characters other than '[', ']' and '\'.
bool IsDomainLiteral(std::string_view s) {
    if (s.size() < 3 || s.front() != '[' || s.back() != ']') return false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c <= 0x20 || c == 0x7f || c == '[' || c == ']' || c == '\\') return false;
    }
    return true;
}

}  // namespace

std::string TextUtil::StripHTML(std::string_view input) {
    std::size_t examined = 0;
    return TextUtilDetail::StripTags(input, examined);
}

std::string TextUtil::FormatBytes(std::int64_t byteCount) {
    static constexpr const char* kUnits[] = {" B", " KB", " MB", " GB", " TB", " PB", " EB"};
    if (byteCount == 0) return std::string("0") + kUnits[0];
    // The least value has no positive counterpart in 64 bits, so the negation below would
    // overflow.
    if (byteCount == std::numeric_limits<std::int64_t>::min())
        throw Platform::ArgumentOutOfRangeException("byteCount is outside the supported range.");
    const double magnitude = static_cast<double>(byteCount < 0 ? -byteCount : byteCount);
    // The power of 1024 that fits the magnitude, used as the index into kUnits. Zero was answered
    // above because it has no logarithm, and the largest 64-bit value gives 6, the last unit.
    const int place = static_cast<int>(std::floor(std::log(magnitude) / std::log(1024.0)));
    // Scaling by ten around the rounding keeps one decimal: 1536 gives 1.5, while 1280 is 1.25,
    // scales to 12.5, rounds to the even 12 and shows as 1.2.
    const double number = Platform::RoundHalfEven(magnitude / std::pow(1024.0, place) * 10.0) / 10.0;
    const double sign = byteCount < 0 ? -1.0 : 1.0;
    return Platform::FormatNumber(sign * number, {}, Platform::Culture::Current()) + kUnits[place];
}

std::string TextUtil::NormalizeLineEndings(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out.push_back(c);
            continue;
        }
        // CR LF and LF CR are one break each.
        const char pairEnd = c == '\r' ? '\n' : '\r';
        // Only the opposite character completes a pair, so LF LF stays two breaks, and CR CR LF is
        // a lone CR followed by one pair.
        if (i + 1 < text.size() && text[i + 1] == pairEnd) ++i;
        out.append("\r\n");
    }
    return out;
}

bool TextUtil::IsValidEmail(std::string_view value) {
    if (value.empty()) return false;
    // The domain cannot hold '@'; a quoted local part can.
    const std::size_t at = value.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = value.substr(0, at);
    const std::string_view domain = value.substr(at + 1);
    // An empty half fails both forms, so "@b" and "a@" are refused. A domain of one atom is
    // enough: "a@b" passes.
    const bool localOk = IsDotAtom(local) || IsQuotedString(local);
    const bool domainOk = IsDotAtom(domain) || IsDomainLiteral(domain);
    return localOk && domainOk;
}

}  // namespace Kestrel
