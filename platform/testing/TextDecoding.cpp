/*
 * Decodes percent-encoded text and JSON string escapes in one pass from left to right. Malformed
 * input never fails: what is no valid escape is copied to the output. Decoded characters are not
 * looked at again, so "%252F" becomes "%2F" and not "/".
 */
#include "platform/testing/TextDecoding.h"

#include <optional>

#include "platform/runtime/Utf16.h"

namespace Platform::Testing {

namespace {

constexpr int HexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly four hex digits from the given position; nullopt when the text ends before that or
// another character is among them.
std::optional<char32_t> Hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return std::nullopt;
    char32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
}

}  // namespace

std::string PercentDecode(std::string_view text, bool plusAsBlank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusAsBlank) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the byte of "/". The result is a raw byte, so a
            // multi-byte UTF-8 character comes together from several escapes.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string JsonUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied like any other
        // character.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[++i];
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::optional<char32_t> unit = Hex4(text, i + 1);
                if (!unit) {
                    // Only the two characters read so far are put back; what follows is handled by
                    // the next turns of the loop.
                    out += "\\u";
                    break;
                }
                i += 4;
                char32_t code = *unit;
                if (code >= 0xD800 && code <= 0xDBFF && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u') {
                    if (const auto low = Hex4(text, i + 3); low && *low >= 0xDC00 && *low <= 0xDFFF) {
                        // Joins a surrogate pair: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                        // Skips the second escape: backslash, "u" and four digits. If no low half
                        // follows, nothing is skipped and that text is decoded by itself.
                        i += 6;
                    }
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                out += '\\';
                out += e;
        }
    }
    return out;
}

}  // namespace Platform::Testing
