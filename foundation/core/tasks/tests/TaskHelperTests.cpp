/*
 * Checks how the helper functions start tasks under exclusivity rules and what their curve
 * functions return. The task tests put journaling tasks on two transforms and compare the order of
 * starts and ends, task states and contexts on the main host. Exclusivity hangs on the context,
 * which can be a boxed target or an explicit argument. The curve tests need no engine fixture and
 * compare plain numbers, with ties, clamping and segment boundaries as the main edge cases.
 */
#include "foundation/core/tasks/TaskHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/core/tasks/TaskInterfaces.h"
#include "foundation/core/tasks/tests/TaskTestSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"

namespace Vask::Testing {

using Kestrel::Engine::ObjectBox;
using Platform::Any;
using Platform::Transform;

// A task on a transform that journals its starts and ends.
class MoveTask : public TaskT<MoveTask, DurationTask>, public virtual ITransformTask {
    PLATFORM_CLASS(MoveTask, "Vask.Testing", PLATFORM_INTERFACES(ITransformTask))

public:
    Platform::Transform* Transform() const override { return _transform.Get(); }
    void SetTransform(Platform::Transform* transform) override { _transform = transform; }
    Any TaskTarget() const override { return ObjectBox::Box(Transform()); }

    // Points at the fixture's vector, so tasks sharing it leave one common order of events; null
    // switches journaling off.
    std::vector<std::string>* journal = nullptr;
    std::string name;

protected:
    void _updateStep() override {}
    void _onStart() override {
        if (journal) journal->push_back(name + ".start");
        DurationTask::_onStart();
    }
    void _onStop(bool isCancelled) override {
        if (journal) journal->push_back(name + (isCancelled ? ".cancelled" : ".done"));
        DurationTask::_onStop(isCancelled);
    }

private:
    // A Ref reads as null once its object is destroyed, so Transform() then returns null rather
    // than a dangling pointer.
    Platform::Ref<Platform::Transform> _transform;
};

class OtherMoveTask : public TaskT<OtherMoveTask, MoveTask> {
    PLATFORM_CLASS(OtherMoveTask, "Vask.Testing")
};

class TaskHelperTest : public TaskTest {
protected:
    void SetUp() override {
        // The engine reset has to come before the nodes are made, because it destroys existing
        // engine objects.
        TaskTest::SetUp();
        a = &Platform::SceneNode::Create("a").transform();
        b = &Platform::SceneNode::Create("b").transform();
    }

    template <class T = MoveTask>
    T& Move(const std::string& name, Transform& transform) {
        T& task = Task::New<T>();
        // Ten seconds is far more than these tests run, so a journaled end comes from a stop and
        // not from the wait running out.
        task.WithDuration(10.0f);
        task.journal = &journal;
        task.name = name;
        return TaskHelper::With(task, &transform);
    }

    std::vector<std::string> journal;
    Transform* a = nullptr;
    Transform* b = nullptr;
};

// The cancel must precede the new start: "first.cancelled" stands before "second.start". The task
// on b shares the host but has another target, so it stays active.
TEST_F(TaskHelperTest, ExecuteExclusiveCancelsTheRunningTaskOfTheSameTarget) {
    MoveTask& first = TaskHelper::ExecuteExclusive(Move("first", *a));
    MoveTask& onB = TaskHelper::ExecuteExclusive(Move("onB", *b));
    MoveTask& second = TaskHelper::ExecuteExclusive(Move("second", *a));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.start", "onB.start", "first.cancelled", "second.start"}));
    EXPECT_EQ(first.State(), TaskState::None);
    EXPECT_EQ(onB.State(), TaskState::Active);
    // Box(a) makes a separate box here; IsSame matches because both boxes hold the same transform.
    EXPECT_TRUE(ObjectBox::IsSame(second.Context(), ObjectBox::Box(a)));
}

TEST_F(TaskHelperTest, ExecuteTypeExclusiveStopsOnlyTheFirstMatchOfTheSameClass) {
    MoveTask& one = TaskHelper::Execute(Move("one", *a));
    MoveTask& two = TaskHelper::Execute(Move("two", *a));
    OtherMoveTask& other = TaskHelper::Execute(Move<OtherMoveTask>("other", *a));
    TaskHelper::ExecuteTypeExclusive(Move("three", *a), Any(3));
    EXPECT_EQ(one.State(), TaskState::None);
    EXPECT_EQ(two.State(), TaskState::Active);
    EXPECT_EQ(other.State(), TaskState::Active);
    // The empty key matches tasks executed without an argument. "one" has the same empty context
    // but has ended, and the typed lookup skips ended tasks, so "two" is the first hit.
    EXPECT_EQ(TaskHost::Main().GetTaskWithArgument<MoveTask>(Any()), &two);
}

TEST_F(TaskHelperTest, ArgumentsBecomeTheContext) {
    CountingTask& keyed = TaskHelper::Execute(Task::New<CountingTask>(), nullptr, Any(1));
    EXPECT_EQ(keyed.Context().As<int>(), 1);
    // Execute without an argument must leave a context set earlier by WithArgument in place.
    CountingTask& kept = TaskHelper::Execute(TaskHelper::WithArgument(Task::New<CountingTask>(), Any(2)));
    EXPECT_EQ(kept.Context().As<int>(), 2);

    // An empty key stops nothing and clears the context.
    CountingTask& exclusive = TaskHelper::ExecuteExclusiveForArgument(TaskHelper::WithArgument(Task::New<CountingTask>(), Any(3)), Any());
    EXPECT_FALSE(exclusive.Context().HasValue());
    EXPECT_EQ(keyed.State(), TaskState::Active);

    int ends = 0;
    TaskHelper::WithCallback(keyed, [&](ITask&, const Any&, bool) { ++ends; });
    // The key is keyed's own context, not a new Any(1), since the host looks arguments up by
    // identity. The match stops keyed, which raises its callback once.
    TaskHelper::ExecuteExclusiveForArgument(Task::New<CountingTask>(), keyed.Context());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(keyed.State(), TaskState::None);
}

TEST(TaskHelperCurves, LinearValuesAndNormalization) {
    struct Case {
        int min, max;
        float current;
        int expected;
    };
    // Integer results round ties to even: 0 to 10 at 0.25 is 2.5 and gives 2, at 0.35 it is 3.5
    // and gives 4. A falling range works too: 10 to 0 at 0.75 is 2.5, again 2.
    for (const Case c : {Case{0, 10, 0.25f, 2}, Case{0, 10, 0.35f, 4}, Case{-5, 5, 0.5f, 0}, Case{10, 0, 0.75f, 2}})
        EXPECT_EQ(TaskHelper::GetLinearValue(c.min, c.max, c.current), c.expected) << c.current;
    EXPECT_FLOAT_EQ(TaskHelper::GetLinearValue(1.0f, 3.0f, 0.25f), 1.5f);
    // Values are clamped to 0..1: 3 / 2 would be 1.5 and -1 / 2 would be -0.5.
    EXPECT_EQ(TaskHelper::GetNormalizedValue(3.0f, 2.0f), 1.0f);
    EXPECT_EQ(TaskHelper::GetNormalizedValue(-1.0f, 2.0f), 0.0f);
    EXPECT_EQ(TaskHelper::GetFrequency(2.0f, 5.0f), 2.5f);
}

TEST(TaskHelperCurves, Fluctuations) {
    const float att = TaskHelper::GetFluctAttenuation(2.0f);
    // The attenuation made for 2 leaves one hundredth of the amplitude at time 2, and at time 0
    // the full amplitude remains.
    EXPECT_NEAR(TaskHelper::Fluct(1.0f, att, 2.0f, 0.0f), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(TaskHelper::Fluct(3.0f, att, 0.0f, 7.0f), 3.0f);
    EXPECT_NEAR(TaskHelper::FluctSignedMagnitudeNormalized(0.5f, 2.0f), -1.0f, 1e-6f);

    auto script = Platform::Random::ScriptFloats({0.25f, -0.25f});
    EXPECT_EQ(TaskHelper::GetRandomAplitude(1.0f), Platform::Vector3(0.25f, 0.0f, 0.75f));
    EXPECT_EQ(TaskHelper::GetRandomAplitude(1.0f), Platform::Vector3(-0.25f, 0.0f, -1.25f));
}

TEST(TaskHelperCurves, SegmentCurves) {
    // Two segments over 1 s: a ramp from -1 to 1 in each.
    EXPECT_FLOAT_EQ(TaskHelper::GetJumpAmpInSegmentTime(2, 0.125f, 1.0f), -0.5f);
    // A segment lasts 0.5 s, so 0.875 is 0.375 s into the second one, three quarters of the ramp:
    // -1 + 2 * 0.75 = 0.5.
    EXPECT_FLOAT_EQ(TaskHelper::GetJumpAmpInSegmentTime(2, 0.875f, 1.0f), 0.5f);
    // On a boundary the next segment starts.
    EXPECT_FLOAT_EQ(TaskHelper::GetJumpAmpInSegmentTime(2, 0.5f, 1.0f), -1.0f);
    EXPECT_FALSE(std::isnan(TaskHelper::Linear(1.0f, 2, 0.5f, 1.0f)));

    // Time zero is a case of its own: the ramp of the first segment would begin at -2, yet the
    // result is 0.
    EXPECT_EQ(TaskHelper::Linear(2.0f, 4, 0.0f, 1.0f), 0.0f);
    // First segment (even): from -A0 = -2 towards A1 = 1.5.
    EXPECT_FLOAT_EQ(TaskHelper::Linear(2.0f, 4, 0.125f, 1.0f), -0.25f);
    // Second segment (odd): from A0 = 1.5 towards -A1 = -1.
    EXPECT_FLOAT_EQ(TaskHelper::Linear(2.0f, 4, 0.375f, 1.0f), 0.25f);
}

}  // namespace Vask::Testing
