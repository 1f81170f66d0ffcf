/*
 * Compares single code points, folding case through fixed ranges, so no locale affects the result.
 */
#include "platform/runtime/StringComparison.h"

#include "platform/runtime/Exceptions.h"

namespace Platform {

char32_t ToUpperOrdinal(char32_t c) noexcept {
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 letters, not the division sign
    if (c == 0xFF) return 0x178;
    // Must precede the Greek range, which would turn 0x3C2 into 0x3A2; this way both small sigmas
    // fold to 0x3A3 and compare equal.
    if (c == 0x3C2) return 0x3A3;                    // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;  // Greek α–ω
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic а–я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ–џ
    return c;
}

bool CharsEqual(char32_t a, char32_t b, StringComparison comparison) {
    switch (comparison) {
        case StringComparison::Ordinal: return a == b;
        case StringComparison::OrdinalIgnoreCase: return a == b || ToUpperOrdinal(a) == ToUpperOrdinal(b);
    }
    // Reached only by a value cast from outside the enum.
    throw ArgumentException("The string comparison type passed in is currently not supported.", "comparisonType");
}

}  // namespace Platform
