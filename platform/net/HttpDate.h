#pragma once
// Dates of HTTP headers ("date", "last-modified"): the fixed form "Sun, 06 Nov 1994 08:49:37 GMT"
// and the two obsolete ones still accepted from servers, "Sunday, 06-Nov-94 08:49:37 GMT" and
// the C library's "Sun Nov  6 08:49:37 1994". All three are UTC.

#include <chrono>
#include <optional>
#include <string_view>

namespace Platform {

// Nothing for a text in none of the three forms or naming no real date and time. A two-digit
// year is the one of that century ending nearest to `now` without lying more than 50 years
// ahead of it.
std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text,
                                                                   std::chrono::system_clock::time_point now);

}  // namespace Platform
