/*
 * Formats time points and durations by walking a pattern from left to right. At each position a
 * quoted or escaped literal is tried first; otherwise the run of equal letters is measured, and
 * its length picks the width of the field. Both formatters split their value into fields
 * beforehand and share one helper for minutes, seconds and fraction. Unsupported letters or run
 * lengths throw FormatException, and no state is kept between calls.
 */
#include "platform/runtime/DateTimeFormat.h"

#include <cstdint>

#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerSecond = 10000000;  // the fraction's 7 digits

[[noreturn]] void BadPattern(std::string_view format) {
    throw FormatException("The date or time pattern \"" + std::string(format) + "\" is not supported.");
}

// Pads with leading zeros up to digits but never cuts: 7 with 2 digits gives "07", 123 with 2
// gives "123".
void AppendPadded(std::string& out, std::int64_t value, int digits) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) out.append(static_cast<std::size_t>(digits) - text.size(), '0');
    out += text;
}

// The first count digits of the 7-digit fraction.
void AppendFraction(std::string& out, std::int64_t ticks, int count) {
    // Cuts rather than rounds. For 1234567 ticks and count 3, scale drops to 10000 and the result
    // is "123"; 50000 ticks give 5, padded to "005".
    std::int64_t scale = kTicksPerSecond;
    for (int i = 0; i < count; ++i) scale /= 10;
    AppendPadded(out, ticks / scale, count);
}

// Reads a literal ("\x", '...' or "...") at format[i]; false when none starts there.
bool ReadLiteral(std::string_view format, std::size_t& i, std::string& out) {
    // On success i is moved past the whole literal, so callers must not advance it again. A
    // trailing backslash or an unclosed quote throws.
    const char ch = format[i];
    if (ch == '\\') {
        if (i + 1 >= format.size()) BadPattern(format);
        out += format[i + 1];
        i += 2;
        return true;
    }
    if (ch == '\'' || ch == '"') {
        const std::size_t end = format.find(ch, i + 1);
        if (end == std::string_view::npos) BadPattern(format);
        // Text between quotes is copied as it stands; a backslash in it has no special meaning.
        out.append(format.substr(i + 1, end - i - 1));
        i = end + 1;
        return true;
    }
    return false;
}

// Needs i < format.size(), since the character at i is counted without a check.
std::size_t RunLength(std::string_view format, std::size_t i) {
    std::size_t n = 1;
    while (i + n < format.size() && format[i + n] == format[i]) ++n;
    return n;
}

// The minutes, seconds and fraction, alike in both kinds of pattern: false for other letters.
bool AppendClockPart(std::string& out, std::string_view format, char ch, std::size_t n, std::int64_t minutes,
                     std::int64_t seconds, std::int64_t ticks) {
    // The limit for letters other than 'f' is harmless here, as the next line turns away all but
    // m, s and f before n is tested.
    const std::size_t most = ch == 'f' ? 7 : 2;
    if (ch != 'm' && ch != 's' && ch != 'f') return false;
    if (n > most) BadPattern(format);
    const int digits = static_cast<int>(n);
    if (ch == 'f') AppendFraction(out, ticks, digits);
    else AppendPadded(out, ch == 'm' ? minutes : seconds, digits);
    return true;
}

}  // namespace

std::string FormatDateTime(system_clock::time_point value, std::string_view format) {
    if (format.empty()) format = "MM/dd/yyyy HH:mm:ss";
    // floor rounds toward the earlier day, so times before 1970 still get a non-negative time of
    // day: one second before the epoch is 23:59:59 on 1969-12-31.
    const auto day = floor<days>(value);
    const year_month_day date(day);
    const auto sinceMidnight = value - day;
    const hh_mm_ss<system_clock::duration> time(sinceMidnight);
    const std::int64_t ticks = duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(time.subseconds()).count();
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        if (ReadLiteral(format, i, out)) continue;
        const char ch = format[i];
        const std::size_t n = RunLength(format, i);
        const int digits = static_cast<int>(n);
        switch (ch) {
            case 'd':
                if (n > 2) BadPattern(format);
                AppendPadded(out, static_cast<unsigned>(date.day()), digits);
                break;
            case 'M':
                if (n > 2) BadPattern(format);
                AppendPadded(out, static_cast<unsigned>(date.month()), digits);
                break;
            case 'y':
                if (n == 2) AppendPadded(out, static_cast<int>(date.year()) % 100, 2);
                else if (n == 4) AppendPadded(out, static_cast<int>(date.year()), 4);
                else BadPattern(format);
                break;
            case 'H':
            case 'h': {
                if (n > 2) BadPattern(format);
                const std::int64_t hours = time.hours().count();
                // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                AppendPadded(out, ch == 'H' ? hours : (hours % 12 == 0 ? 12 : hours % 12), digits);
                break;
            }
            case 't':
            case 'z':
            case 'K':
            case 'g':
            case 'F':
                // BadPattern never returns, so control can't fall through into default.
                BadPattern(format);
            default:
                // Other characters, such as '/', ':' or spaces, are copied for the full length of
                // their run without quoting.
                if (!AppendClockPart(out, format, ch, n, time.minutes().count(), time.seconds().count(), ticks))
                    out.append(n, ch);
                break;
        }
        i += n;
    }
    return out;
}

std::string FormatTimeSpan(system_clock::duration value, std::string_view format) {
    const bool negative = value < system_clock::duration::zero();
    // The fields are split from the magnitude so that no remainder is negative. The sign is
    // written only by the default form below; custom patterns show the magnitude alone.
    const auto magnitude = negative ? -value : value;
    const std::int64_t totalTicks = duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(magnitude).count();
    const std::int64_t ticks = totalTicks % kTicksPerSecond;
    const std::int64_t totalSeconds = totalTicks / kTicksPerSecond;
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second, which the default form writes
    // as "1.01:01:01".
    const std::int64_t dayCount = totalSeconds / 86400;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t seconds = totalSeconds % 60;
    std::string out;
    if (format.empty()) {
        if (negative) out += '-';
        if (dayCount != 0) {
            out += std::to_string(dayCount);
            out += '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        // The fraction appears only when non-zero, and then with all 7 digits: half a second ends
        // in ".5000000".
        if (ticks != 0) {
            out += '.';
            AppendPadded(out, ticks, 7);
        }
        return out;
    }
    for (std::size_t i = 0; i < format.size();) {
        if (ReadLiteral(format, i, out)) continue;
        const std::size_t n = RunLength(format, i);
        const int digits = static_cast<int>(n);
        switch (format[i]) {
            case 'd':
                if (n > 8) BadPattern(format);
                AppendPadded(out, dayCount, digits);
                break;
            case 'h':
                if (n > 2) BadPattern(format);
                AppendPadded(out, hours, digits);
                break;
            default:
                // Stricter than the date patterns: separators must be quoted or escaped, so
                // "hh':'mm" works while "hh:mm" throws.
                if (!AppendClockPart(out, format, format[i], n, minutes, seconds, ticks)) BadPattern(format);
        }
        i += n;
    }
    return out;
}

}  // namespace Platform
