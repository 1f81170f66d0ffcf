#include "foundation/core/tasks/ConditionalTaskCancellerTask.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "platform/engine/Engine.h"

namespace Vask::Testing {

using Platform::Any;
using Platform::Engine;

class ConditionalTaskCancellerTaskTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    ITask::EndHandler Record(std::vector<bool>& into) {
        return [&into](ITask&, const Any&, bool isCancelled) { into.push_back(isCancelled); };
    }

    std::vector<bool> watchedEnds;
    std::vector<bool> cancellerEnds;
};

TEST_F(ConditionalTaskCancellerTaskTest, CancelsTheWatchedTaskOnceTheConditionHolds) {
    WaitTask& watched = TaskHelper::Execute(Task::New<WaitTask>(true).WithDuration<WaitTask>(10.0f));
    watched.AddEnd(Record(watchedEnds));
    bool stopNow = false;
    const Any context(5);
    Any seen;
    WaitTask& returned = ConditionalTaskCancellerTask::CancelIf(
        watched,
        [&](ConditionalTaskCancellerTask&, const Any& ctx) {
            seen = ctx;
            return stopNow;
        },
        context, nullptr, Any(), Record(cancellerEnds));
    EXPECT_EQ(&returned, &watched);

    Engine::RunFrames(3, 0.1f);
    EXPECT_TRUE(Kestrel::Engine::ObjectBox::IsSame(seen, context));
    EXPECT_TRUE(watchedEnds.empty());
    stopNow = true;
    Engine::RunFrame(0.1f);
    EXPECT_EQ(watchedEnds, std::vector<bool>{true});
    EXPECT_EQ(cancellerEnds, std::vector<bool>{false});
}

TEST_F(ConditionalTaskCancellerTaskTest, EndsCancelledAndLeavesAWatchedTaskThatEndedByItself) {
    WaitTask& watched = TaskHelper::Execute(Task::New<WaitTask>(true).WithDuration<WaitTask>(0.2f));
    watched.AddEnd(Record(watchedEnds));
    int conditionCalls = 0;
    TaskHelper::CancelIf(
        watched, [&](ConditionalTaskCancellerTask&, const Any&) { return ++conditionCalls > 100; }, Any(), nullptr,
        Any(), Record(cancellerEnds));
    Engine::RunFrames(4, 0.1f);
    EXPECT_EQ(watchedEnds, std::vector<bool>{false});
    EXPECT_EQ(cancellerEnds, std::vector<bool>{true});

    // Both dropped and back in their pools, the canceller without its condition.
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(TaskHost::Main().Tasks().empty());
    auto& reused = Task::New<ConditionalTaskCancellerTask>();
    EXPECT_FALSE(reused.Condition);
    EXPECT_FALSE(reused.Task);
}

TEST_F(ConditionalTaskCancellerTaskTest, RefusesToStartWithoutACondition) {
    EXPECT_THROW(Task::New<ConditionalTaskCancellerTask>().OnStart(), Platform::InvalidOperationException);
}

}  // namespace Vask::Testing
