#pragma once
// Number texts as the original platform wrote and read them, on std::to_chars/from_chars
// (never std::locale).
//
// Formats (FormatNumber):
// - "" or "G": the general form, 7 significant digits for float and 15 for double, integers in
//   full. "Gn": n significant digits. Fixed notation unless the decimal exponent is below -5
//   or at least the digit count, then "d.dddE+XX" (at least two exponent digits): 1E+20,
//   3.051758E-05. Trailing zeros are dropped.
// - "R": the shortest text that reads back to the same value ("3.1415927" for float pi),
//   with the same notation switch (15 digits for double, 7 for float).
// - "Fn" fixed with n decimals (default 2), "Nn" the same with group separators, "En" scientific
//   with n decimals and a three-digit exponent (default 6), "Dn" integers padded with zeros to
//   n digits, "Xn"/"xn" hexadecimal of integers (two's complement of the value's width for
//   negatives) padded to n digits. n is 0 to 99.
// - Another letter with at most two digits ("P", "C", "Q2") is a FormatException.
// - Anything else is a custom pattern: '0' digit or zero, '#' digit if significant, '.' the
//   decimal separator, ',' between digit placeholders groups by three (and before the point or
//   at the end divides by 1000), '%' multiplies by 100, '\' and quotes make literals, ';'
//   separates the sections for positive, negative and zero values; anything else (an 'E' too:
//   patterns have no exponent notation) is a literal. "####.##" gives "" for 0 and ".5" for 0.5.
//   A value that rounds to zero takes the zero section, or the first one when there is none
//   ("+0.00;-0.00" of -0.001 gives "+0.00").
// Floating-point values are first taken to 15 (double) or 7 (float) significant digits, to 17
// (float: 9) for "G16" and up ("G8" and up) and "E15" and up ("E7" and up), and then rounded
// half away from zero to what the format shows, as the original did (2.675 "F2" is "2.68");
// digits past those are zeros ("G99" of 1/3 is "0.33333333333333331"). A value that shows as
// zero has no minus sign in any format: -0.0 gives "0", -0.04 "F1" gives "0.0". NaN and the
// infinities are the culture's texts in every format. D and X on finite floating-point values
// are a FormatException.
//
// Parsing: TryParseDouble/TryParseFloat accept surrounding white space, one leading sign, digits
// with group separators (skipped) before the decimal separator, the decimal separator, digits,
// and an exponent (E or e, optional sign, digits); every digit counts. Otherwise the text must be
// exactly the culture's NaN or infinity text ("NaN", "Infinity", "-Infinity"). A value beyond
// the type's range fails (Parse* throw OverflowException); one too small for it reads as 0, and
// so does every zero (no -0). TryParseInt32/TryParseInt64 accept surrounding white space, a
// leading sign and decimal digits only. A no-break space (U+00A0, U+202F) in the culture's
// texts also matches a plain space. A failed TryParse* sets its output to 0. Parse* throw
// FormatException ("Input string was not in a correct format.") or OverflowException.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

std::string FormatNumber(double value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string FormatNumber(float value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string FormatNumber(std::int64_t value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string FormatNumber(std::uint64_t value, std::string_view format = {}, const Culture& culture = Culture::Current());

namespace Detail {
// Integers narrower than 64 bits: byteWidth chooses the width of negative hexadecimal.
std::string FormatInteger(std::int64_t value, int byteWidth, std::string_view format, const Culture& culture);
}  // namespace Detail

template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, std::int64_t> && !std::same_as<I, std::uint64_t>)
std::string FormatNumber(I value, std::string_view format = {}, const Culture& culture = Culture::Current()) {
    if constexpr (std::is_signed_v<I> && sizeof(I) <= 8) {
        if constexpr (sizeof(I) == 8) return FormatNumber(static_cast<std::int64_t>(value), format, culture);
        else return Detail::FormatInteger(static_cast<std::int64_t>(value), static_cast<int>(sizeof(I)), format, culture);
    } else {
        return FormatNumber(static_cast<std::uint64_t>(value), format, culture);
    }
}

// "True" / "False".
inline std::string FormatBool(bool value) { return value ? "True" : "False"; }

// The general form with that many significant digits (see above); 0 means the default.
std::string FormatGeneral(double value, int significantDigits = 15, const Culture& culture = Culture::Current());
std::string FormatGeneral(float value, int significantDigits = 7, const Culture& culture = Culture::Current());
// The shortest round-trip text ("R").
std::string FormatRoundTrip(double value, const Culture& culture = Culture::Current());
std::string FormatRoundTrip(float value, const Culture& culture = Culture::Current());

bool TryParseDouble(std::string_view text, const Culture& culture, double& out) noexcept;
bool TryParseFloat(std::string_view text, const Culture& culture, float& out) noexcept;
bool TryParseInt32(std::string_view text, const Culture& culture, std::int32_t& out) noexcept;
bool TryParseInt64(std::string_view text, const Culture& culture, std::int64_t& out) noexcept;

double ParseDouble(std::string_view text, const Culture& culture = Culture::Current());
float ParseFloat(std::string_view text, const Culture& culture = Culture::Current());
std::int32_t ParseInt32(std::string_view text, const Culture& culture = Culture::Current());
std::int64_t ParseInt64(std::string_view text, const Culture& culture = Culture::Current());

}  // namespace Platform
