/*
 * Runs a switcher task on the main host and checks its three outcomes: it swaps one task for
 * another when its condition holds, ends cancelled when the task to stop is already over, or
 * refuses to start without a condition. The fixture wires up the tasks, and the tests steer them
 * with switchNow and the number of frames.
 */
#include "foundation/core/tasks/TaskSwitcherTask.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "platform/engine/Engine.h"

namespace Vask::Testing {

using Platform::Any;
using Platform::Engine;

class TaskSwitcherTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        running = &TaskHelper::Execute(Task::New<WaitTask>(true).WithDuration<WaitTask>(0.3f));
        next = &Task::New<WaitTask>(true).WithDuration<WaitTask>(1.0f);
        // Stores the cancelled flag of each end, so the vector shows both how often and in which
        // way the task ended.
        running->AddEnd([this](ITask&, const Any&, bool isCancelled) { runningEnds.push_back(isCancelled); });
        switcher = &Task::New<TaskSwitcherTask>(true);
        switcher->Condition = [this](TaskSwitcherTask&) { return switchNow; };
        switcher->TaskToStop = TaskRef(*running);
        switcher->TaskToSTart = TaskRef(*next);
        switcher->AddEnd([this](ITask&, const Any&, bool isCancelled) { switcherEnds.push_back(isCancelled); });
    }
    void TearDown() override { Engine::Reset(); }

    bool Listed(ITask& task) const {
        // Compares addresses and ignores the state, so an ended task counts as listed until the
        // host drops it.
        return TaskHost::Main().FindTask([&](ITask& t) { return &t == &task; }) != nullptr;
    }

    WaitTask* running = nullptr;
    WaitTask* next = nullptr;
    TaskSwitcherTask* switcher = nullptr;
    bool switchNow = false;
    std::vector<bool> runningEnds;
    std::vector<bool> switcherEnds;
};

TEST_F(TaskSwitcherTaskTest, StopsOneTaskAndStartsTheOtherOnTheMainHost) {
    TaskHelper::Execute(*switcher);
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(switcherEnds.empty());
    switchNow = true;
    Engine::RunFrame(0.1f);
    // After two frames of 0.1 s the 0.3 s wait cannot have run out, so its end is the switcher's
    // doing and reads as cancelled, while the switcher itself ends normally.
    EXPECT_EQ(runningEnds, std::vector<bool>{true});
    EXPECT_EQ(switcherEnds, std::vector<bool>{false});
    EXPECT_EQ(next->State(), TaskState::Active);
    EXPECT_TRUE(Listed(*next));
}

TEST_F(TaskSwitcherTaskTest, EndsCancelledWhenTheTaskToStopEndedFirst) {
    TaskHelper::Execute(*switcher);
    // Five frames make 0.5 s, past the 0.3 s wait. It finishes by itself with switchNow still
    // false, so the switcher has nothing left to stop and must not start next.
    Engine::RunFrames(5, 0.1f);
    EXPECT_EQ(runningEnds, std::vector<bool>{false});
    EXPECT_EQ(switcherEnds, std::vector<bool>{true});
    EXPECT_EQ(next->State(), TaskState::None);
    EXPECT_FALSE(Listed(*next));
}

TEST_F(TaskSwitcherTaskTest, RefusesToStartWithoutACondition) {
    switcher->Condition = nullptr;
    EXPECT_THROW(switcher->OnStart(), Platform::InvalidOperationException);
}

}  // namespace Vask::Testing
