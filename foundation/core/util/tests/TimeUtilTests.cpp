#include "foundation/core/util/TimeUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TimeUtil::DateTime At(year_month_day date, milliseconds timeOfDay) { return sys_days{date} + timeOfDay; }

class TimeUtilTest : public ::testing::Test {
protected:
    void TearDown() override { TimeUtil::TimeWalker::TimeEngineDelta = false; }

    Platform::ManualClock clock_;
    Platform::ScopedClock scope_{clock_};
};

TEST_F(TimeUtilTest, ToUnixFloorsWhileNowTruncates) {
    EXPECT_EQ(TimeUtil::ToUnix(At(1970y / 1 / 1, 999ms)), 0);
    EXPECT_EQ(TimeUtil::ToUnix(At(1969y / 12 / 31, 23h + 59min + 59s + 500ms)), -1);
    EXPECT_EQ(TimeUtil::ToUnixInMs(TimeUtil::UnixEpoch - 1500us), -2);

    clock_.SetUtcNow(TimeUtil::UnixEpoch - 500ms);
    EXPECT_EQ(TimeUtil::UnixNowSeconds(), 0);
    EXPECT_EQ(TimeUtil::UnixNowMilliseconds(), -500);
    clock_.SetUtcNow(TimeUtil::UnixEpoch + 2h + 59min);
    EXPECT_EQ(TimeUtil::UnixNowHours(), 2);
    EXPECT_EQ(TimeUtil::UnixNowMinutes(), 179);
}

TEST_F(TimeUtilTest, UnixStampsToDateTimes) {
    EXPECT_EQ(TimeUtil::DateTimeFromUnixTimeStampMillis(-1500), TimeUtil::UnixEpoch - 1500ms);
    EXPECT_EQ(TimeUtil::DateTimeFromUnixTimeStampSeconds(1700000000), TimeUtil::UnixEpoch + 1700000000s);
    EXPECT_EQ(TimeUtil::ToUnixInMs(TimeUtil::DateTimeFromUnixTimeStampMillis(1700000000123)), 1700000000123);
    EXPECT_THROW(TimeUtil::DateTimeFromUnixTimeStampSeconds(std::numeric_limits<std::int64_t>::max()),
                 Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(TimeUtil::DateTimeFromUnixTimeStampMillis(std::numeric_limits<std::int64_t>::min()),
                 Platform::ArgumentOutOfRangeException);
}

TEST_F(TimeUtilTest, SpansAndTexts) {
    EXPECT_EQ(TimeUtil::DaysHoursMinutesToUnixTime(30, 0, 0), 2592000000);
    EXPECT_EQ(TimeUtil::DaysHoursMinutesToUnixTime(1, 2, 3), (86400 + 7200 + 180) * 1000LL);
    EXPECT_EQ(TimeUtil::MillisecondsToSeconds(-1500), -1);
    EXPECT_EQ(TimeUtil::MillisecondsToSeconds(1999), 1);
    EXPECT_EQ(TimeUtil::ToLongTimeWithMs(At(2024y / 3 / 9, 13h + 5min + 9s + 42ms)), "13:05:09.042");
    EXPECT_EQ(TimeUtil::ToLongTimeWithMs(At(2024y / 3 / 9, 1h + 2min + 3s + 4ms)), "01:02:03.004");
    EXPECT_EQ(TimeUtil::ToLongTimeWithMs(At(1969y / 12 / 31, 23h + 59min + 59s + 500ms)), "23:59:59.500");
}

TEST_F(TimeUtilTest, SecondsToWaitKeepsFractionsAtTodaysUnixTimes) {
    clock_.SetUtcNow(TimeUtil::UnixEpoch + 1700000000s + 250ms);
    EXPECT_EQ(TimeUtil::GetSecondsToWait(std::int64_t{1700000010}), 9.75f);
    EXPECT_EQ(TimeUtil::GetSecondsToWait(std::int64_t{1700000000}), -0.25f);
    EXPECT_EQ(TimeUtil::GetSecondsToWait(TimeUtil::UnixEpoch + 1700000000s), -0.25f);
    EXPECT_EQ(TimeUtil::GetSecondsToWait(TimeUtil::UnixEpoch + 1700000060s + 750ms), 60.5f);
}

TEST_F(TimeUtilTest, WalkerMeasuresTheWallClockBetweenCalls) {
    clock_.SetUtcNow(TimeUtil::UnixEpoch + 5000ms);
    TimeUtil::TimeWalker fresh;
    EXPECT_EQ(fresh.GetNewElapsed(), 5000);  // never set to now: the full Unix time

    TimeUtil::TimeWalker walker;
    walker.SetToNow();
    clock_.Advance(250ms);
    EXPECT_EQ(walker.GetNewElapsed(), 250);
    EXPECT_EQ(walker.GetNewElapsed(), 0);
    EXPECT_EQ(walker.LastTime, 5250);

    TimeUtil::TimeWalker::TimeEngineDelta = true;
    clock_.Advance(1000ms);
    EXPECT_EQ(walker.GetNewElapsed(), static_cast<std::int64_t>(Platform::Time::deltaTime() * 1000.0f));
    EXPECT_EQ(walker.LastTime, 5250);
}

}  // namespace
}  // namespace Kestrel
