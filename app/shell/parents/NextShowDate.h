#pragma once
// When a parents' prompt (the survey, the rate-us request) may come again: now (UTC) plus a number
// of days; a negative number means never, and so does a day count that would pass the largest
// date the clock holds (it is stored as that largest date instead of wrapping round).

#include <chrono>
#include <cstdint>

#include "platform/engine/Time.h"

namespace Parlorama {

inline std::chrono::system_clock::time_point NextShowDate(std::int32_t days) {
    using Clock = std::chrono::system_clock;
    constexpr Clock::time_point largest = Clock::time_point::max();
    if (days < 0) return largest;
    const Clock::time_point now = Platform::Clock::UtcNow();
    // Compared in whole days first, so the product cannot overflow the clock's ticks.
    const auto daysLeft = std::chrono::duration_cast<std::chrono::days>(largest - now).count();
    if (days >= daysLeft) return largest;
    return now + std::chrono::days(days);
}

}  // namespace Parlorama
