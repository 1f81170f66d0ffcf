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

namespace {

void PutUnit(std::span<std::uint8_t> out, std::size_t unit, char32_t value) noexcept {
    out[2 * unit] = static_cast<std::uint8_t>(value & 0xFF);
    out[2 * unit + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::size_t EncodeUtf16Le(std::string_view s, std::span<std::uint8_t> out) noexcept {
    const std::size_t room = out.size() / 2;
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < s.size() && units < room;) {
        const char32_t cp = DecodeUtf8(s, pos);
        if (cp < 0x10000) {
            PutUnit(out, units++, cp);
        } else if (units + 1 < room) {
            const char32_t v = cp - 0x10000;
            PutUnit(out, units++, 0xD800 + (v >> 10));
            PutUnit(out, units++, 0xDC00 + (v & 0x3FF));
        } else {
            PutUnit(out, units++, ReplacementCharacter);  // half of a pair
        }
    }
    return units;
}

std::vector<std::uint8_t> EncodeUtf16Le(std::string_view s) {
    std::vector<std::uint8_t> bytes(2 * static_cast<std::size_t>(Utf16Length(s)));
    EncodeUtf16Le(s, bytes);
    return bytes;
}

std::string DecodeUtf16Le(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t i) -> char32_t { return bytes[2 * i] | (char32_t{bytes[2 * i + 1]} << 8); };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, u);  // a lone surrogate is written as U+FFFD
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, ReplacementCharacter);
    return out;
}

}  // namespace Platform
