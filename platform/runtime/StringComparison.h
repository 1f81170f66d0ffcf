#pragma once
// How two texts are compared: by their characters as they are (Ordinal), or after simple
// upper-casing of each (OrdinalIgnoreCase: the letters of ASCII, Latin-1, Greek and Cyrillic; any
// other character compares as it is).

namespace Platform {

enum class StringComparison { Ordinal = 4, OrdinalIgnoreCase = 5 };

// The character's simple upper-case form where OrdinalIgnoreCase folds it; else itself.
char32_t ToUpperOrdinal(char32_t c) noexcept;

// True when the characters are equal under the comparison. ArgumentException ("comparisonType")
// for a value that is not a StringComparison.
bool CharsEqual(char32_t a, char32_t b, StringComparison comparison);

}  // namespace Platform
