#pragma once
// Date-times and Unix time (seconds or milliseconds since 1970-01-01 00:00:00 UTC), the current
// Unix time from the engine's injectable clock, waits until a target time and the elapsed-time
// walker.
//
// A date-time is the engine clock's time point (UTC, no kind). Conversions to a date-time
// outside the time point's range (about the years 1678 to 2261) throw
// ArgumentOutOfRangeException.

#include <chrono>
#include <cstdint>
#include <string>

namespace Kestrel {

struct TimeUtil {
    TimeUtil() = delete;

    using DateTime = std::chrono::system_clock::time_point;

    static constexpr DateTime UnixEpoch{};
    // The smallest date-time; it stands for the minimum date (year 1), which the type cannot hold.
    static constexpr DateTime MinDate = DateTime::min();
    static constexpr std::int32_t DaysToSeconds = 86400;
    static constexpr std::int32_t HoursToMilliseconds = 3600000;
    static constexpr std::int32_t HoursToSeconds = 3600;
    static constexpr std::int32_t HoursToMinutes = 60;
    static constexpr std::int32_t MinutesToSeconds = 60;
    static constexpr std::int32_t MinutesToMilliSeconds = 60000;
    static constexpr std::int32_t SecondsToMilliseconds = 1000;

    // Rounds toward zero.
    static constexpr std::int64_t MillisecondsToSeconds(std::int64_t milliseconds) noexcept { return milliseconds / 1000; }

    // Whole units from UnixEpoch to now, truncated toward zero.
    static std::int64_t UnixNowSeconds();
    static std::int64_t UnixNowMilliseconds();
    static std::int64_t UnixNowMinutes();
    static std::int64_t UnixNowHours();

    static DateTime DateTimeFromUnixTimeStampMillis(std::int64_t millis);
    static DateTime DateTimeFromUnixTimeStampSeconds(std::int64_t seconds);
    // Floor of the seconds (milliseconds) from UnixEpoch to dt.
    static std::int64_t ToUnix(DateTime dt);
    static std::int64_t ToUnixInMs(DateTime dt);

    // Seconds from now until the Unix time targetTime; negative once past.
    static float GetSecondsToWait(std::int64_t targetTime);
    static float GetSecondsToWait(DateTime utcTime);

    // (days * 86400 + hours * 3600 + minutes * 60) * 1000, in 64 bits.
    static constexpr std::int64_t DaysHoursMinutesToUnixTime(std::int32_t days, std::int32_t hours, std::int32_t minutes) noexcept {
        return (std::int64_t{days} * DaysToSeconds + std::int64_t{hours} * HoursToSeconds +
                std::int64_t{minutes} * MinutesToSeconds) * SecondsToMilliseconds;
    }

    // The time of day as "HH:mm:ss.fff".
    static std::string ToLongTimeWithMs(DateTime time);

    // Measures elapsed milliseconds between calls.
    struct TimeWalker {
        // One flag for the whole process: when set, every walker reports the engine's frame
        // delta time instead of the wall clock.
        static inline bool TimeEngineDelta = false;

        // Unix milliseconds of the last wall-clock reading.
        std::int64_t LastTime = 0;

        void SetToNow();
        // A walker never set to now returns the full Unix time on its first call.
        std::int64_t GetNewElapsed();
    };
};

}  // namespace Kestrel
