#pragma once
// Text is UTF-8 in std::string. The few operations whose results the original runtime defined in
// 16-bit text units (lengths, substrings, cuts at a length) count those units here: a code point
// above U+FFFF is two units (a surrogate pair), every other one is one.
//
// Invalid UTF-8 decodes to U+FFFD, one per maximal invalid subpart (the Unicode recommendation);
// each U+FFFD counts as one unit, and the substring operations write it out as U+FFFD.
//
// A cut through the middle of a surrogate pair cannot be represented in UTF-8; the half that
// falls inside the range becomes U+FFFD (one unit), which is what the original text gave once it
// was encoded. So Utf16Substring("a😀", 0, 2) is "a\uFFFD" and the length of every result equals
// the units asked for.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at s[pos] and moves pos past it. pos must be < s.size().
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& pos) noexcept {
    const auto b0 = static_cast<unsigned char>(s[pos++]);
    if (b0 < 0x80) return b0;
    int need;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;        // no overlong forms
        else if (b0 == 0xED) hi = 0x9F;   // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        else if (b0 == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
    } else {
        return ReplacementCharacter;
    }
    char32_t cp = b0 & (0x3F >> need);
    for (int i = 0; i < need; ++i) {
        if (pos >= s.size()) return ReplacementCharacter;
        const auto b = static_cast<unsigned char>(s[pos]);
        if (b < lo || b > hi) return ReplacementCharacter;  // b starts the next code point
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

// Appends the UTF-8 form of cp; a surrogate or a value above U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(char32_t cp);

// The text without a leading UTF-8 byte-order mark (EF BB BF).
constexpr std::string_view SkipByteOrderMark(std::string_view s) noexcept {
    return s.starts_with("\xEF\xBB\xBF") ? s.substr(3) : s;
}

// 16-bit units of one code point.
constexpr int Utf16Units(char32_t cp) noexcept { return cp >= 0x10000 ? 2 : 1; }

// Length in 16-bit units.
int Utf16Length(std::string_view s) noexcept;

// The units start to start + length - 1 (length 0 is the empty text, even where start splits a
// surrogate pair). ArgumentOutOfRangeException when start or length is negative or the range
// ends past the text.
std::string Utf16Substring(std::string_view s, int start, int length);
// The units from start to the end.
std::string Utf16Substring(std::string_view s, int start);
// The first maxUnits units, or the whole text when it is shorter. ArgumentOutOfRangeException
// when maxUnits is negative.
std::string Utf16Truncate(std::string_view s, int maxUnits);

// UTF-16LE, two bytes per unit. Encoding writes as many units of s as out holds (out.size() / 2,
// at most the text's length) and gives that count; a surrogate pair cut by the end of out leaves
// U+FFFD in its first unit, as Utf16Truncate does.
std::size_t EncodeUtf16Le(std::string_view s, std::span<std::uint8_t> out) noexcept;
// The whole text as UTF-16LE.
std::vector<std::uint8_t> EncodeUtf16Le(std::string_view s);
// UTF-16LE bytes as UTF-8; a lone surrogate and an odd trailing byte each become U+FFFD.
std::string DecodeUtf16Le(std::span<const std::uint8_t> bytes);

// The code points of a text: for (char32_t c : CodePoints(text)). The view refers to the text.
class CodePointView {
public:
    class iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = char32_t;

        constexpr iterator() noexcept = default;
        constexpr iterator(std::string_view s, std::size_t pos) noexcept : s_(s), pos_(pos) { Decode(); }
        constexpr char32_t operator*() const noexcept { return cp_; }
        // Byte offset of the current code point.
        constexpr std::size_t Offset() const noexcept { return pos_; }
        constexpr iterator& operator++() noexcept {
            pos_ = next_;
            Decode();
            return *this;
        }
        constexpr iterator operator++(int) noexcept {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend constexpr bool operator==(const iterator& a, const iterator& b) noexcept { return a.pos_ == b.pos_; }

    private:
        constexpr void Decode() noexcept {
            next_ = pos_;
            if (pos_ < s_.size()) cp_ = DecodeUtf8(s_, next_);
        }
        std::string_view s_;
        std::size_t pos_ = 0;
        std::size_t next_ = 0;
        char32_t cp_ = 0;
    };

    constexpr explicit CodePointView(std::string_view s) noexcept : s_(s) {}
    constexpr iterator begin() const noexcept { return iterator(s_, 0); }
    constexpr iterator end() const noexcept { return iterator(s_, s_.size()); }

private:
    std::string_view s_;
};

constexpr CodePointView CodePoints(std::string_view s) noexcept { return CodePointView(s); }
// A temporary string would be gone before the loop over its view begins.
template <class S>
    requires std::is_same_v<std::remove_const_t<S>, std::string>
CodePointView CodePoints(S&& s) = delete;

}  // namespace Platform
