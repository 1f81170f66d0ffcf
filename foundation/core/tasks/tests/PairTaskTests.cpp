#include "foundation/core/tasks/PairTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/tasks/ContainerTask.h"
#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/SequencePairTask.h"
#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/core/tasks/tests/TaskTestSupport.h"
#include "foundation/engine/Pool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Vask::Testing {

using Platform::Engine;

class PairTaskTest : public ContainerPoolTest<ContainerTask> {
protected:
    // Records "name@frame" (or just "name" without withFrame), " cancelled" added when so.
    void Watch(ITask& task, std::string name, bool withFrame = true) {
        task.AddEnd([this, name, withFrame](ITask&, const Platform::Any&, bool isCancelled) {
            const std::string frame = withFrame ? "@" + std::to_string(Platform::Time::frameCount()) : "";
            log.push_back(name + frame + (isCancelled ? " cancelled" : ""));
        });
    }

    WaitTask& Wait(float seconds) { return Task::New<WaitTask>(true).WithDuration<WaitTask>(seconds); }

    std::vector<std::string> log;
};

TEST_F(PairTaskTest, PairEndsWhenTheLongerChildEnds) {
    WaitTask& shorter = Wait(1.0f);
    WaitTask& longer = Wait(2.0f);
    PairTask& pair = Task::New<PairTask>(true).WithTasks(shorter, longer);
    Watch(shorter, "short");
    Watch(longer, "long");
    Watch(pair, "pair");
    EXPECT_EQ(pair.TaskCount(), 2);
    EXPECT_EQ(pair.GetTask(0), &shorter);
    EXPECT_EQ(pair.GetTask(7), &longer);

    TaskHelper::Execute(pair);
    EXPECT_EQ(shorter.State(), TaskState::Active);
    EXPECT_EQ(longer.State(), TaskState::Active);
    Engine::RunFrames(9, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"short@5", "long@9", "pair@9"}));

    // Once the host drops the pair, the pooled children go back too.
    Engine::RunFrame(0.25f);
    EXPECT_EQ(pair.One(), nullptr);
    EXPECT_EQ(&Task::New<PairTask>(), &pair);
    EXPECT_EQ(&Task::New<WaitTask>(), &longer);
    EXPECT_EQ(&Task::New<WaitTask>(), &shorter);
}

TEST_F(PairTaskTest, SequencePairRunsTheSecondChildAfterTheFirst) {
    WaitTask& first = Wait(1.0f);
    WaitTask& second = Wait(0.5f);
    SequencePairTask& pair = Task::New<SequencePairTask>(true).WithTasks(first, second);
    Watch(first, "first");
    Watch(second, "second");
    Watch(pair, "pair");
    TaskHelper::Execute(pair);
    EXPECT_EQ(second.State(), TaskState::None);
    Engine::RunFrames(5, 0.25f);
    EXPECT_EQ(second.State(), TaskState::Active);
    EXPECT_EQ(second.DurationNormalized(), 0.0f);  // first updated in the next frame
    Engine::RunFrames(3, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"first@5", "second@8", "pair@8"}));
}

// A stopped pair must not leave a child running: a container child would keep its node active
// and stay out of its pool.
TEST_F(PairTaskTest, StoppingAPairCancelsItsRunningChildren) {
    struct Case {
        const char* name;
        std::function<Task&(ITask& one, ITask& two)> make;
        std::vector<std::string> ends;  // the wait is not started yet in a sequence pair
    };
    const std::vector<Case> cases = {
        {"pair", [](ITask& one, ITask& two) -> Task& { return Task::New<PairTask>(true).WithTasks(one, two); },
         {"container cancelled", "wait cancelled"}},
        {"sequence pair",
         [](ITask& one, ITask& two) -> Task& { return Task::New<SequencePairTask>(true).WithTasks(one, two); },
         {"container cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::shared_ptr<ContainerTask> container = pool->Get();
        WaitTask& wait = Wait(5.0f);
        Task& pair = c.make(*container, wait);
        Watch(*container, "container", false);
        Watch(wait, "wait", false);
        TaskHelper::Execute(pair);
        ASSERT_TRUE(container->SceneNode()->activeSelf());
        Engine::RunFrames(2, 0.25f);

        pair.Cancel();
        EXPECT_EQ(log, c.ends);
        EXPECT_FALSE(container->SceneNode()->activeSelf());
        EXPECT_EQ(pool->Count(), 1);
        EXPECT_EQ(pool->Get(), container);
        EXPECT_EQ(wait.State(), TaskState::None);
        Engine::RunFrame(0.25f);
    }
}

TEST_F(PairTaskTest, CopiesCloneTheChildren) {
    WaitTask& one = Wait(1.0f);
    WaitTask& two = Wait(2.0f);
    PairTask& pair = Task::New<PairTask>(false).WithTasks(one, two);
    auto& copy = TaskHelper::CopyPooled(pair, false);
    ASSERT_NE(copy.One(), nullptr);
    EXPECT_NE(copy.One(), &one);
    EXPECT_NE(copy.Two(), &two);
    EXPECT_EQ(dynamic_cast<WaitTask&>(*copy.Two()).Duration(), 2.0f);

    SequencePairTask& sequencePair = Task::New<SequencePairTask>(false).WithTasks(one, two);
    auto& sequenceCopy = dynamic_cast<SequencePairTask&>(sequencePair.Clone());
    EXPECT_NE(sequenceCopy.GetTask(0), &one);
    EXPECT_EQ(dynamic_cast<WaitTask&>(*sequenceCopy.GetTask(0)).Duration(), 1.0f);

    // A missing child stays missing.
    PairTask& empty = Task::New<PairTask>(false);
    empty.CopyTo(copy);
    EXPECT_EQ(copy.One(), nullptr);
    EXPECT_EQ(copy.Two(), nullptr);

    EXPECT_THROW(pair.CopyTo(sequencePair), Platform::InvalidCastException);
    EXPECT_THROW(sequencePair.CopyTo(pair), Platform::InvalidCastException);
}

TEST_F(PairTaskTest, APairWithAMissingChildCannotStart) {
    EXPECT_THROW(Task::New<PairTask>().OnStart(), Platform::InvalidOperationException);
    EXPECT_THROW(Task::New<SequencePairTask>().OnStart(), Platform::InvalidOperationException);
}

}  // namespace Vask::Testing
