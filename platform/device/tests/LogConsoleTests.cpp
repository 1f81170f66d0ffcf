/*
 * Checks the console's visibility, its bounded line buffer and its log subscription across both
 * kinds of reset. Engine::Reset hides the console and drops lines and subscription, while
 * LogConsole::Reset is expected to empty the lines and go on listening.
 */
#include "platform/device/LogConsole.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

class LogConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(LogConsoleTest, ShowsAndHides) {
    EXPECT_FALSE(LogConsole::IsShown());
    LogConsole::Show();
    EXPECT_TRUE(LogConsole::IsShown());
    LogConsole::Hide();
    EXPECT_FALSE(LogConsole::IsShown());
    LogConsole::Show();
    Engine::Reset();
    EXPECT_FALSE(LogConsole::IsShown());
}

TEST_F(LogConsoleTest, KeepsTheLastLinesWithTheirType) {
    RecordingLogSink quiet;
    LogConsole::Attach();
    Debug::LogWarning("first");
    // With the warning before and the error after, Capacity + 2 lines are logged, so exactly two
    // fall off the front.
    for (std::size_t i = 0; i < LogConsole::Capacity; ++i) Debug::Log("line " + std::to_string(i));
    Debug::LogError("last");

    const auto& lines = LogConsole::Lines();
    ASSERT_EQ(lines.size(), LogConsole::Capacity);
    EXPECT_EQ(lines.front(), (LogConsoleLine{LogType::Log, "line 1"}));  // "first" and "line 0" dropped
    EXPECT_EQ(lines.back(), (LogConsoleLine{LogType::Error, "last"}));
}

TEST_F(LogConsoleTest, ListensAgainAfterAResetWithoutDoubling) {
    LogConsole::Attach();
    Engine::Reset();  // drops the log subscription and the lines
    RecordingLogSink quiet;
    // The frame gives the console its chance to subscribe again. A second subscription would
    // record the next line twice and make the size 2.
    Engine::RunFrame(0.02f);
    Debug::Log("after the engine reset");
    EXPECT_EQ(LogConsole::Lines().size(), 1u);

    LogConsole::Reset();  // the console's own reset keeps the subscription alive
    Debug::Log("after its own reset");
    // A size of 1 shows both halves: the older line was cleared, and the new one still arrived.
    EXPECT_EQ(LogConsole::Lines().size(), 1u);
    EXPECT_EQ(LogConsole::Lines().back().message, "after its own reset");
}

}  // namespace
}  // namespace Platform
