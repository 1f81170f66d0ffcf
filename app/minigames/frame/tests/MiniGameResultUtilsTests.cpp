// The row a run's errors earn.
#include <gtest/gtest.h>

#include <vector>

#include "app/minigames/frame/MiniGameResultUtils.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace Parlorama {
namespace {

using Status = MiniGameResultStatus;

// With the thresholds 0, 2 and 4, three errors reach 2 but not 4 and give row 1; nine errors give
// row 2.
TEST(MiniGameResults, ARunGetsTheLastRowWhoseThresholdItReachesAndRowZeroBelowRowOne) {
    const std::vector<MiniGameResult> three{{0, Status::Excellent, 30}, {2, Status::Good, 20}, {4, Status::NotBad, 10}};
    const std::vector<MiniGameResult> two{{1, Status::Excellent, 30}, {3, Status::Good, 20}};
    const struct {
        const std::vector<MiniGameResult>* table;
        int errors;
        std::size_t row;
    } cases[] = {
        {&three, 0, 0}, {&three, 1, 0}, {&three, 2, 1}, {&three, 3, 1}, {&three, 4, 2}, {&three, 9, 2},
        {&two, 0, 0},  // below row 0's own threshold
        {&two, 7, 1},
    };
    // Compares addresses, so the result must be a reference into the caller's table and not a
    // copy. It is therefore valid only as long as that table.
    for (const auto& c : cases)
        EXPECT_EQ(&MiniGameResultUtils::GetResultByMistakeCount(*c.table, c.errors), &(*c.table)[c.row]) << c.errors;

    // A single row is the answer for any count, even for 0 errors below its threshold of 5.
    const std::vector<MiniGameResult> one{{5, Status::NotBad, 1}};
    for (int errors : {0, 5, 100}) EXPECT_EQ(&MiniGameResultUtils::GetResultByMistakeCount(one, errors), &one[0]);
}

TEST(MiniGameResults, AnEmptyTableLogsAndGivesTheFallbackRow) {
    Platform::Engine::Reset();
    Platform::RecordingLogSink log;
    // The empty table is a temporary that is gone after this statement, yet the row is read below,
    // so the fallback must live outside the table.
    const MiniGameResult& row = MiniGameResultUtils::GetResultByMistakeCount({}, 3);
    EXPECT_EQ(row.MinMistakesAmount, 0);
    EXPECT_EQ(row.Status, Status::Good);
    EXPECT_EQ(row.Experience, 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, Platform::LogType::Error);
}

}  // namespace
}  // namespace Parlorama
