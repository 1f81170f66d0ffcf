/*
 * Turns floating-point and integer values into text and parses such text back, taking signs,
 * separators and special symbols from a Culture. For formatting, ParseStandard decides between a
 * one-letter format and a custom pattern; the value then becomes a Decimal, which Fixed,
 * Scientific, General or Custom rounds with RoundDigits before laying it out. The integer formats
 * D and X skip the Decimal and work from the magnitude or the bit pattern. For parsing, the Read
 * overloads pick a floating or integral parser by output type, and TryRead and ReadOrThrow turn
 * its ParseResult into a bool or an exception. The current culture is the one piece of changeable
 * shared state, and the formatters and parsers use only the culture passed to them.
 */
#include "platform/runtime/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Platform {

// ---- Culture -------------------------------------------------------------------------------

namespace {
// The object is built on first use, so code that runs during static initialisation can already
// call it. It starts default-constructed, as the invariant culture is. Current hands out a
// reference to this same object, so a reference held across SetCurrent shows the new culture.
Culture& CurrentCulture() {
    static Culture current;
    return current;
}
}  // namespace

const Culture& Culture::Invariant() noexcept {
    static const Culture invariant;
    return invariant;
}
const Culture& Culture::Current() noexcept { return CurrentCulture(); }
void Culture::SetCurrent(Culture culture) { CurrentCulture() = std::move(culture); }

namespace {

// ---- Decimal digits ------------------------------------------------------------------------

// value = (negative ? -1 : 1) × 0.d1d2d3... × 10^scale; digits carry no trailing zeros and are
// empty for zero. The same shape as the original's internal number buffer.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Places the point relative to the first digit: 1234.5 is digits "12345" with scale 4, and
    // 0.05 is digit "5" with scale -1.
    int scale = 0;

    bool IsZero() const noexcept { return digits.empty(); }
};

// Dropping trailing zeros leaves the scale alone, because it counts from the first digit. Once no
// digit is left the scale goes back to 0, so zero has a single form.
void TrimTrailingZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// The first `significant` digits of |value| (at most 17), correctly rounded, from to_chars in
// scientific form ("d.ddde+XX"); 0 asks for the shortest round-trip digits.
template <class F>
Decimal FromFloating(F value, int significant) {
    Decimal n;
    // signbit also reports negative zero, so -0.0 returns with the flag set and no digits.
    // RoundDigits clears the flag later, which is why each layout function calls it before writing
    // a sign.
    n.negative = std::signbit(value);
    if (value == 0) return n;
    char buf[32];  // "d." + 16 digits + "e-308"
    const F magnitude = std::fabs(value);
    // In scientific form the precision counts the digits after the point, hence one less than the
    // significant digits wanted.
    const auto r = significant <= 0
                       ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific)
                       : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    if (r.ec != std::errc()) throw InvalidOperationException("number text buffer too small");
    const char* end = r.ptr;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') n.digits += *p;
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // Scientific form has one digit before the point while Decimal has none, so the scale is one
    // higher: 1.5e+03 becomes digits "15" with scale 4.
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
    return n;
}

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    Decimal n;
    n.negative = negative;
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.digits.assign(buf, r.ptr);
    // Zero has no digits in a Decimal, so the single "0" is removed before the scale is taken.
    if (n.digits == "0") n.digits.clear();
    // The scale must be read before trimming: 1200 has four digits and keeps scale 4 after its
    // digits shrink to "12".
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

// Negates in unsigned arithmetic, so the smallest int64 gives 2^63 where a signed negation would
// overflow.
std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Keeps the first `keep` digits, rounding half away from zero. A result of zero loses the sign.
void RoundDigits(Decimal& n, int keep) {
    // With fewer digits than asked for there is nothing to round. A negative keep means that the
    // value lies wholly below the last kept place, so it becomes zero without looking at a digit.
    if (keep < static_cast<int>(n.digits.size())) {
        int i = keep < 0 ? 0 : keep;
        // The first dropped digit settles the rounding. With keep 0 it can still round up: 0.6 to
        // no decimals reads the '6' and becomes 1.
        if (keep >= 0 && n.digits[static_cast<std::size_t>(keep)] >= '5') {
            while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
            // A carry passes over the nines, which become trailing zeros and are cut: "1996" kept
            // to three digits ends as "2", with the scale unchanged.
            if (i > 0) {
                n.digits.resize(static_cast<std::size_t>(i));
                ++n.digits.back();
            } else {
                // Every kept digit was a nine, or none was kept, so the carry makes a new leading
                // digit and the scale grows by one: 99.6 to no decimals goes from "996", scale 2,
                // to "1", scale 3.
                n.digits = "1";
                ++n.scale;
            }
        } else {
            n.digits.resize(static_cast<std::size_t>(i));
        }
        TrimTrailingZeros(n);
    }
    if (n.IsZero()) n.negative = false;
}

// Any index outside the stored digits reads as '0'. That restores trimmed trailing zeros and also
// gives the zeros after the point: for 0.05 (scale -1) the first decimal is index -1, a '0', and
// the second is index 0, the '5'.
char Digit(const Decimal& n, int index) {
    return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(index)] : '0';
}

void AppendGrouped(std::string& out, std::string_view intDigits, const std::string& separator) {
    const std::size_t len = intDigits.size();
    for (std::size_t i = 0; i < len; ++i) {
        // A separator goes before a digit when the number of digits still to come is a multiple of
        // three, so 1234567 gets one before the '2' and one before the '5'.
        if (i > 0 && (len - i) % 3 == 0) out += separator;
        out += intDigits[i];
    }
}

// Integer digits of n (at least "0").
std::string IntegerDigits(const Decimal& n) {
    // A scale of 0 or less means that the value is below 1, so a lone "0" stands before the point.
    if (n.scale <= 0) return "0";
    std::string s;
    for (int i = 0; i < n.scale; ++i) s += Digit(n, i);
    return s;
}

std::string Fixed(Decimal n, int decimals, bool grouped, const Culture& c) {
    // The digits to keep are those before the point plus the decimals: 1234.567 with two decimals
    // keeps 4 + 2 and ends as 1234.57. A carry may raise n.scale, so the code below reads the
    // scale again. Since rounding to zero clears the sign, -0.001 prints as 0.00.
    RoundDigits(n, n.scale + decimals);
    std::string out;
    if (n.negative) out += c.NegativeSign();
    const std::string intDigits = IntegerDigits(n);
    if (grouped) AppendGrouped(out, intDigits, c.GroupSeparator());
    else out += intDigits;
    if (decimals > 0) {
        out += c.DecimalSeparator();
        for (int i = 0; i < decimals; ++i) out += Digit(n, n.scale + i);
    }
    return out;
}

// The exponent's sign is plain '+' or '-', not the culture's. minDigits pads with zeros and never
// cuts: 5 with a minimum of 3 becomes 005.
void AppendExponent(std::string& out, int exponent, char e, int minDigits, bool plusSign) {
    out += e;
    if (exponent < 0) out += '-';
    else if (plusSign) out += '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

std::string Scientific(Decimal n, int decimals, char e, const Culture& c) {
    // One digit stands before the point, so decimals + 1 are kept: 1234.5 with two decimals
    // becomes 1.23E+003.
    RoundDigits(n, decimals + 1);
    std::string out;
    if (n.negative) out += c.NegativeSign();
    out += Digit(n, 0);
    if (decimals > 0) {
        out += c.DecimalSeparator();
        for (int i = 1; i <= decimals; ++i) out += Digit(n, i);
    }
    // Zero has scale 0, which would give exponent -1, so its exponent is set to 0 by hand.
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, e, 3, true);
    return out;
}

// The general form: fixed unless the exponent is below -5 or at least `threshold`.
std::string General(Decimal n, int precision, int threshold, char e, const Culture& c) {
    RoundDigits(n, precision);
    std::string out;
    if (n.negative) out += c.NegativeSign();
    // Zero has to leave here, as the exponent form below reads digits[0].
    if (n.IsZero()) return out + "0";
    const int exponent = n.scale - 1;
    const int count = static_cast<int>(n.digits.size());
    // An exponent of -5 already takes the exponent form: 0.0001 prints as it stands, and 0.00001
    // prints as 1E-05.
    if (exponent >= threshold || exponent < -5 + 1) {
        out += n.digits[0];
        if (count > 1) {
            out += c.DecimalSeparator();
            out.append(n.digits, 1);
        }
        AppendExponent(out, exponent, e, 2, true);
        return out;
    }
    out += IntegerDigits(n);
    // More digits than the scale means that some lie after the point. Trailing zeros are already
    // gone, so a whole number gets no point.
    if (count > n.scale) {
        out += c.DecimalSeparator();
        // One zero for each step of negative scale: 0.05 has scale -1 and needs one zero between
        // the point and the '5'.
        for (int i = n.scale < 0 ? n.scale : 0; i < 0; ++i) out += '0';
        out.append(n.digits, static_cast<std::size_t>(n.scale > 0 ? n.scale : 0));
    }
    return out;
}

[[noreturn]] void BadFormat() { throw FormatException("Format specifier was invalid."); }

// ---- Standard formats ----------------------------------------------------------------------

struct Standard {
    char letter = 0;  // 0: not a standard format (a custom pattern)
    // -1 means that no precision was given, and each format then uses its own default.
    int precision = -1;
};

// One letter followed by at most two digits, as the original accepted.
Standard ParseStandard(std::string_view format) {
    // An early return leaves letter 0, which sends the text to Custom: "0.00" fails on its first
    // character and "F100" on its length. An unsupported single letter still counts as standard
    // and is rejected later by BadFormat.
    Standard s;
    if (format.empty()) {
        s.letter = 'G';
        return s;
    }
    const char f = format[0];
    if (!((f >= 'A' && f <= 'Z') || (f >= 'a' && f <= 'z'))) return s;
    if (format.size() > 3) return s;
    int precision = -1;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return s;
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
    }
    s.letter = f;
    s.precision = precision;
    return s;
}

std::string NonFinite(double value, const Culture& c) {
    // NaN must be tested first, since it compares false with 0 and would otherwise come out as
    // positive infinity.
    if (std::isnan(value)) return c.NaNSymbol();
    return value < 0 ? c.NegativeInfinitySymbol() : c.PositiveInfinitySymbol();
}

// ---- Custom patterns -----------------------------------------------------------------------

// The sections of a pattern split at ';' outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    // The result holds at least one section, possibly empty. The views point into format, so its
    // text must outlive them.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '\\') {
            // Skips the escaped character, so an escaped ';' or quote neither splits the pattern
            // nor opens a quoted run.
            ++i;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

// What one section asks for, counted in placeholders ('#' or '0'). "#,##0.00" gives digitCount 6,
// decimalPos 4, firstZero 3, lastZero 6 and grouping.
struct Pattern {
    int digitCount = 0;      // placeholders in all
    int decimalPos = -1;     // placeholders before the point
    int firstZero = -1;      // placeholder index of the first '0'
    int lastZero = -1;       // placeholder index after the last '0'
    bool grouping = false;
    int scaleAdjust = 0;     // powers of ten: +2 per '%', -3 per scaling comma
};

Pattern Analyse(std::string_view section) {
    Pattern p;
    // The placeholder count at the latest run of commas, with the length of that run in
    // commaCount. What the run means is known only once the position of the point is.
    int commaPos = -1;
    int commaCount = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char ch = section[i];
        switch (ch) {
            case '#':
                ++p.digitCount;
                break;
            case '0':
                if (p.firstZero < 0) p.firstZero = p.digitCount;
                ++p.digitCount;
                p.lastZero = p.digitCount;
                break;
            case '.':
                if (p.decimalPos < 0) p.decimalPos = p.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (p.digitCount > 0 && p.decimalPos < 0) {
                    if (commaPos >= 0) {
                        if (commaPos == p.digitCount) {
                            ++commaCount;
                            break;
                        }
                        // A new run starts further on, so the earlier one stood between integer
                        // placeholders and asks for grouping.
                        p.grouping = true;
                    }
                    commaPos = p.digitCount;
                    commaCount = 1;
                }
                break;
            case '%':
                p.scaleAdjust += 2;
                break;
            case '\\':
                ++i;
                break;
            case '\'':
            case '"':
                while (++i < section.size() && section[i] != ch) {
                }
                break;
            default:
                break;
        }
    }
    // Without a point every placeholder is an integer one. This must be settled before the comma
    // test below.
    if (p.decimalPos < 0) p.decimalPos = p.digitCount;
    if (commaPos >= 0) {
        // Commas directly before the point, or after the last placeholder when there is none, each
        // divide by a thousand: "0,,.0" gives -6. In "#,##0," the first comma groups and the last
        // one scales.
        if (commaPos == p.decimalPos) p.scaleAdjust -= 3 * commaCount;
        else p.grouping = true;
    }
    return p;
}

std::string Custom(Decimal n, std::string_view format, const Culture& c) {
    const auto sections = Sections(format);
    std::size_t index = 0;
    // The section is first chosen by the unrounded value: the third for zero, the second for a
    // negative one, otherwise the first.
    if (n.IsZero() && sections.size() > 2) index = 2;
    else if (n.negative && !n.IsZero() && sections.size() > 1) index = 1;
    // An empty negative or zero section means the positive one.
    if (index > 0 && sections[index].empty()) index = 0;

    std::string_view section = sections[index];
    Pattern p = Analyse(section);
    // Percent signs and scaling commas only move the point: 0.125 under "0.0%" goes from scale 0
    // to 2 and prints as 12.5%. Zero keeps scale 0, so it yields no integer digits below.
    if (!n.IsZero()) n.scale += p.scaleAdjust;
    // Keeps the integer digits plus one digit for each fraction placeholder. The scale must
    // already be adjusted here.
    RoundDigits(n, n.scale + p.digitCount - p.decimalPos);
    // A value rounded to zero takes the zero section, or the first one when there is none.
    const std::size_t zeroIndex = sections.size() > 2 && !sections[2].empty() ? 2 : 0;
    if (n.IsZero() && index != zeroIndex) {
        index = zeroIndex;
        section = sections[index];
        // The new section needs its own layout. No second rounding is needed, because n has no
        // digits left.
        p = Analyse(section);
    }
    const int fracMax = p.digitCount - p.decimalPos;
    // A negative section brings its own marking: -5 under "0;(0)" prints as (5), while under "0"
    // it prints as -5.
    const bool showSign = n.negative && index == 0 && !n.IsZero();

    // Integer digits, at least as many as the '0' placeholders from the first one to the point.
    const int intMin = p.firstZero >= 0 && p.firstZero < p.decimalPos ? p.decimalPos - p.firstZero : 0;
    std::string intDigits;
    // A value below 1 adds nothing here, so its leading zero depends on a '0' in the pattern: 0.5
    // prints as .5 under "#.0" and as 0.5 under "0.0".
    for (int i = 0; i < n.scale; ++i) intDigits += Digit(n, i);
    if (static_cast<int>(intDigits.size()) < intMin) intDigits.insert(0, static_cast<std::size_t>(intMin) - intDigits.size(), '0');
    // Fraction digits: at least up to the last '0', at most the placeholders, no trailing zeros.
    const int fracMin = p.lastZero > p.decimalPos ? p.lastZero - p.decimalPos : 0;
    std::string fracDigits;
    for (int i = 0; i < fracMax; ++i) fracDigits += Digit(n, n.scale + i);
    while (static_cast<int>(fracDigits.size()) > fracMin && fracDigits.back() == '0') fracDigits.pop_back();

    std::string out;
    if (showSign) out += c.NegativeSign();
    // Integer placeholders take one digit each from the right; the first one takes the rest.
    // Without integer placeholders the integer digits stand where the first placeholder or the
    // point is.
    const int intPlaceholders = p.decimalPos;
    const int intLen = static_cast<int>(intDigits.size());
    // Writes integer digits from up to but not including to. Separators follow the number of
    // digits that remain, not where the comma stood in the pattern.
    auto emitInt = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            if (p.grouping && k > 0 && (intLen - k) % 3 == 0) out += c.GroupSeparator();
            out += intDigits[static_cast<std::size_t>(k)];
        }
    };
    int placeholder = 0;
    bool pointDone = false;
    // False only when the section has no integer placeholders. The whole integer part is then
    // written before the first placeholder or point: 12.5 under ".00" gives 12.50.
    bool bareIntDone = intPlaceholders > 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char ch = section[i];
        if (!bareIntDone && (ch == '#' || ch == '0' || ch == '.')) {
            emitInt(0, intLen);
            bareIntDone = true;
        }
        switch (ch) {
            case '#':
            case '0':
                if (placeholder < intPlaceholders) {
                    // Lines the digits up from the right. 12345 under "0-00" has five digits for
                    // three places, so the first placeholder writes 123 and the others 4 and 5,
                    // giving 123-45. A negative index means that there are fewer digits than
                    // places, and nothing is written.
                    const int index = intLen - intPlaceholders + placeholder;
                    if (placeholder == 0) emitInt(0, index + 1);
                    else if (index >= 0) emitInt(index, index + 1);
                } else {
                    const int k = placeholder - intPlaceholders;
                    // Places past the kept fraction digits print nothing, which is how a trailing
                    // '#' disappears.
                    if (k < static_cast<int>(fracDigits.size())) out += fracDigits[static_cast<std::size_t>(k)];
                }
                ++placeholder;
                break;
            case '.':
                // The separator needs a fraction digit after it: 5 under "0.##" prints as 5.
                if (!pointDone && !fracDigits.empty()) out += c.DecimalSeparator();
                pointDone = true;
                break;
            case ',':
                break;
            case '%':
                out += '%';
                break;
            case '\\':
                // A lone backslash at the end of the section prints nothing.
                if (i + 1 < section.size()) out += section[++i];
                break;
            case '\'':
            case '"':
                while (++i < section.size() && section[i] != ch) out += section[i];
                break;
            default:
                out += ch;
                break;
        }
    }
    return out;
}

// ---- Dispatch ------------------------------------------------------------------------------

// Digits are taken at the type's precision, or its round-trip precision where G or E asks for
// more; any digit past those prints as zero.
template <class F>
std::string FormatFloating(F value, std::string_view format, const Culture& c) {
    constexpr int kPrecision = std::is_same_v<F, float> ? 7 : 15;
    constexpr int kRoundTripPrecision = std::is_same_v<F, float> ? 9 : 17;
    // Non-finite values leave before the format is read, so for them even an invalid format letter
    // does not throw.
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value), c);
    const Standard s = ParseStandard(format);
    switch (s.letter) {
        case 0:
            // Taking 15 digits hides binary noise: 0.1 + 0.2 in double enters the pattern as 0.3.
            return Custom(FromFloating(value, kPrecision), format, c);
        case 'G':
        case 'g': {
            // G0 means the same as G without a number.
            const int precision = s.precision > 0 ? s.precision : kPrecision;
            // Asking for more than the usual precision brings in the round-trip digits: 0.1 prints
            // as 0.1 under G and as 0.10000000000000001 under G17.
            return General(FromFloating(value, precision > kPrecision ? kRoundTripPrecision : kPrecision), precision,
                           precision, s.letter == 'g' ? 'e' : 'E', c);
        }
        case 'R':
        case 'r': {
            const Decimal n = FromFloating(value, 0);
            const int count = static_cast<int>(n.digits.size());
            // Passing the digit count as the precision means that nothing is rounded away. The
            // threshold stays at the type's precision or above, so a double of 1e14 is written out
            // in full and 1e15 becomes 1E+15.
            return General(n, count, count > kPrecision ? count : kPrecision, 'E', c);
        }
        case 'F':
        case 'f':
            return Fixed(FromFloating(value, kPrecision), s.precision < 0 ? 2 : s.precision, false, c);
        case 'N':
        case 'n':
            return Fixed(FromFloating(value, kPrecision), s.precision < 0 ? 2 : s.precision, true, c);
        case 'E':
        case 'e': {
            const int decimals = s.precision < 0 ? 6 : s.precision;
            // E shows decimals + 1 digits, so E15 on a double already needs a sixteenth and takes
            // the round-trip digits.
            return Scientific(FromFloating(value, decimals >= kPrecision ? kRoundTripPrecision : kPrecision), decimals,
                              s.letter, c);
        }
        default:
            // Letters for integers only, such as D and X, end here too.
            BadFormat();
    }
}

std::string Hex(std::uint64_t bits, int precision, bool upper) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string digits(buf, r.ptr);
    if (upper)
        for (char& ch : digits)
            if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
    // The precision is a minimum width: short results get leading zeros and long ones are never
    // cut. The -1 for "not given" adds nothing.
    if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    return digits;
}

// bits: the two's complement pattern of the value in its own width.
std::string FormatIntegral(std::uint64_t magnitude, bool negative, std::uint64_t bits, std::string_view format,
                           const Culture& c) {
    // Only X reads bits; the other formats work from the magnitude and the sign.
    const Standard s = ParseStandard(format);
    switch (s.letter) {
        case 0:
            return Custom(FromUnsigned(magnitude, negative), format, c);
        case 'G':
        case 'g': {
            const Decimal n = FromUnsigned(magnitude, negative);
            // By default an integer gets as many digits as it has, so it prints in full: 1200 has
            // scale 4 and threshold 4 against exponent 3. An explicit smaller precision rounds, so
            // 1234 under G2 gives 1.2E+03. Zero has scale 0 and needs at least 1.
            const int digits = n.scale > 0 ? n.scale : 1;
            const int precision = s.precision > 0 ? s.precision : digits;
            return General(n, precision, precision, s.letter == 'g' ? 'e' : 'E', c);
        }
        case 'R':
        case 'r':
            // Integers lose nothing under plain G, so any precision given with R is dropped.
            return FormatIntegral(magnitude, negative, bits, "G", c);
        case 'D':
        case 'd': {
            std::string digits = std::to_string(magnitude);
            // The precision counts digits without the sign: -5 under D3 prints as -005.
            if (static_cast<int>(digits.size()) < s.precision) digits.insert(0, static_cast<std::size_t>(s.precision) - digits.size(), '0');
            return negative ? c.NegativeSign() + digits : digits;
        }
        case 'X':
        case 'x':
            return Hex(bits, s.precision, s.letter == 'X');
        case 'F':
        case 'f':
            return Fixed(FromUnsigned(magnitude, negative), s.precision < 0 ? 2 : s.precision, false, c);
        case 'N':
        case 'n':
            return Fixed(FromUnsigned(magnitude, negative), s.precision < 0 ? 2 : s.precision, true, c);
        case 'E':
        case 'e':
            return Scientific(FromUnsigned(magnitude, negative), s.precision < 0 ? 6 : s.precision, s.letter, c);
        default:
            BadFormat();
    }
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture);
}
std::string FormatNumber(float value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture);
}
std::string FormatNumber(std::int64_t value, std::string_view format, const Culture& culture) {
    return FormatIntegral(Magnitude(value), value < 0, static_cast<std::uint64_t>(value), format, culture);
}
std::string FormatNumber(std::uint64_t value, std::string_view format, const Culture& culture) {
    return FormatIntegral(value, false, value, format, culture);
}

std::string Detail::FormatInteger(std::int64_t value, int byteWidth, std::string_view format, const Culture& culture) {
    // Cuts the sign-extended value to its own width, so -1 in one byte prints as FF under X. A
    // width of 8 takes the full mask directly, since shifting a 64-bit value by 64 is undefined.
    const std::uint64_t mask = byteWidth >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * byteWidth)) - 1;
    return FormatIntegral(Magnitude(value), value < 0, static_cast<std::uint64_t>(value) & mask, format, culture);
}

std::string FormatGeneral(double value, int significantDigits, const Culture& culture) {
    // ParseStandard accepts two precision digits at most, so "G100" would be read as a custom
    // pattern. The range check keeps the built format a standard one; 0 asks for the default
    // precision.
    if (significantDigits < 0 || significantDigits > 99) throw ArgumentOutOfRangeException("significantDigits");
    return FormatNumber(value, "G" + std::to_string(significantDigits), culture);
}
std::string FormatGeneral(float value, int significantDigits, const Culture& culture) {
    if (significantDigits < 0 || significantDigits > 99) throw ArgumentOutOfRangeException("significantDigits");
    return FormatNumber(value, "G" + std::to_string(significantDigits), culture);
}
std::string FormatRoundTrip(double value, const Culture& culture) { return FormatNumber(value, "R", culture); }
std::string FormatRoundTrip(float value, const Culture& culture) { return FormatNumber(value, "R", culture); }

// ---- Parsing -------------------------------------------------------------------------------

namespace {

// Covers the space and the control characters from tab to carriage return. No-break spaces are not
// trimmed.
bool IsWhite(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Byte length of a no-break space (U+00A0, U+202F) at token[i], else 0.
std::size_t NoBreakSpaceAt(std::string_view token, std::size_t i) {
    // compare stops at the end of the token, so a cut-off sequence does not match. It throws if i
    // is past the end, so callers keep i within the token.
    if (token.compare(i, 2, "\xC2\xA0") == 0) return 2;
    if (token.compare(i, 3, "\xE2\x80\xAF") == 0) return 3;
    return 0;
}

// Takes a culture text from the front of s. A plain space stands for a no-break space in it,
// since that is what people type for one.
bool Take(std::string_view& s, std::string_view token) {
    // An empty token must count as no match: the digit loop in ParseFloating would otherwise
    // repeat without consuming any text.
    if (token.empty()) return false;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < token.size()) {
        if (j >= s.size()) return false;
        const std::size_t space = NoBreakSpaceAt(token, i);
        // One typed space stands for a two- or three-byte sequence in the token, so i and j move
        // by different amounts. A real no-break space in s matches byte by byte below.
        if (space > 0 && s[j] == ' ') {
            i += space;
        } else if (token[i] == s[j]) {
            ++i;
        } else {
            return false;
        }
        ++j;
    }
    // s changes only after a full match, so a failed call leaves the text in place for the next
    // attempt.
    s.remove_prefix(j);
    return true;
}

// Leading sign: the culture's negative sign or '+'. Returns true for negative.
bool TakeSign(std::string_view& s, const Culture& c) {
    // The culture's own sign is tried first. A plain '-' is accepted as well when the culture uses
    // another sign.
    if (Take(s, c.NegativeSign())) return true;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    else if (c.NegativeSign() != "-" && !s.empty() && s.front() == '-') {
        s.remove_prefix(1);
        return true;
    }
    return false;
}

// Format means malformed text; Overflow means well-formed text whose value does not fit the type.
enum class ParseResult { Ok, Format, Overflow };

// Exponents stop growing here: this far out every number is beyond range or zero.
constexpr std::int64_t kExponentCap = 100000;

// Reads the decimal text into 0.digits × 10^scale (every digit kept, leading zeros dropped)
// and converts that once, so long texts round correctly and out-of-range ones are caught.
template <class F>
ParseResult ParseFloating(std::string_view text, const Culture& c, F& out) {
    const std::string_view trimmed = Trim(text);
    std::string_view s = trimmed;
    const bool negative = TakeSign(s, c);
    std::string digits;
    std::int64_t scale = 0;
    bool anyDigit = false;
    bool point = false;
    while (!s.empty()) {
        const char ch = s.front();
        if (IsDigit(ch)) {
            anyDigit = true;
            // Zeros before the first nonzero digit are not stored, but after the point each one
            // lowers the scale: "0.0012" gives digits "12" with scale -2, and "12.5" gives "125"
            // with scale 2.
            if (ch != '0' || !digits.empty()) {
                digits += ch;
                if (!point) ++scale;
            } else if (point) {
                --scale;
            }
            s.remove_prefix(1);
        } else if (!point && Take(s, c.DecimalSeparator())) {
            // A second decimal separator is not taken and ends the loop, leaving text that makes
            // the parse fail.
            point = true;
        } else if (!point && anyDigit && Take(s, c.GroupSeparator())) {
            // group separators are skipped
        } else {
            break;
        }
    }
    if (anyDigit && !s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        std::string_view rest = s.substr(1);
        const bool negativeExponent = TakeSign(rest, c);
        // The exponent is consumed only if a digit follows it. For "1e" the 'e' stays in s, and
        // the leftover text leads to Format.
        if (!rest.empty() && IsDigit(rest.front())) {
            std::int64_t exponent = 0;
            // All exponent digits are consumed, but the value stops growing at the cap. It can
            // reach at most 999999, so the arithmetic cannot overflow.
            for (; !rest.empty() && IsDigit(rest.front()); rest.remove_prefix(1))
                if (exponent < kExponentCap) exponent = exponent * 10 + (rest.front() - '0');
            scale += negativeExponent ? -exponent : exponent;
            s = rest;
        }
    }
    if (!anyDigit || !s.empty()) {
        // The symbols are compared with the whole trimmed text, because s may already have lost a
        // sign or some digits.
        if (trimmed == c.PositiveInfinitySymbol()) out = std::numeric_limits<F>::infinity();
        else if (trimmed == c.NegativeInfinitySymbol()) out = -std::numeric_limits<F>::infinity();
        else if (trimmed == c.NaNSymbol()) out = std::numeric_limits<F>::quiet_NaN();
        else return ParseResult::Format;
        return ParseResult::Ok;
    }
    // 0.1 × 10^400 is past every range and 10^-400 below every nonzero value.
    if (digits.empty() || scale < -400) {
        // The sign is not applied here, so "-0" gives plain zero.
        out = F(0);
        return ParseResult::Ok;
    }
    if (scale > 400) return ParseResult::Overflow;
    // The count must be taken before the 'e' is added. Reading the digits as a whole number shifts
    // the exponent by their count: "12.5" becomes 125e-1.
    const auto count = static_cast<std::int64_t>(digits.size());
    digits += 'e';
    digits += std::to_string(scale - count);
    F value{};
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same code, and the sign of the scale
        // tells them apart. Too large is an Overflow, while too small becomes zero.
        if (scale > 0) return ParseResult::Overflow;
        value = F(0);
    } else if (r.ec != std::errc()) {
        return ParseResult::Format;
    } else if (negative) {
        value = -value;
    }
    out = value;
    return ParseResult::Ok;
}

template <class I>
ParseResult ParseIntegral(std::string_view text, const Culture& c, I& out) {
    std::string_view s = Trim(text);
    const bool negative = TakeSign(s, c);
    if (s.empty()) return ParseResult::Format;
    using U = std::make_unsigned_t<I>;
    // The negative side reaches one further: 2147483648 against 2147483647 for int32.
    const U limit = negative ? U(U(std::numeric_limits<I>::max()) + 1) : U(std::numeric_limits<I>::max());
    U value = 0;
    bool overflow = false;
    for (const char ch : s) {
        // Only digits may follow the sign, so separators, points and exponents give Format.
        if (!IsDigit(ch)) return ParseResult::Format;
        const U d = static_cast<U>(ch - '0');
        // Tests before multiplying, so value never wraps. For int32 with value 214748364, a next
        // digit 7 fits, while 8 gives (2147483647 - 8) / 10 = 214748363 and overflows. The scan
        // goes on after that, so a bad character later in the text still gives Format.
        if (value > (limit - d) / 10) overflow = true;
        else value = static_cast<U>(value * 10 + d);
    }
    if (overflow) return ParseResult::Overflow;
    // Negates while still unsigned, so the minimum value needs no positive signed counterpart.
    out = negative ? static_cast<I>(U(0) - value) : static_cast<I>(value);
    return ParseResult::Ok;
}

// These overloads let TryRead and ReadOrThrow choose a parser by the type of out. A new number
// type needs its own Read here.
ParseResult Read(std::string_view text, const Culture& c, double& out) { return ParseFloating(text, c, out); }
ParseResult Read(std::string_view text, const Culture& c, float& out) { return ParseFloating(text, c, out); }
ParseResult Read(std::string_view text, const Culture& c, std::int32_t& out) { return ParseIntegral(text, c, out); }
ParseResult Read(std::string_view text, const Culture& c, std::int64_t& out) { return ParseIntegral(text, c, out); }

template <class T>
bool TryRead(std::string_view text, const Culture& c, T& out) noexcept {
    T value{};
    bool ok = false;
    try {
        // Building the digit string can throw, and an exception leaving this noexcept function
        // would end the program.
        ok = Read(text, c, value) == ParseResult::Ok;
    } catch (...) {  // allocation failure only
    }
    // out is written in every case: a failed parse sets it to zero instead of keeping the caller's
    // old value.
    out = ok ? value : T{};
    return ok;
}

template <class T>
T ReadOrThrow(std::string_view text, const Culture& c, const char* typeName) {
    // Overflow and Format become different exception types. typeName carries its own article, as
    // in "an Int32", because it is placed directly into the message.
    T value{};
    switch (Read(text, c, value)) {
        case ParseResult::Ok:
            return value;
        case ParseResult::Overflow:
            throw OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
        case ParseResult::Format:
            break;
    }
    throw FormatException("Input string was not in a correct format.");
}

}  // namespace

// Malformed and out-of-range text both return false here; ParseDouble tells them apart by the
// exception it throws.
bool TryParseDouble(std::string_view text, const Culture& culture, double& out) noexcept {
    return TryRead(text, culture, out);
}
bool TryParseFloat(std::string_view text, const Culture& culture, float& out) noexcept {
    return TryRead(text, culture, out);
}
bool TryParseInt32(std::string_view text, const Culture& culture, std::int32_t& out) noexcept {
    return TryRead(text, culture, out);
}
bool TryParseInt64(std::string_view text, const Culture& culture, std::int64_t& out) noexcept {
    return TryRead(text, culture, out);
}

double ParseDouble(std::string_view text, const Culture& culture) { return ReadOrThrow<double>(text, culture, "a Double"); }
float ParseFloat(std::string_view text, const Culture& culture) { return ReadOrThrow<float>(text, culture, "a Single"); }
std::int32_t ParseInt32(std::string_view text, const Culture& culture) {
    return ReadOrThrow<std::int32_t>(text, culture, "an Int32");
}
std::int64_t ParseInt64(std::string_view text, const Culture& culture) {
    return ReadOrThrow<std::int64_t>(text, culture, "an Int64");
}

}  // namespace Platform
