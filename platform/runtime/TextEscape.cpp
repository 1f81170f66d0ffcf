/*
 * Escapes text byte by byte for URLs and JSON, appending to a string. Bytes are not decoded, so a
 * multi-byte UTF-8 character becomes several %XX groups in a URL but passes through JSON
 * unchanged.
 */
#include "platform/runtime/TextEscape.h"

namespace Platform {

namespace {

constexpr bool IsUnreserved(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text, bool lowerCaseHex) {
    const char* hex = lowerCaseHex ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c)) {
            out += c;
            continue;
        }
        // Where char is signed, a byte from 0x80 up would shift to a negative index; as unsigned,
        // 0xE9 gives hex[14] and hex[9], "%E9".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

void AppendJsonEscaped(std::string& out, char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default:
            // The cast keeps bytes from 0x80 up out of the control-character branch.
            if (static_cast<unsigned char>(c) >= 0x20) {
                out += c;
                return;
            }
            static constexpr char hex[] = "0123456789abcdef";
            const char code[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 15], hex[c & 15]};
            out.append(code, sizeof code);
    }
}

std::string JsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendJsonEscaped(out, c);
    return out;
}

}  // namespace Platform
