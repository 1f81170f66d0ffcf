/*
 * Checks the queue that brings work from other threads to the frame loop. Tests post closures, run
 * frames and compare the journal: queued work runs in posting order at the start of the next
 * frame, and a reset discards what is still waiting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using Testing::Journal;
using Strings = std::vector<std::string>;

class MainThreadTest : public Testing::EngineTest {};

TEST_F(MainThreadTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadAtTheNextFrameStart) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        // The name is captured by value because the loop variable is gone when the work runs; the
        // rest may be references since the frame runs within this test.
        for (const char* name : {"a", "b"})
            MainThread::Post([&, name] {
                ranOn.push_back(std::this_thread::get_id());
                Journal().push_back(name);
            });
    });
    // Joining first makes the pending count certain and shows that posting alone runs nothing.
    worker.join();
    EXPECT_EQ(MainThread::Pending(), 2u);
    EXPECT_TRUE(Journal().empty());

    // Posted work is expected ahead of the hooks of this phase.
    ScopedFrameHook hook(FramePhase::FrameStart, [] { Journal().push_back("frameStart"); });
    Engine::RunFrame(0.1f);
    EXPECT_EQ(Journal(), (Strings{"a", "b", "frameStart"}));
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>{main, main}));
    EXPECT_EQ(MainThread::Pending(), 0u);
}

TEST_F(MainThreadTest, WorkPostedByWorkWaitsAFrameAndAThrowingOneIsLogged) {
    RecordingLogSink log;
    MainThread::Post([] { throw std::runtime_error("kit answer failed"); });
    // This must still run although the work before it throws. What it posts waits for the next
    // frame, so work that posts itself again cannot keep one frame from ending.
    MainThread::Post([] {
        Journal().push_back("first");
        MainThread::Post([] { Journal().push_back("second"); });
    });
    Engine::RunFrame(0.1f);
    EXPECT_EQ(Journal(), (Strings{"first"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "kit answer failed"));
    Engine::RunFrame(0.1f);
    EXPECT_EQ(Journal(), (Strings{"first", "second"}));
}

TEST_F(MainThreadTest, ResetDropsWorkNotRunYet) {
    MainThread::Post([] { Journal().push_back("stale"); });
    Engine::Reset();
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace Platform
