/*
 * Checks ParseHttpDate against the three date forms HTTP allows and against near misses that must
 * give nullopt. The current time is passed in, so the results do not depend on the day the tests
 * run.
 */
#include "platform/net/HttpDate.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Platform {
namespace {

using namespace std::chrono;

// Adds the time of day to a calendar day counted in UTC, so the machine's time zone plays no part.
system_clock::time_point At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days(year_month_day{year(y), month(mo), day(d)}) + hours(h) + minutes(mi) + seconds(s);
}

TEST(HttpDate, ReadsTheThreeFormsAsUtc) {
    const auto now = At(2023, 11, 14, 22, 13, 10);
    const auto expected = At(2023, 11, 14, 22, 13, 20);
    EXPECT_EQ(ParseHttpDate("Tue, 14 Nov 2023 22:13:20 GMT", now), expected);
    EXPECT_EQ(ParseHttpDate("Tuesday, 14-Nov-23 22:13:20 GMT", now), expected);
    EXPECT_EQ(ParseHttpDate("Tue Nov 14 22:13:20 2023", now), expected);
    EXPECT_EQ(ParseHttpDate("Sun Nov  6 08:49:37 1994", now), At(1994, 11, 6, 8, 49, 37));
    // A two-digit year lands at most 50 years ahead of now.
    EXPECT_EQ(ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT", now), At(1994, 11, 6, 8, 49, 37));
    // From 2023, 70 becomes 2070, 47 years ahead. For 94 above, 2094 would be 71 years ahead, so
    // it becomes 1994.
    EXPECT_EQ(ParseHttpDate("Friday, 01-Jan-70 00:00:00 GMT", now), At(2070, 1, 1, 0, 0, 0));
}

TEST(HttpDate, RefusesOtherTextsAndImpossibleDates) {
    const auto now = At(2023, 11, 14, 22, 13, 10);
    // Among the faults are a missing or different zone, a lower-case weekday, 31 February, hour
    // 24, a one-digit day and a trailing space.
    for (const char* text : {"", "Tue, 14 Nov 2023 22:13:20", "Tue, 14 Nov 2023 22:13:20 UTC", "tue, 14 Nov 2023 22:13:20 GMT",
                             "Tue, 31 Feb 2023 22:13:20 GMT", "Tue, 14 Nov 2023 24:00:00 GMT", "Tue, 4 Nov 2023 22:13:20 GMT",
                             "Tue, 14 Nov 2023 22:13:20 GMT ", "2023-11-14T22:13:20Z", "Tue Nov 14 22:13:20 23"})
        EXPECT_EQ(ParseHttpDate(text, now), std::nullopt) << text;
}

}  // namespace
}  // namespace Platform
