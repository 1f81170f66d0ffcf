#include "foundation/core/tasks/SequenceTask.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/SequencePairTask.h"
#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Vask::Testing {

using Platform::Engine;

class SequenceTaskTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Records "name@frame" or "name@frame cancelled" when task ends.
    void Watch(ITask& task, std::string name) {
        task.AddEnd([this, name](ITask& ended, const Platform::Any&, bool isCancelled) {
            EXPECT_EQ(ended.State(), TaskState::None);
            log.push_back(name + "@" + std::to_string(Platform::Time::frameCount()) + (isCancelled ? " cancelled" : ""));
        });
    }

    WaitTask& Wait(float seconds) { return Task::New<WaitTask>(true).WithDuration<WaitTask>(seconds); }

    std::vector<std::string> log;
};

TEST_F(SequenceTaskTest, RunsChildrenOneAfterAnotherAndEndsAfterThem) {
    WaitTask& one = Wait(1.0f);
    WaitTask& two = Wait(1.0f);
    WaitTask& three = Wait(1.0f);
    SequenceTask& sequence = Task::New<SequenceTask>(true).WithTasks(one, two, three);
    Watch(one, "one");
    Watch(two, "two");
    Watch(three, "three");
    Watch(sequence, "sequence");
    EXPECT_EQ(sequence.TaskCount(), 3);
    EXPECT_EQ(sequence.GetTask(1), &two);

    TaskHelper::Execute(sequence);
    EXPECT_EQ(sequence.Current(), &one);
    // Each wait reaches its second in four frames of 0.25 s and ends in the next update; the
    // next child starts then and is first updated a frame later.
    Engine::RunFrames(15, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"one@5", "two@10", "three@15", "sequence@15"}));
    EXPECT_EQ(sequence.State(), TaskState::None);
    EXPECT_EQ(sequence.TaskCount(), 0);
    EXPECT_EQ(sequence.Current(), nullptr);

    // The children went back to their pool at the end, the sequence once its host dropped it.
    Engine::RunFrame(0.25f);
    EXPECT_TRUE(TaskHost::Main().Tasks().empty());
    EXPECT_EQ(&Task::New<SequenceTask>(), &sequence);
    std::set<Task*> reused{&Task::New<WaitTask>(), &Task::New<WaitTask>(), &Task::New<WaitTask>()};
    EXPECT_EQ(reused, (std::set<Task*>{&one, &two, &three}));
}

TEST_F(SequenceTaskTest, CancellingStopsTheRunningChildAndReturnsAllChildren) {
    WaitTask& one = Wait(1.0f);
    WaitTask& two = Wait(1.0f);
    WaitTask& three = Wait(1.0f);
    SequenceTask& sequence = Task::New<SequenceTask>(true).WithTasks(one, two, three);
    for (auto [task, name] : {std::pair<ITask*, const char*>{&one, "one"}, {&two, "two"}, {&three, "three"},
                              {&sequence, "sequence"}})
        Watch(*task, name);
    TaskHelper::Execute(sequence);
    Engine::RunFrames(7, 0.25f);
    ASSERT_EQ(sequence.Current(), &two);

    sequence.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"one@5", "two@7 cancelled", "sequence@7 cancelled"}));
    for (WaitTask* child : {&one, &two, &three}) {
        EXPECT_EQ(child->State(), TaskState::None);
        EXPECT_FALSE(child->Context().HasValue());
    }
    std::set<Task*> reused{&Task::New<WaitTask>(), &Task::New<WaitTask>(), &Task::New<WaitTask>()};
    EXPECT_EQ(reused, (std::set<Task*>{&one, &two, &three}));

    sequence.Cancel();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SequenceTaskTest, SettingUpReplacesTheItemsAndAnEmptySequenceCannotStart) {
    SequenceTask& sequence = Task::New<SequenceTask>();
    EXPECT_THROW(sequence.OnStart(), Platform::InvalidOperationException);
    EXPECT_EQ(sequence.State(), TaskState::None);

    WaitTask& one = Wait(1.0f);
    WaitTask& two = Wait(1.0f);
    sequence.WithTasks(one, two).WithTask(two);
    EXPECT_EQ(sequence.TaskCount(), 1);
    EXPECT_EQ(sequence.GetTask(0), &two);
    EXPECT_THROW(sequence.GetTask(1), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(sequence.GetTask(-1), Platform::ArgumentOutOfRangeException);
}

TEST_F(SequenceTaskTest, NewMakesAPooledSequencePair) {
    WaitTask& one = Wait(1.0f);
    WaitTask& two = Wait(1.0f);
    IContainerTask& pair = SequenceTask::New(one, two);
    ASSERT_NE(dynamic_cast<SequencePairTask*>(&pair), nullptr);
    EXPECT_EQ(pair.TaskCount(), 2);
    EXPECT_EQ(pair.GetTask(0), &one);
    EXPECT_EQ(pair.GetTask(1), &two);

    TaskHelper::Execute(pair);
    Engine::RunFrames(12, 0.25f);
    Engine::RunFrame(0.25f);
    EXPECT_TRUE(TaskHost::Main().Tasks().empty());
    // Return-after-stop was set: the dropped pair is free again.
    EXPECT_EQ(&Task::New<SequencePairTask>(), &pair);
}

TEST_F(SequenceTaskTest, AnEngineCopyAndAPooledCloneStartEmpty) {
    SequenceTask& sequence = Task::New<SequenceTask>(false).WithTask(Wait(1.0f));
    auto& copy = dynamic_cast<SequenceTask&>(sequence.New());
    auto& pooled = TaskHelper::CopyPooled(sequence, true);
    EXPECT_EQ(copy.TaskCount(), 0);
    EXPECT_EQ(pooled.TaskCount(), 0);
    EXPECT_EQ(sequence.TaskCount(), 1);
}

}  // namespace Vask::Testing
