/*
 * Checks the event order, weighted progress, frame timing and failure handling of progress tasks
 * and their queue. A typical test builds the tasks, hooks a listener to the queue, starts the run
 * on a host component and steps the engine by hand. The first step already runs inside Run, so a
 * listener has to be hooked before it to hear the opening reports. The expected lists are exact:
 * an added, lost or reordered report fails the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/tasks/ProgressQueue.h"
#include "foundation/engine/tasks/SimpleTasks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine::Tasks::Testing {
namespace {

using Platform::Routine;
using Strings = std::vector<std::string>;

// Adds nothing of its own; the tests only need a component to call StartRoutine on.
struct Host : Platform::ComponentT<Host> {};

// Reports 0.5, waits a frame, then completes (or not).
class HalfwayTask : public ProgressTaskBase {
public:
    HalfwayTask(std::string name, float weight, bool completes = true) : ProgressTaskBase(std::move(name), weight), completes_(completes) {}

protected:
    Routine Body() override {
        // Sent before the body's first wait, so it follows the base's report of 0 in the same
        // step.
        InvokeProgressChanged(0.5f);
        co_yield nullptr;
        SetIsCompleted(completes_);
    }

private:
    bool completes_;
};

Routine Failing() {
    // The wait makes the throw come from a later step of the routine, not from its first one.
    co_yield nullptr;
    throw Platform::InvalidOperationException("broken step");
}

// Everything a listener on the queue sees, as text.
struct Listener {
    // The handlers capture this and are not removed, so a Listener must stay in place for as long
    // as its queue can raise events.
    explicit Listener(ProgressQueue& queue) {
        queue.ProgressChanged().Add([this](float p) { progress.push_back(p); });
        queue.Started().Add([this](const ProgressReport& r) { seen.push_back("start " + r->FullName); });
        queue.Finished().Add([this](const ProgressReport& r) { seen.push_back("finish " + r->FullName); });
        queue.Completed().Add([this] { seen.push_back("completed"); });
    }
    std::vector<float> progress;
    // One list for three events, so that their order against each other can be checked.
    Strings seen;
};

class ProgressTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Debug::SetSink(&log);  // Engine::Reset put the default sink back
        host = &Platform::SceneNode::Create("host").AddComponent<Host>();
    }
    // Also takes the pointer to log away from the engine before the fixture, and log with it, is
    // destroyed.
    void TearDown() override { Platform::Engine::Reset(); }

    void Run(const std::shared_ptr<IProgressTask>& task) { host->StartRoutine(task->Process()); }
    // The info lines of the queue itself.
    Strings QueueLines() const {
        Strings lines;
        for (const auto& e : log.entries())
            if (e.message.starts_with("ProgressQueue.")) lines.push_back(e.message);
        return lines;
    }

    Platform::RecordingLogSink log;
    Host* host = nullptr;
};

// With no tasks the queue's loop is skipped, and its frame wait with it. The only progress is the
// base's own 0 and 1. Completed comes before Finished because the body raises it, while the base
// raises Finished after the body has ended.
TEST_F(ProgressTaskTest, AnEmptyQueueCompletesInTheFrameItStarts) {
    auto queue = std::make_shared<ProgressQueue>("Loading");
    Listener listener(*queue);
    Run(queue);  // the first step runs inside StartRoutine, before any frame
    EXPECT_TRUE(queue->IsCompleted());
    EXPECT_EQ(QueueLines(), (Strings{"ProgressQueue. Start", "ProgressQueue. Completed"}));
    EXPECT_EQ(listener.progress, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(listener.seen, (Strings{"start Loading", "completed", "finish Loading"}));
}

TEST_F(ProgressTaskTest, ProgressIsWeightedOverEveryQueuedTask) {
    auto queue = std::make_shared<ProgressQueue>("Loading");
    queue->Add(std::make_shared<HalfwayTask>("A", 1.0f));
    queue->Add(std::make_shared<HalfwayTask>("B", 3.0f));
    EXPECT_EQ(queue->QueuedTaskTotalWeight(), 4.0f);
    Listener listener(*queue);
    Run(queue);
    // Each task takes two frames, the queue's wait and then its own, so the work is done after
    // four.
    Platform::Engine::RunFrames(6, 0.1f);
    EXPECT_TRUE(queue->IsCompleted());
    // A at 0, 0.5, 1; B at 0, 0.5, 1; then the queue's own end.
    EXPECT_EQ(listener.progress, (std::vector<float>{0.0f, 0.0f, 0.125f, 0.25f, 0.25f, 0.625f, 1.0f, 1.0f}));
    // In the progress above, A's half is 1 x 0.5 / 4 = 0.125 and B's is (1 + 3 x 0.5) / 4 = 0.625.
    // The second 0.25 is B's start, and the second 1 is the queue's own end.
    EXPECT_EQ(listener.seen, (Strings{"start Loading", "start Loading.A", "finish Loading.A", "start Loading.B",
                                      "finish Loading.B", "completed", "finish Loading"}));
    EXPECT_EQ(QueueLines(), (Strings{"ProgressQueue. Start", "ProgressQueue. Task", "ProgressQueue. Task completed",
                                     "ProgressQueue. Task", "ProgressQueue. Task completed", "ProgressQueue. Completed"}));
}

TEST_F(ProgressTaskTest, NestedQueuesPutTheirNamesInFrontOuterFirst) {
    auto outer = std::make_shared<ProgressQueue>("Outer");
    auto inner = std::make_shared<ProgressQueue>("Inner");
    auto step = std::make_shared<SimpleActionTask>("Step", nullptr);
    Strings stepListener;
    inner->Add(step);
    // Subscribed after the queue: the report object is shared, so this sees the rewritten name.
    step->Started().Add([&](const ProgressReport& r) { stepListener.push_back(r->FullName); });
    outer->Add(inner);
    Listener listener(*outer);
    Run(outer);
    Platform::Engine::RunFrames(5, 0.1f);
    EXPECT_TRUE(outer->IsCompleted());
    // "completed" appears once: the inner queue raises its own Completed, which the outer one does
    // not pass on.
    EXPECT_EQ(listener.seen, (Strings{"start Outer", "start Outer.Inner", "start Outer.Inner.Step", "finish Outer.Inner.Step",
                                      "finish Outer.Inner", "completed", "finish Outer"}));
    // Both queues have added their names by the time this listener is called: Step, Inner.Step,
    // Outer.Inner.Step.
    EXPECT_EQ(stepListener, (Strings{"Outer.Inner.Step"}));
}

// A task that ends not completed stops the queue: no later task, no Completed, yet the queue's
// own Finished, so its owner learns of it.
TEST_F(ProgressTaskTest, ATaskThatDoesNotCompleteStopsTheQueue) {
    struct Case {
        const char* name;
        std::shared_ptr<IProgressTask> task;
        const char* error;  // expected in the error lines
    };
    // The failures start at different depths: in the task's body, in a routine it waits on, in one
    // nested further down, and in a wait condition. All must end the queue in the same way.
    const Case cases[] = {
        {"not completed", std::make_shared<HalfwayTask>("Step", 1.0f, false), nullptr},
        {"body throws", std::make_shared<SimpleIEnumeratorTask>("Step", [] { return Failing(); }), "broken step"},
        {"nested routine throws", std::make_shared<SimpleIEnumeratorTask>("Step", [] {
             // The lambda captures nothing, so its routine can safely outlive the temporary
             // closure it was called on.
             return []() -> Routine { co_yield Failing(); }();
         }), "broken step"},
        {"wait condition throws", std::make_shared<SimpleIEnumeratorTask>("Step", [] {
             return []() -> Routine {
                 co_yield Platform::WaitUntil([]() -> bool { throw Platform::InvalidOperationException("bad wait"); });
             }();
         }), "bad wait"},
        {"action throws", std::make_shared<SimpleActionTask>("Step", [] { throw Platform::InvalidOperationException("broken step"); }),
         "broken step"},
        {"no OnBody", std::make_shared<SimpleIEnumeratorTask>("Step"), "SimpleIEnumeratorTask Step has no OnBody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log, so lines of the case before would spoil the exact comparison
        // below.
        log.Clear();
        bool laterRan = false;
        auto queue = std::make_shared<ProgressQueue>("Loading");
        queue->Add(c.task);
        queue->Add(std::make_shared<SimpleActionTask>("Later", [&] { laterRan = true; }));
        Listener listener(*queue);
        Run(queue);
        Platform::Engine::RunFrames(6, 0.1f);
        EXPECT_FALSE(c.task->IsCompleted());
        EXPECT_FALSE(queue->IsCompleted());
        EXPECT_FALSE(laterRan);
        EXPECT_EQ(QueueLines(), (Strings{"ProgressQueue. Start", "ProgressQueue. Task", "ProgressQueue. Task not completed"}));
        EXPECT_EQ(listener.seen, (Strings{"start Loading", "start Loading.Step", "finish Loading.Step", "finish Loading"}));
        // A final 1 means that the run has ended, not that it succeeded; IsCompleted tells the two
        // apart.
        EXPECT_EQ(listener.progress.back(), 1.0f);
        // Ending not completed is no error in itself, so the first case expects no error lines.
        if (c.error != nullptr) EXPECT_TRUE(log.Contains(Platform::LogType::Error, c.error));
        else EXPECT_EQ(log.Count(Platform::LogType::Error), 0u);
    }
}

// A total of 0 cannot be divided by, so the task's 0, 0.5 and 1 pass through unchanged between the
// queue's own 0 and 1.
TEST_F(ProgressTaskTest, WithoutWeightsTheQueueReportsTheRunningTasksProgress) {
    auto queue = std::make_shared<ProgressQueue>("Loading");
    queue->Add(std::make_shared<HalfwayTask>("A", 0.0f));
    Listener listener(*queue);
    Run(queue);
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(listener.progress, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f, 1.0f}));
}

TEST_F(ProgressTaskTest, ATaskAddedWhileTheQueueRunsRunsInItsTurn) {
    auto queue = std::make_shared<ProgressQueue>("Loading");
    Strings order;
    queue->Add(std::make_shared<SimpleActionTask>("A", [&] {
        order.push_back("A");
        // A has already left the queue while it runs, and the loop looks for more tasks only after
        // A ends, so B is found. The total is 0.2 by then, which makes A's final report 0.1 / 0.2
        // = 0.5. Capturing the queue by reference avoids an ownership cycle through its own task.
        queue->Add(std::make_shared<SimpleActionTask>("B", [&] { order.push_back("B"); }));
    }));
    Listener listener(*queue);
    Run(queue);
    Platform::Engine::RunFrames(5, 0.1f);
    EXPECT_EQ(order, (Strings{"A", "B"}));
    EXPECT_TRUE(queue->IsCompleted());
    EXPECT_FLOAT_EQ(queue->QueuedTaskTotalWeight(), 0.2f);
}

TEST_F(ProgressTaskTest, WorkWaitsOneFrameForTheQueueAndOneForTheTask) {
    auto queue = std::make_shared<ProgressQueue>("Loading");
    int ranAtFrame = -1;
    queue->Add(std::make_shared<SimpleActionTask>("A", [&] { ranAtFrame = Platform::Time::frameCount(); }));
    queue->Add(std::make_shared<SimpleActionTask>("Nothing", nullptr));
    const int start = Platform::Time::frameCount();
    Run(queue);
    // This frame ends the queue's wait and starts A, whose body then waits a frame itself.
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(ranAtFrame, -1);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(ranAtFrame, start + 2);
    EXPECT_FALSE(queue->IsCompleted());
    Platform::Engine::RunFrames(2, 0.1f);  // the queue's frame, then the empty action's
    EXPECT_TRUE(queue->IsCompleted());
}

TEST_F(ProgressTaskTest, TotalDurationCountsScaledTimeFromStartToEnd) {
    auto task = std::make_shared<HalfwayTask>("X", 1.0f);
    try {
        (void)task->TotalDuration();
        ADD_FAILURE() << "no error before the start";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Task X not started");
    }
    // Moves the clock on before the start, so a duration that left out the start time would show.
    Platform::Engine::RunFrame(0.5f);
    Platform::Time::SetTimeScale(2.0f);
    Run(task);
    EXPECT_FLOAT_EQ(task->TotalDuration(), 0.0f);
    // 0.25 seconds at a time scale of 2 count as 0.5.
    Platform::Engine::RunFrame(0.25f);  // the body ends in this frame
    EXPECT_FLOAT_EQ(task->TotalDuration(), 0.5f);
    Platform::Engine::RunFrame(0.25f);
    // The clock has moved on another 0.5, but the finish time holds the result still.
    EXPECT_FLOAT_EQ(task->TotalDuration(), 0.5f);

    // A second run measures itself, not the end of the first.
    Run(task);
    // Had the old finish time been kept, it would lie 0.5 before the new start and give -0.5.
    EXPECT_FLOAT_EQ(task->TotalDuration(), 0.0f);
}

TEST_F(ProgressTaskTest, ProcessNeedsASharedTask) {
    HalfwayTask task("Loose", 1.0f);
    // Process is a plain function that checks the owner before it makes the routine, so the error
    // comes from the call itself, without a first step.
    EXPECT_THROW((void)task.Process(), Platform::InvalidOperationException);
    ProgressQueue queue("Loose");
    // The task is valid here; it is the queue on the stack that has no owner for the handlers to
    // hold weakly.
    EXPECT_THROW(queue.Add(std::make_shared<HalfwayTask>("A", 1.0f)), Platform::InvalidOperationException);
}

TEST_F(ProgressTaskTest, LogWritesRealTimeAndName) {
    HalfwayTask task("Step", 1.0f);
    // Log needs only the name, so a task without a shared owner will do.
    task.Log("hello");
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& line = log.entries()[0].message;
    EXPECT_TRUE(line.ends_with("][Step] hello")) << line;
    // The first ']' closes the time, as in "[0.123][Step] hello": the point is at 2 and the
    // bracket at 6, with three digits between.
    EXPECT_EQ(line.find('.'), line.find(']') - 4) << line;  // three decimals
}

}  // namespace
}  // namespace Kestrel::Engine::Tasks::Testing
