/*
 * Runs smoothing tasks on a scene node frame by frame and checks where the node lands and how each
 * task ends. The fixture resets the engine around each test, and its helper hands out tasks that
 * have a transform and a smooth time but no component switched on. The tests then choose
 * components, targets and space, start the task through TaskHelper and step the engine at 60
 * frames per second. End callbacks record their cancelled flag in a shared list, which tells a
 * finished run from a cancelled one. Pool reuse and a node destroyed in mid-run are covered too.
 */
#include "foundation/core/tasks/TransformSmoothTask.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace Vask::Testing {

using Platform::Any;
using Platform::Engine;
using Platform::Quaternion;
using Platform::SceneNode;
using Platform::Vector3;

// Component by component: Vector3's == is approximate.
void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

class TransformSmoothTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        node = &SceneNode::Create("moved");
        // Position and rotation start away from their defaults, so a task that wrongly wrote or
        // reset them would show.
        node->transform().SetLocalPosition({1, 2, 3});
        node->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    }
    void TearDown() override { Engine::Reset(); }

    // Runs frames until the task has ended; false when it did not within the bound.
    static bool RunUntilEnded(const ITask& task, int maxFrames = 600) {
        // The bound of 600 frames is 10 seconds of engine time, against a smooth time of 0.2. A
        // task that was never started is not Active either, so start it before calling this.
        for (int i = 0; i < maxFrames && task.State() == TaskState::Active; ++i) Engine::RunFrame(1.0f / 60.0f);
        return task.State() == TaskState::None;
    }

    TransformSmoothTask& Smooth(Platform::Transform& transform) {
        TransformSmoothTask& task = Task::New<TransformSmoothTask>().With(&transform);
        task.SetSmoothTime(0.2f);
        return task;
    }

    SceneNode* node = nullptr;
    // One entry per end callback, holding isCancelled. Comparing the whole list also catches a
    // callback that ran twice or not at all.
    std::vector<bool> ends;
};

TEST_F(TransformSmoothTaskTest, ScaleOnlyEndsExactlyAtTheTargetScaleAndLeavesTheRestAlone) {
    TransformSmoothTask& task = Smooth(node->transform());
    task.SetApplyScale(true);
    task.SetTargetScale({2, 3, 4});
    // These two targets are set while their apply flags stay off, so they must have no effect on
    // the node.
    task.SetTargetPosition({9, 9, 9});
    task.SetTargetRotation(Quaternion::Euler(90, 0, 0));
    task.AddEnd([this](ITask&, const Any&, bool isCancelled) { ends.push_back(isCancelled); });
    const Quaternion rotation = node->transform().localRotation();
    TaskHelper::ExecuteExclusive(task);

    // Three frames are 0.05 seconds, a quarter of the smooth time, so the scale must have left 1
    // but not yet reached 2.
    Engine::RunFrames(3, 1.0f / 60.0f);
    const Vector3 midway = node->transform().localScale();
    EXPECT_GT(midway.x, 1.0f);
    EXPECT_LT(midway.x, 2.0f);
    ASSERT_TRUE(RunUntilEnded(task));
    EXPECT_EQ(ends, std::vector<bool>{false});
    ExpectExactly(node->transform().localScale(), Vector3(2, 3, 4));
    ExpectExactly(node->transform().localPosition(), Vector3(1, 2, 3));
    const Quaternion after = node->transform().localRotation();
    EXPECT_EQ(after.x, rotation.x);
    EXPECT_EQ(after.y, rotation.y);
    EXPECT_EQ(after.z, rotation.z);
    EXPECT_EQ(after.w, rotation.w);
}

TEST_F(TransformSmoothTaskTest, PositionAndRotationEaseInWorldOrLocalSpace) {
    SceneNode& parent = SceneNode::Create("parent");
    // With the parent at x = 10, world and local positions differ: reaching world x = 0 takes a
    // local x near -10.
    parent.transform().SetPosition({10, 0, 0});
    node->transform().SetParent(&parent.transform(), false);
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    // The second pass carries on with the node and the parent where the first one left them.
    for (bool isLocal : {false, true}) {
        SCOPED_TRACE(isLocal ? "local" : "world");
        TransformSmoothTask& task = Smooth(node->transform());
        task.SetIsLocal(isLocal);
        task.SetApplyPosition(true);
        task.SetApplyRotation(true);
        task.SetTargetPosition({0, 5, 0});
        task.SetTargetRotation(target);
        TaskHelper::ExecuteExclusive(task);
        // The parent moves meanwhile: a world-space task still lands on the world target.
        for (int i = 0; i < 600 && task.State() == TaskState::Active; ++i) {
            // The parent moves before the frame, not after it. A move after the task's last step
            // would carry the node 0.01 off its world target, far beyond the 1e-4 tolerance below.
            parent.transform().Translate({0.01f, 0, 0});
            Engine::RunFrame(1.0f / 60.0f);
        }
        ASSERT_EQ(task.State(), TaskState::None);
        const Vector3 position = isLocal ? node->transform().localPosition() : node->transform().position();
        const Quaternion rotation = isLocal ? node->transform().localRotation() : node->transform().rotation();
        EXPECT_NEAR(position.x, 0.0f, 1e-4f);
        EXPECT_NEAR(position.y, 5.0f, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(rotation, target), 0.0f, 0.05f);
        // One more frame lets the host drop the ended task before the next pass asks for one.
        Engine::RunFrame(1.0f / 60.0f);
    }
}

TEST_F(TransformSmoothTaskTest, ANewExclusiveTaskCancelsTheRunningOne) {
    TransformSmoothTask& first = Smooth(node->transform());
    first.SetApplyPosition(true);
    first.SetTargetPosition({0, 10, 0});
    TaskHelper::ExecuteExclusive(first);
    Engine::RunFrames(2, 1.0f / 60.0f);

    TransformSmoothTask& second = Smooth(node->transform());
    second.SetApplyPosition(true);
    second.SetTargetPosition({0, -10, 0});
    // Starts as true, so the check below passes only if the callback really ran and saw the second
    // task not yet active.
    bool secondActiveWhenFirstEnded = true;
    first.AddEnd([&](ITask&, const Any&, bool isCancelled) {
        ends.push_back(isCancelled);
        secondActiveWhenFirstEnded = second.State() == TaskState::Active;
    });
    TaskHelper::ExecuteExclusive(second);
    // No frame has run since the second task was started, so the first must be cancelled, and its
    // callback called, inside ExecuteExclusive itself.
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(secondActiveWhenFirstEnded);
    ASSERT_TRUE(RunUntilEnded(second));
    ExpectExactly(node->transform().position(), Vector3(0, -10, 0));
}

// A smooth task taken again must not keep its previous user's transform and targets.
TEST_F(TransformSmoothTaskTest, ATaskTakenAgainStartsFromTheDefaults) {
    TransformSmoothTask& used = Smooth(node->transform());
    used.SetApplyPosition(true);
    used.SetApplyRotation(true);
    used.SetApplyScale(true);
    used.SetIsLocal(true);
    used.SetTargetPosition({5, 5, 5});
    used.SetTargetRotation(Quaternion::Euler(0, 0, 90));
    used.SetTargetScale({3, 3, 3});
    TaskHelper::Execute(used);
    ASSERT_TRUE(RunUntilEnded(used));
    Engine::RunFrame(1.0f / 60.0f);  // dropped by the host: back in the pool

    // The target scale defaults to zero, not one, and the smooth time to zero as well.
    const auto expectDefaults = [](const TransformSmoothTask& task) {
        EXPECT_EQ(task.Transform(), nullptr);
        EXPECT_FALSE(task.TaskTarget().HasValue());
        EXPECT_FALSE(task.ApplyPosition());
        EXPECT_FALSE(task.ApplyRotation());
        EXPECT_FALSE(task.ApplyScale());
        EXPECT_FALSE(task.IsLocal());
        ExpectExactly(task.TargetPosition(), Vector3::zero);
        ExpectExactly(task.TargetScale(), Vector3::zero);
        EXPECT_EQ(task.TargetRotation(), Quaternion::identity);
        EXPECT_EQ(task.SmoothTime(), 0.0f);
    };
    TransformSmoothTask& again = Task::New<TransformSmoothTask>();
    // The same address proves that the pool handed back the used task; a newly built one would
    // pass the default checks without showing anything.
    ASSERT_EQ(&again, &used);
    expectDefaults(again);

    // Taken through a template's pooled clone (which copies no settings) as well.
    again.With(&node->transform()).SetApplyPosition(true);
    // This task goes back without ever having run, still carrying a transform and an apply flag,
    // so the clone below shows that those are cleared too.
    again.Dispose();
    auto& templateTask = Platform::DataAsset::Create<TransformSmoothTask>();
    templateTask.With(&node->transform()).SetApplyScale(true);
    TransformSmoothTask& clone = TaskHelper::CopyPooled(templateTask, true);
    ASSERT_EQ(&clone, &used);
    expectDefaults(clone);
    EXPECT_TRUE(templateTask.ApplyScale());
}

TEST_F(TransformSmoothTaskTest, NeedsALivingTransform) {
    EXPECT_THROW(Task::New<TransformSmoothTask>().OnStart(), Platform::InvalidOperationException);

    TransformSmoothTask& task = Smooth(node->transform());
    task.SetApplyPosition(true);
    task.SetTargetPosition({0, 10, 0});
    task.AddEnd([this](ITask&, const Any&, bool isCancelled) { ends.push_back(isCancelled); });
    TaskHelper::Execute(task);
    // The task must be running before its node goes, so that the loss is met in mid-run and not at
    // the start.
    Engine::RunFrame(1.0f / 60.0f);
    Platform::EngineObject::DestroyImmediate(node);
    Engine::RunFrame(1.0f / 60.0f);
    // Losing the transform ends a running task as cancelled, once, where starting without one
    // throws.
    EXPECT_EQ(ends, std::vector<bool>{true});
}

}  // namespace Vask::Testing
