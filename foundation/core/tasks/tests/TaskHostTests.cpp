/*
 * Drives a task host by hand to pin down how its list of tasks changes between and during passes.
 * StartTask lists a task and starts it at once, while a stopped task keeps its entry until a later
 * Update or Clear drops it. Most edge cases come from that gap: restarts, pooled objects that
 * return early, lookups that still see ended tasks, and end handlers that start new ones. The last
 * test uses the main host, which engine frames drive.
 */
#include "foundation/core/tasks/TaskHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/tests/TaskTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"

namespace Vask::Testing {

using Platform::Any;

class Throwing : public TaskT<Throwing> {
    PLATFORM_CLASS(Throwing, "Vask.Testing")

public:
    // Throws on every step, so a pass has to get past it to reach the tasks listed behind it.
    void Update() override { throw std::runtime_error("broken step"); }
};

class TaskHostTest : public TaskTest {
protected:
    std::shared_ptr<TaskHost> host = TaskHost::Create();  // passes run when the test says
};

TEST_F(TaskHostTest, ListsAtMost999StartsPerPassAndReportsTheRest) {
    Platform::RecordingLogSink log;
    std::vector<CountingTask*> tasks;
    for (int i = 0; i < 1000; ++i) tasks.push_back(&Task::New<CountingTask>());
    for (CountingTask* task : tasks) host->StartTask(*task);

    // The thousandth start is refused without touching the task: it stays in state None, _onStart
    // does not run, and nothing is logged until the next pass.
    EXPECT_EQ(host->Tasks().size(), 999u);
    EXPECT_EQ(tasks[998]->State(), TaskState::Active);
    EXPECT_EQ(tasks[999]->State(), TaskState::None);
    EXPECT_EQ(tasks[999]->starts, 0);
    EXPECT_EQ(Listed(*host, *tasks[999]), 0);
    EXPECT_EQ(log.Count(Platform::LogType::Error), 0u);

    host->Update();
    ASSERT_EQ(log.Count(Platform::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "1 task start(s) dropped"));

    // The limit counts starts since the last pass, not the length of the list, so the refused task
    // can now start and the list grows to 1000.
    host->StartTask(*tasks[999]);
    EXPECT_EQ(tasks[999]->State(), TaskState::Active);
    EXPECT_EQ(host->Tasks().size(), 1000u);
    host->Update();
    EXPECT_EQ(log.Count(Platform::LogType::Error), 1u);
}

TEST_F(TaskHostTest, StartingAnActiveTaskRestartsItWithoutListingAgain) {
    CountingTask& task = Task::New<CountingTask>();
    host->StartTask(task);
    host->StartTask(task);
    // The second start runs _onStart again, but a second entry would make the task update twice
    // per pass.
    EXPECT_EQ(task.starts, 2);
    EXPECT_EQ(Listed(*host, task), 1);
}

TEST_F(TaskHostTest, AnEndedTaskStartedBeforeThePassIsListedOnce) {
    CountingTask& task = Task::New<CountingTask>(false);
    host->StartTask(task);
    task.Stop(false);
    host->StartTask(task);  // ended but still listed
    EXPECT_EQ(Listed(*host, task), 1);
    host->Update();
    // One update proves there is one entry; a duplicate would have given two.
    EXPECT_EQ(task.updates, 1);
}

TEST_F(TaskHostTest, AnEndHandlerGettingTheSameObjectFromThePoolDoesNotDoubleIt) {
    // A task that goes back to its pool inside its own stop while its host still lists it: the
    // next take of its class gets that very object.
    CountingTask& first = Task::New<CountingTask>(false);
    CountingTask* next = nullptr;
    first.AddEnd([&](ITask& ended, const Any&, bool) {
        // Dispose frees the object while Stop is still running and the host still lists it, so the
        // next New hands out the same address and StartTask meets an entry that already exists.
        dynamic_cast<Task&>(ended).Dispose();
        next = &Task::New<CountingTask>(false);
        host->StartTask(*next);
    });
    host->StartTask(first);
    first.Stop(false);
    // Guards the premise: if the pool returned another object, the checks below would say nothing
    // about double listing.
    ASSERT_EQ(next, &first);
    EXPECT_EQ(Listed(*host, first), 1);
    host->Update();
    EXPECT_EQ(first.updates, 1);
}

TEST_F(TaskHostTest, PassUpdatesActiveTasksAndDropsEndedOnes) {
    CountingTask& a = Task::New<CountingTask>();
    CountingTask& b = Task::New<CountingTask>();
    CountingTask* late = nullptr;
    a.AddEnd([&](ITask&, const Any&, bool) {
        late = &Task::New<CountingTask>();
        host->StartTask(*late);
    });
    host->StartTask(a);
    host->StartTask(b);
    // Stop raises the end handler before it returns, so late is already listed when the pass
    // begins. It was taken from the pool while a was still in use, hence it is a different object.
    a.Stop(false);

    host->Update();  // a is dropped and pooled; late, appended during the walk, runs in it
    EXPECT_EQ(a.hostRemoved, 1);
    EXPECT_EQ(a.updates, 0);
    EXPECT_EQ(b.updates, 1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->updates, 1);
    EXPECT_EQ(Listed(*host, a), 0);
    // Dropping a returned it to its pool, which now hands it out again.
    EXPECT_EQ(&Task::New<CountingTask>(), &a);
}

TEST_F(TaskHostTest, AThrowingTaskIsLoggedAndThePassGoesOn) {
    Platform::RecordingLogSink log;
    host->StartTask(Task::New<Throwing>());
    CountingTask& after = Task::New<CountingTask>();
    host->StartTask(after);
    host->Update();
    host->Update();
    EXPECT_EQ(after.updates, 2);
    // Two passes give two errors: the throwing task stays listed and active, and is tried again on
    // the next pass.
    EXPECT_EQ(log.Count(Platform::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "broken step"));
}

TEST_F(TaskHostTest, DestroyedTasksAreDroppedQuietly) {
    CountingTask& gone = Task::New<CountingTask>();
    host->StartTask(gone);
    Platform::EngineObject::DestroyImmediate(gone);
    // Destroying a task does not shrink the list; its entry merely reads as null until the next
    // pass removes it. Code that walks Tasks() must expect such null entries.
    EXPECT_EQ(host->Tasks()[0].Get(), nullptr);
    host->Update();
    EXPECT_TRUE(host->Tasks().empty());
}

TEST_F(TaskHostTest, ClearCancelsActiveTasksAndTellsEveryTask) {
    EndLog log;
    CountingTask& running = Task::New<CountingTask>();
    CountingTask& ended = Task::New<CountingTask>();
    CountingTask* started = nullptr;
    running.AddEnd(log.Handler("running"));
    // This handler starts a task while Clear is at work, so Clear must also reach entries added
    // during its own walk or the list would not end up empty.
    running.AddEnd([&](ITask&, const Any&, bool) {
        started = &Task::New<CountingTask>();
        started->AddEnd(log.Handler("started"));
        host->StartTask(*started);
    });
    host->StartTask(running);
    host->StartTask(ended);
    ended.Stop(false);

    host->Clear();
    EXPECT_TRUE(host->Tasks().empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"running:cancelled", "started:cancelled"}));
    EXPECT_EQ(running.hostRemoved, 1);
    // A task that had already ended is told of its removal too, exactly once.
    EXPECT_EQ(ended.hostRemoved, 1);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->hostRemoved, 1);
}

TEST_F(TaskHostTest, FindsTasksByPredicateAndContext) {
    const Any key(std::string("key"));
    CountingTask& a = Task::New<CountingTask>();
    WaitTask& b = Task::New<WaitTask>();
    b.WithDuration(10.0f);
    host->StartTask(a);
    TaskHelper::Execute(b, host.get(), key);
    a.Stop(false);

    // The predicate search also visits ended tasks that are still listed, which is how a is found
    // here.
    EXPECT_EQ(host->FindTask([](ITask& t) { return t.State() == TaskState::None; }), &a);
    // The extra argument is handed through to the predicate, so a caller can pass a value without
    // capturing it.
    EXPECT_EQ(host->FindTask(5, [&](ITask& t, const int& n) { return n == 5 && &t == &b; }), &b);
    EXPECT_EQ((host->FindTask<WaitTask>(1.0f, [](WaitTask& t, const float& d) { return t.Duration() > d; })), &b);
    EXPECT_EQ(host->FindTask([](ITask&) { return false; }), nullptr);

    EXPECT_EQ(host->GetTaskWithArgument(key), &b);
    EXPECT_EQ(host->GetTaskWithArgument(Any(std::string("key"))), nullptr) << "identity, not equality";
    EXPECT_EQ(host->GetTaskWithArgument<WaitTask>(key), &b);
    EXPECT_EQ(host->GetTaskWithArgument<CountingTask>(key), nullptr);

    b.Stop(false);  // ended this pass, still listed
    EXPECT_EQ(host->GetTaskWithArgument(key), &b);
    // The two lookups differ on ended tasks: without a type the entry is still found, with a type
    // only an active task counts.
    EXPECT_EQ(host->GetTaskWithArgument<WaitTask>(key), nullptr);
}

TEST_F(TaskHostTest, StopAllWalksTasksStartedMeanwhile) {
    EndLog log;
    Platform::SceneNode& node = Platform::SceneNode::Create();
    const Any key = Kestrel::Engine::ObjectBox::Box(&node);
    CountingTask& a = Task::New<CountingTask>();
    CountingTask& other = Task::New<CountingTask>();
    a.AddEnd(log.Handler("a"));
    other.AddEnd(log.Handler("other"));
    a.AddEnd([&](ITask&, const Any&, bool) {
        CountingTask& b = Task::New<CountingTask>();
        b.AddEnd(log.Handler("b"));
        // Identity of a boxed node goes by the node and not by the box, so this second box still
        // matches the key and b is stopped in the same walk.
        TaskHelper::Execute(b, host.get(), Kestrel::Engine::ObjectBox::Box(&node));  // a new box of the same node
    });
    TaskHelper::Execute(a, host.get(), key);
    TaskHelper::Execute(other, host.get(), Any(1));

    host->StopAllTasksWithArgument(key, false);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a:done", "b:done"}));
    // Stopping removes no entries: a and b have ended but stay listed beside other until a pass.
    EXPECT_EQ(host->Tasks().size(), 3u);

    host->StopAllTasks<CountingTask, int>([](CountingTask& t, const int& n) { return t.Context().As<int>() == n; }, 1, true);
    EXPECT_EQ(log.lines.back(), "other:cancelled");
}

TEST_F(TaskHostTest, MainHostLivesOnItsOwnNodeAcrossSceneLoads) {
    TaskHost& main = TaskHost::Main();
    EXPECT_EQ(&TaskHost::Main(), &main);
    CountingTask& task = TaskHelper::Execute(Task::New<CountingTask>());
    Platform::SceneManager::LoadScene(Platform::SceneDescription{"Next", "", {}});
    // Two frames give two updates, so the scene load neither destroyed the host's node nor lost
    // its task.
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(task.updates, 2);
    auto* driver = Platform::EngineObject::FindFirst<TaskHostComponent>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->name(), "TaskHost");

    Platform::Engine::Reset();  // forgets the main host with its node
    // This check has to come before the next call of Main(), which builds a new host together with
    // its component.
    EXPECT_EQ(Platform::EngineObject::FindFirst<TaskHostComponent>(), nullptr);
    EXPECT_TRUE(TaskHost::Main().Tasks().empty());
    EXPECT_NE(Platform::EngineObject::FindFirst<TaskHostComponent>(), nullptr);
}

}  // namespace Vask::Testing
