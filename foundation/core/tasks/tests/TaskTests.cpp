/*
 * Covers the life of a single task: taking it from a pool, starting, ending, copying and
 * disposing. Object addresses serve as evidence, since a pool that gets a task back hands out the
 * same object on a later New. The tests separate pooled tasks from templates and engine copies,
 * which can be disposed but must not enter a pool. Where a host is involved, a task becomes free
 * only once the host drops it, one pass after it ended.
 */
#include "foundation/core/tasks/Task.h"

#include <gtest/gtest.h>

#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/tests/TaskTestSupport.h"
#include "platform/engine/DataAsset.h"

namespace Vask::Testing {

using Platform::Any;

class TaskModelTest : public TaskTest {};

TEST_F(TaskModelTest, PooledTaskComesBackCleanAfterItsHostDropsIt) {
    WaitTask& first = Task::New<WaitTask>(true);
    WaitTask& second = Task::New<WaitTask>(true);
    EXPECT_NE(&first, &second);

    EndLog log;
    first.WithDuration(0.0f);
    first.AddEnd(log.Handler("first"));
    // Sets a value other than the default so that the -1 checked after reuse proves a reset.
    first.SetArrayIndex(3);
    TaskHost& host = TaskHost::Main();
    TaskHelper::Execute(first, &host, Any(42));
    host.Update();  // ends: a zero wait stops on its first update
    EXPECT_EQ(first.State(), TaskState::None);
    EXPECT_NE(&Task::New<WaitTask>(true), &first) << "the ended task is still listed, not yet free";
    host.Update();  // drops it: back to the pool

    WaitTask& again = Task::New<WaitTask>(true);
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.Context().HasValue());
    EXPECT_EQ(again.State(), TaskState::None);
    EXPECT_EQ(again.ArrayIndex(), -1);
    // Running the reused task through a start and a cancel would add a second log line if the old
    // handler were still attached.
    again.OnStart();
    again.Cancel();
    EXPECT_EQ(log.lines, std::vector<std::string>{"first:done"}) << "the old End handler was cleared";
}

TEST_F(TaskModelTest, CancelRaisesEndOnceAfterTheStateIsNone) {
    CountingTask& task = Task::New<CountingTask>();
    int ends = 0;
    task.AddEnd([&](ITask& t, const Any& context, bool isCancelled) {
        ++ends;
        EXPECT_EQ(&t, static_cast<ITask*>(&task));
        EXPECT_EQ(t.State(), TaskState::None);
        EXPECT_TRUE(isCancelled);
        EXPECT_EQ(context.As<int>(), 5);
        // Both handlers must see 5 although this one clears the context first, so the value passed
        // on is taken before the handlers run.
        task.SetContext({});  // a handler changing the context does not change what others get
    });
    task.AddEnd([&](ITask&, const Any& context, bool) { EXPECT_EQ(context.As<int>(), 5); });
    task.SetContext(Any(5));
    task.OnStart();
    task.Cancel();
    // Stopping a task that is not active does nothing: neither the handlers nor _onStop run again,
    // whichever flag is passed.
    task.Cancel();
    task.Stop(false);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(task.stops, 1);
}

TEST_F(TaskModelTest, NewResetsButPooledCloneCopiesSettings) {
    CountingTask& made = Task::New<CountingTask>();
    // New resets a task when handing it out, even on its first use.
    EXPECT_EQ(made.resets, 1);

    CountingTask& blueprint = Platform::DataAsset::Create<CountingTask>();  // an editor template
    blueprint.setting = 9;
    CountingTask& clone = TaskHelper::CopyPooled(blueprint, true);
    EXPECT_NE(&clone, &blueprint);
    EXPECT_NE(&clone, &made);
    EXPECT_EQ(clone.setting, 9);
    // A reset after the copy would set setting back to 0 and lose the 9, so the clone is handed
    // out without one.
    EXPECT_EQ(clone.resets, 0);
    EXPECT_EQ(blueprint.setting, 9);
    EXPECT_EQ(blueprint.State(), TaskState::None);
}

TEST_F(TaskModelTest, DisposingATemplateNeverPoolsIt) {
    CountingTask& blueprint = Platform::DataAsset::Create<CountingTask>();
    CountingTask& clone = TaskHelper::CopyPooled(blueprint, true);
    clone.Dispose();       // the clone is free again
    blueprint.Dispose();   // the template knows the pool of its class, but is not of it

    // The clone is the one free object. Had the template been pooled as well, one of these two
    // takes would return it.
    EXPECT_EQ(&Task::New<CountingTask>(), &clone);
    CountingTask& fresh = Task::New<CountingTask>();
    EXPECT_NE(&fresh, &blueprint);
    EXPECT_NE(&fresh, &clone);
}

TEST_F(TaskModelTest, EngineCopiesTakeSettingsOnlyAndAreNotPooled) {
    StepCountingWait& original = Task::New<StepCountingWait>();
    original.WithDuration(2.5f);
    original.SetContext(Any(1));
    EndLog log;
    original.AddEnd(log.Handler("original"));
    // The original is started so that the copy's state None shows that running state is not
    // carried over.
    original.OnStart();

    auto& copy = dynamic_cast<StepCountingWait&>(original.Clone());
    EXPECT_EQ(copy.Duration(), 2.5f);
    EXPECT_EQ(copy.State(), TaskState::None);
    EXPECT_FALSE(copy.Context().HasValue());
    copy.OnStart();
    // An empty log shows that the copy did not inherit the original's end handler.
    copy.Cancel();
    EXPECT_TRUE(log.lines.empty());

    copy.Dispose();  // no pool: only cleaned
    EXPECT_NE(&Task::New<StepCountingWait>(), &copy);
    EXPECT_NE(&TaskHelper::New(original), &original);
}

TEST_F(TaskModelTest, DurationCopyNeedsADurationTarget) {
    WaitTask& wait = Task::New<WaitTask>();
    wait.WithDuration(3.0f);
    WaitTask& other = Task::New<WaitTask>();
    wait.CopyTo(other);
    EXPECT_EQ(other.Duration(), 3.0f);
    // CopyTo accepts a target by its actual class, so a task without a duration is refused with an
    // exception instead of being skipped.
    EXPECT_THROW(wait.CopyTo(Task::New<CountingTask>()), Platform::InvalidCastException);
    // The type argument names the class to return, and a wait cannot be returned as a
    // CountingTask.
    EXPECT_THROW(wait.WithDuration<CountingTask>(1.0f), Platform::InvalidCastException);
}

TEST_F(TaskModelTest, StopAndNullTaskField) {
    EndLog log;
    CountingTask& running = Task::New<CountingTask>();
    running.AddEnd(log.Handler("running"));
    running.OnStart();
    Platform::Ref<CountingTask> field = &running;
    Task::StopAndNullTaskField(field, true);
    EXPECT_FALSE(field);
    EXPECT_EQ(log.lines, std::vector<std::string>{"running:cancelled"});

    // With an ended task the field is still cleared, but no second end is raised, so the log keeps
    // its single line.
    field = &running;  // ended now
    Task::StopAndNullTaskField(field, false);
    EXPECT_FALSE(field);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(TaskModelTest, PoolsStartAfreshAfterEngineReset) {
    Platform::Ref<WaitTask> before = &Task::New<WaitTask>();
    // Leaves the task free in its pool, so the reset has a pooled object to destroy. A pool that
    // outlived the reset could hand out that dead object.
    before->Dispose();
    Platform::Engine::Reset();
    EXPECT_FALSE(before);
    WaitTask& after = Task::New<WaitTask>();
    EXPECT_FALSE(after.IsDestroyed());
}

}  // namespace Vask::Testing
