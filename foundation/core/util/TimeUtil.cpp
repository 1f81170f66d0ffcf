/*
 * Converts between Unix counts and time points and measures waits and elapsed time against the
 * engine's clock. The Unix readings of the current time go through one helper that subtracts the
 * epoch, and the walker builds on the millisecond reading. Conversions from Unix time share one
 * range-checked template, while those to Unix time round down.
 */
#include "foundation/core/util/TimeUtil.h"

#include <cstdio>

#include "platform/engine/Time.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {

namespace {

using Clock = std::chrono::system_clock;

Clock::duration SinceEpoch() { return Platform::Clock::UtcNow() - TimeUtil::UnixEpoch; }

// UnixEpoch plus count units, checked against the time point's range.
template <class Unit>
TimeUtil::DateTime FromUnix(std::int64_t count) {
    // The largest whole count of Unit that the clock's ticks can hold. With nanosecond ticks it is
    // 9223372036 seconds. The test has to come before the conversion to ticks, whose
    // multiplication would otherwise overflow.
    constexpr std::int64_t limit = std::chrono::duration_cast<Unit>(Clock::duration::max()).count();
    if (count > limit || count < -limit)
        throw Platform::ArgumentOutOfRangeException("The Unix time is outside the range of a date-time.");
    return TimeUtil::UnixEpoch + std::chrono::duration_cast<Clock::duration>(Unit(count));
}

}  // namespace

std::int64_t TimeUtil::UnixNowSeconds() { return std::chrono::duration_cast<std::chrono::seconds>(SinceEpoch()).count(); }

std::int64_t TimeUtil::UnixNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SinceEpoch()).count();
}

std::int64_t TimeUtil::UnixNowMinutes() { return std::chrono::duration_cast<std::chrono::minutes>(SinceEpoch()).count(); }

std::int64_t TimeUtil::UnixNowHours() { return std::chrono::duration_cast<std::chrono::hours>(SinceEpoch()).count(); }

TimeUtil::DateTime TimeUtil::DateTimeFromUnixTimeStampMillis(std::int64_t millis) { return FromUnix<std::chrono::milliseconds>(millis); }

TimeUtil::DateTime TimeUtil::DateTimeFromUnixTimeStampSeconds(std::int64_t seconds) { return FromUnix<std::chrono::seconds>(seconds); }

// Floor and truncation differ before the epoch: half a second earlier gives -1 here, where a
// duration_cast would give 0.
std::int64_t TimeUtil::ToUnix(DateTime dt) { return std::chrono::floor<std::chrono::seconds>(dt - UnixEpoch).count(); }

std::int64_t TimeUtil::ToUnixInMs(DateTime dt) { return std::chrono::floor<std::chrono::milliseconds>(dt - UnixEpoch).count(); }

float TimeUtil::GetSecondsToWait(std::int64_t targetTime) {
    // Whole seconds and the fraction apart, in double: subtracting two Unix times in single
    // precision is off by up to two minutes at today's dates.
    const auto since = SinceEpoch();
    const auto whole = std::chrono::floor<std::chrono::seconds>(since);
    const double fraction = std::chrono::duration<double>(since - whole).count();
    // For a target of 1000 at 997.25, whole is 997 and fraction 0.25, which gives 2.75. Narrowing
    // to float comes last, when the value is already a difference.
    return static_cast<float>(static_cast<double>(targetTime) - static_cast<double>(whole.count()) - fraction);
}

float TimeUtil::GetSecondsToWait(DateTime utcTime) {
    return static_cast<float>(std::chrono::duration<double>(utcTime - Platform::Clock::UtcNow()).count());
}

std::string TimeUtil::ToLongTimeWithMs(DateTime time) {
    // Flooring to the day keeps the result non-negative for dates before 1970 too. Flooring to
    // milliseconds never rounds up, so the last instant of a day reads 23:59:59.999 and not
    // 24:00:00.000.
    const auto sinceMidnight = std::chrono::floor<std::chrono::milliseconds>(time - std::chrono::floor<std::chrono::days>(time));
    const std::chrono::hh_mm_ss<std::chrono::milliseconds> t(sinceMidnight);
    char text[48];  // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(t.hours().count()),
                  static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()),
                  static_cast<int>(t.subseconds().count()));
    return text;
}

void TimeUtil::TimeWalker::SetToNow() { LastTime = UnixNowMilliseconds(); }

std::int64_t TimeUtil::TimeWalker::GetNewElapsed() {
    // LastTime is left alone in this mode, so the first wall-clock call after the flag is cleared
    // covers the whole time since the last wall-clock reading.
    if (TimeEngineDelta) return Platform::SaturatingCast<std::int64_t>(Platform::Time::deltaTime() * 1000.0f);
    const std::int64_t now = UnixNowMilliseconds();
    // Negative when the clock was set back since the last reading. Storing the same now that was
    // subtracted makes successive intervals join without a gap.
    const std::int64_t elapsed = Platform::WrapSub(now, LastTime);
    LastTime = now;
    return elapsed;
}

}  // namespace Kestrel
