#include "foundation/core/tasks/ContainerTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/core/tasks/tests/TaskTestSupport.h"
#include "foundation/engine/Pool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Vask::Testing {

using Platform::Engine;
using Platform::SceneNode;

class CountingContainerTask : public DurationContainerTask {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        DurationContainerTask::Update();
    }
};

class ContainerTaskTest : public ContainerPoolTest<CountingContainerTask> {
protected:
    std::vector<bool> ends;
};

TEST_F(ContainerTaskTest, StopRaisesEndOnceThenReturnsToThePool) {
    std::shared_ptr<CountingContainerTask> container = pool->Get();
    container->Duration = 10.0f;
    container->AddEnd([this](ITask& task, const Platform::Any& context, bool isCancelled) {
        EXPECT_EQ(task.State(), TaskState::None);
        EXPECT_EQ(context.As<int>(), 3);
        ends.push_back(isCancelled);
    });
    TaskHelper::Execute(*container, nullptr, Platform::Any(3));
    EXPECT_EQ(container->State(), TaskState::Active);
    EXPECT_TRUE(container->SceneNode()->activeSelf());

    container->Stop(true);
    container->Stop(true);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(container->SceneNode()->activeSelf());
    EXPECT_FALSE(container->Context().HasValue());
    EXPECT_EQ(pool->Count(), 1);

    // Handlers were cleared with the return: a new run raises nothing to the old one.
    ASSERT_EQ(pool->Get(), container);
    container->OnStart();
    container->Stop(false);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ContainerTaskTest, DurationContainerStopsInTheFrameItsTimeIsReached) {
    std::shared_ptr<CountingContainerTask> container = pool->Get();
    container->Duration = 0.5f;
    container->AddEnd([this](ITask&, const Platform::Any&, bool isCancelled) {
        EXPECT_EQ(Platform::Time::frameCount(), 4);
        ends.push_back(isCancelled);
    });
    TaskHelper::Execute(*container);
    Engine::RunFrames(3, 0.125f);
    EXPECT_EQ(container->State(), TaskState::Active);
    EXPECT_EQ(container->ElapsedTime(), 0.375f);
    Engine::RunFrame(0.125f);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(container->ElapsedTime(), 0.5f);
    EXPECT_EQ(pool->Count(), 1);
}

// The host still lists a container that ended this pass; starting it again before the next
// pass must not list it twice.
TEST_F(ContainerTaskTest, AContainerStartedAgainRightAfterItsEndIsUpdatedOncePerFrame) {
    std::shared_ptr<CountingContainerTask> container = pool->Get();
    container->Duration = 0.25f;
    bool restarted = false;
    container->AddEnd([&](ITask& task, const Platform::Any&, bool) {
        if (std::exchange(restarted, true)) return;
        TaskHelper::Execute(task);  // from its own End handler
    });
    TaskHelper::Execute(*container);
    Engine::RunFrame(0.25f);
    ASSERT_TRUE(restarted);
    EXPECT_EQ(container->State(), TaskState::Active);
    EXPECT_TRUE(container->SceneNode()->activeSelf());
    EXPECT_EQ(pool->Count(), 0);  // running, so not handed back

    container->Duration = 10.0f;
    container->updates = 0;
    Engine::RunFrames(3, 0.25f);
    EXPECT_EQ(container->updates, 3);

    // Ended during a pass, taken again from the pool and started in the same frame.
    container->Duration = 0.0f;
    Engine::RunFrame(0.25f);
    ASSERT_EQ(container->State(), TaskState::None);
    ASSERT_EQ(pool->Get(), container);
    container->Duration = 10.0f;
    TaskHelper::Execute(*container);
    container->updates = 0;
    Engine::RunFrames(3, 0.25f);
    EXPECT_EQ(container->updates, 3);
    EXPECT_EQ(TaskHost::Main().Tasks().size(), 1u);
}

TEST_F(ContainerTaskTest, ContainersAreNotCopied) {
    std::shared_ptr<CountingContainerTask> container = pool->Get();
    EXPECT_THROW(container->New(), Platform::NotImplementedException);
    EXPECT_THROW(container->CopyTo(*container), Platform::NotImplementedException);
}

TEST_F(ContainerTaskTest, AContainerNoPoolMadeIsOnlyCleanedWhenStopped) {
    auto container = std::make_shared<ContainerTask>();
    SceneNode& node = SceneNode::Create("loose");
    container->SetSceneNode(&node);
    container->AddEnd([this](ITask&, const Platform::Any&, bool isCancelled) { ends.push_back(isCancelled); });
    container->OnStart();
    container->Stop(false);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(node.activeSelf());
    EXPECT_EQ(container->State(), TaskState::None);
}

}  // namespace Vask::Testing
