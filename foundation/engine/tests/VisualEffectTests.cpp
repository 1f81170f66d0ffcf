/*
 * Checks a visual effect in its role as a task: TaskHelper starts it, the main TaskHost steps it
 * once per frame, and it ends by Stop or by the destruction of its node. The fixture's end
 * callback records the cancel flag and the context for the tests to compare.
 */
#include "foundation/engine/VisualEffect.h"

#include <gtest/gtest.h>

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Engine::Effects::Testing {

using Platform::SceneNode;
using Vask::TaskState;

class CountingEffect : public Platform::ComponentT<CountingEffect, VisualEffect> {
    PLATFORM_CLASS(CountingEffect, "Kestrel.Engine.Effects.Testing")

public:
    int steps = 0;

protected:
    void _taskUpdate() override { ++steps; }
};

class VisualEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        node = &SceneNode::Create("effect");
        // Starts inactive so that a test can see Execute switch the node on.
        node->SetActive(false);
        effect = &node->AddComponent<CountingEffect>();
        effect->AddEnd([this](Vask::ITask& task, const Platform::Any& context, bool isCancelled) {
            EXPECT_EQ(&task, static_cast<Vask::ITask*>(effect));
            // The state is already None when the callback runs.
            EXPECT_EQ(task.State(), TaskState::None);
            ends.push_back(isCancelled);
            lastContext = context;
        });
    }
    void TearDown() override { Platform::Engine::Reset(); }

    SceneNode* node = nullptr;
    CountingEffect* effect = nullptr;
    std::vector<bool> ends;
    Platform::Any lastContext;
};

TEST_F(VisualEffectTest, RunsOnTheMainHostUntilStopped) {
    Vask::TaskHelper::Execute(*effect, nullptr, Platform::Any(7));
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(effect->State(), TaskState::Active);
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(effect->steps, 3);

    effect->Stop();
    // The effect has ended by now, so this call reports nothing: the list keeps the single false
    // of the first Stop.
    effect->Stop(true);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(lastContext.As<int>(), 7);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_TRUE(Vask::TaskHost::Main().Tasks().empty());
    EXPECT_EQ(effect->steps, 3);
}

TEST_F(VisualEffectTest, DestroyingAnActiveEffectCancelsIt) {
    Vask::TaskHelper::Execute(*effect);
    Platform::EngineObject::Destroy(node);
    Platform::Engine::RunFrame(0.1f);
    // Destruction ends the effect with the cancel flag set, unlike a plain Stop.
    EXPECT_EQ(ends, std::vector<bool>{true});
    Platform::Engine::RunFrame(0.1f);
    EXPECT_TRUE(Vask::TaskHost::Main().Tasks().empty());
}

TEST_F(VisualEffectTest, IsNotCopiedAsATask) {
    EXPECT_THROW(effect->New(), Platform::NotImplementedException);
    EXPECT_THROW(effect->CopyTo(*effect), Platform::NotImplementedException);
}

}  // namespace Kestrel::Engine::Effects::Testing
