#include "foundation/core/tasks/DurationTask.h"

#include <gtest/gtest.h>

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/tests/TaskTestSupport.h"
#include "platform/engine/Time.h"

namespace Vask::Testing {

using Platform::Any;

class DurationTaskTest : public TaskTest {
protected:
    // Runs frames of dt until the task ends; the frame count of the end, or -1.
    static int RunUntilEnded(ITask& task, float dt, int maxFrames) {
        int endFrame = -1;
        task.AddEnd([&](ITask&, const Any&, bool) { endFrame = Platform::Time::frameCount(); });
        for (int i = 0; i < maxFrames && endFrame < 0; ++i) Platform::Engine::RunFrame(dt);
        return endFrame;
    }
};

TEST_F(DurationTaskTest, OneSecondAtSixtyFramesEndsTheFrameAfterTheTimeIsReached) {
    StepCountingWait& wait = Task::New<StepCountingWait>();
    wait.WithDuration(1.0f);
    wait.AddEnd([](ITask&, const Any&, bool isCancelled) { EXPECT_FALSE(isCancelled); });
    TaskHelper::Execute(wait);
    const int endFrame = RunUntilEnded(wait, 1.0f / 60.0f, 100);
    EXPECT_TRUE(wait.steps == 60 || wait.steps == 61) << wait.steps;
    EXPECT_EQ(endFrame, wait.steps + 1) << "one step a frame from the first, then the end";
    EXPECT_GE(wait.lastNormalized, 1.0f);
    EXPECT_EQ(wait.DurationNormalized(), 1.0f);
}

TEST_F(DurationTaskTest, CancelledHalfwayReadsNormalizedOne) {
    WaitTask& wait = TaskHelper::Execute(Task::New<WaitTask>().WithDuration<WaitTask>(1.0f));
    Platform::Engine::RunFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(wait.DurationNormalized(), 0.5f);
    wait.SetDurationNormalized(0.25f);
    EXPECT_FLOAT_EQ(wait.DurationNormalized(), 0.25f);
    wait.Cancel();
    EXPECT_EQ(wait.DurationNormalized(), 1.0f);
}

TEST_F(DurationTaskTest, ZeroDurationEndsOnTheFirstUpdateWithoutAStep) {
    StepCountingWait& wait = Task::New<StepCountingWait>();
    wait.WithDuration(0.0f);
    TaskHelper::Execute(wait);
    EXPECT_EQ(RunUntilEnded(wait, 0.1f, 5), 1);
    EXPECT_EQ(wait.steps, 0);
}

TEST_F(DurationTaskTest, RestartBeginsTheTimeAgain) {
    StepCountingWait& wait = Task::New<StepCountingWait>();
    TaskHelper::Execute(wait.WithDuration<StepCountingWait>(1.0f));
    Platform::Engine::RunFrames(5, 0.1f);
    TaskHelper::Execute(wait);
    EXPECT_EQ(wait.DurationNormalized(), 0.0f);
    EXPECT_EQ(TaskHost::Main().Tasks().size(), 1u);
}

}  // namespace Vask::Testing
