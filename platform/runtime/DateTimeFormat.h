#pragma once
// Custom date-time and time-span patterns, as format items show them (Format.h shows a
// std::chrono::system_clock::time_point or a local_time of its duration as a date-time, a
// std::chrono::system_clock::duration as a time span):
//
//   Format(Culture::Invariant(), "{0:dd/MM/yyyy HH:mm}", utc)   // "05/03/2024 14:07"
//   Format(Culture::Invariant(), "{0:dd\\.hh\\:mm\\:ss}", span)   // "02.02:01:09"
//
// Date-times: d dd M MM yy yyyy H HH h hh m mm s ss f..fffffff, "/" and ":" (the invariant
// separators), "\x" and quoted literals; other characters stand for themselves, except the
// specifiers not supported here (t z K g F), which are FormatExceptions. No pattern gives
// "MM/dd/yyyy HH:mm:ss". Time spans (shown without their sign): d..dddddddd h hh m mm s ss
// f..fffffff, "\x" and quoted literals; any other character is a FormatException. No pattern
// gives "[-][d.]hh:mm:ss[.fffffff]". Names of days and months, and longer runs than those above,
// are FormatExceptions.

#include <chrono>
#include <string>
#include <string_view>

namespace Platform {

std::string FormatDateTime(std::chrono::system_clock::time_point value, std::string_view format);
std::string FormatTimeSpan(std::chrono::system_clock::duration value, std::string_view format);

}  // namespace Platform
