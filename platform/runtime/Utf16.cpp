#include "platform/runtime/Utf16.h"

#include <limits>

#include "platform/runtime/Exceptions.h"

namespace Platform {

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = ReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

int Utf16Length(std::string_view s) noexcept {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) {
            ++pos;
            ++units;
        } else {
            units += static_cast<std::size_t>(Utf16Units(DecodeUtf8(s, pos)));
        }
    }
    // Texts beyond 2^31 units do not occur; saturate rather than wrap.
    return units > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                               : static_cast<int>(units);
}

namespace {

// Copies the units [start, end) of s to a new string; the caller has checked the range.
std::string CopyUnits(std::string_view s, std::size_t start, std::size_t end) {
    std::string out;
    if (start >= end) return out;  // empty even where start splits a surrogate pair
    std::size_t unit = 0;
    std::size_t pos = 0;
    while (pos < s.size() && unit < end) {
        const std::size_t from = pos;
        const char32_t cp = DecodeUtf8(s, pos);
        const std::size_t n = static_cast<std::size_t>(Utf16Units(cp));
        const std::size_t first = unit;
        unit += n;
        if (unit <= start) continue;
        if (first >= start && unit <= end) {
            if (cp == ReplacementCharacter) AppendUtf8(out, cp);  // invalid bytes are not copied
            else out.append(s.data() + from, pos - from);
        } else {
            AppendUtf8(out, ReplacementCharacter);  // half of a surrogate pair
        }
    }
    return out;
}

}  // namespace

std::string Utf16Substring(std::string_view s, int start, int length) {
    if (start < 0) throw ArgumentOutOfRangeException("StartIndex cannot be less than zero. (Parameter 'startIndex')");
    if (length < 0) throw ArgumentOutOfRangeException("Length cannot be less than zero. (Parameter 'length')");
    const int total = Utf16Length(s);
    if (start > total)
        throw ArgumentOutOfRangeException("startIndex cannot be larger than length of string. (Parameter 'startIndex')");
    if (length > total - start)
        throw ArgumentOutOfRangeException("Index and length must refer to a location within the string. (Parameter 'length')");
    return CopyUnits(s, static_cast<std::size_t>(start), static_cast<std::size_t>(start) + static_cast<std::size_t>(length));
}

std::string Utf16Substring(std::string_view s, int start) {
    if (start < 0) throw ArgumentOutOfRangeException("StartIndex cannot be less than zero. (Parameter 'startIndex')");
    const int total = Utf16Length(s);
    if (start > total)
        throw ArgumentOutOfRangeException("startIndex cannot be larger than length of string. (Parameter 'startIndex')");
    return CopyUnits(s, static_cast<std::size_t>(start), static_cast<std::size_t>(total));
}

std::string Utf16Truncate(std::string_view s, int maxUnits) {
    if (maxUnits < 0) throw ArgumentOutOfRangeException("Length cannot be less than zero. (Parameter 'length')");
    return CopyUnits(s, 0, static_cast<std::size_t>(maxUnits));
}

}  // namespace Platform
