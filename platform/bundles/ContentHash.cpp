/*
 * Converts a 16-byte hash to and from hexadecimal text, two digits a byte with the high half
 * first, so ToString undoes Parse except that capitals come back in lower case.
 */
#include "platform/bundles/ContentHash.h"

#include <algorithm>

namespace Platform {

namespace {

int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

ContentHash::ContentHash(std::span<const std::uint8_t, kSize> bytes) noexcept { std::copy(bytes.begin(), bytes.end(), bytes_.begin()); }

ContentHash ContentHash::Parse(std::string_view text) noexcept {
    if (text.size() != 2 * kSize) return ContentHash();
    std::array<std::uint8_t, kSize> bytes{};
    for (std::size_t i = 0; i < kSize; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        // One bad digit discards the whole text, never leaving a half-filled hash.
        if (high < 0 || low < 0) return ContentHash();
        // For "a3" this is 10 << 4 | 3 = 163; ToString splits 163 back into 10 and 3.
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return ContentHash(bytes);
}

bool ContentHash::isValid() const noexcept {
    return std::any_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b != 0; });
}

std::string ContentHash::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * kSize);
    for (const std::uint8_t b : bytes_) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

}  // namespace Platform
