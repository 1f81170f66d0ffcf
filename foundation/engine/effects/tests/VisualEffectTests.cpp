/*
 * Checks the life of a visual effect as a task, from its start through its end to being parked in
 * a pool or destroyed. The first tests drive a bare effect directly through TaskHelper; the later
 * ones emit from templates and look at the instances that appear. An effect reports its End at
 * once when it is stopped, but the host lets go of it only in a later frame, so many checks run a
 * frame between the two. The fixture's started and ends lists record what was emitted and how it
 * finished.
 */
#include "foundation/engine/effects/VisualEffect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/core/tasks/Precacher.h"
#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/engine/StaticPool.h"
#include "foundation/engine/effects/EffectField.h"
#include "foundation/engine/effects/EffectKinds.h"
#include "foundation/engine/effects/tests/EffectTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Engine::Effects::Testing {

using Platform::Any;
using Platform::Quaternion;
using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;
using Pooling::StaticPool;
using Vask::TaskState;

// The smallest concrete effect: it counts its updates and emits nothing, since its tests start it
// directly as a task.
class CountingEffect : public Platform::ComponentT<CountingEffect, VisualEffect> {
    PLATFORM_CLASS(CountingEffect, "Kestrel.Engine.Effects.Testing")

public:
    int steps = 0;

    void Emit(Vector3, std::optional<Quaternion>, const Any&, const EffectTaskCallback&) override {}

protected:
    void _taskUpdate() override { ++steps; }
};

class VisualEffectTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        node = &SceneNode::Create("effect");
        // Inactive at first, so that a test can see that starting the effect switches the node on.
        node->SetActive(false);
        effect = &node->AddComponent<CountingEffect>();
        // The state is already None when the End handler runs, so a handler sees a finished task.
        // The raw pointer is compared as an ITask because the effect reaches that interface
        // through its base classes.
        effect->AddEnd([this](Vask::ITask& task, const Any& context, bool isCancelled) {
            EXPECT_EQ(&task, static_cast<Vask::ITask*>(effect));
            EXPECT_EQ(task.State(), TaskState::None);
            ends.push_back({Ref<Platform::EngineObject>(*effect), context, isCancelled});
        });
    }

    SceneNode* node = nullptr;
    CountingEffect* effect = nullptr;
};

TEST_F(VisualEffectTest, RunsOnTheMainHostUntilStoppedThenGoes) {
    // This reference turns false when the node is destroyed. The fixture's raw node and effect
    // pointers must not be used after that.
    const Ref<SceneNode> kept = *node;
    Vask::TaskHelper::Execute(*effect, nullptr, Any(7));
    EXPECT_TRUE(node->activeSelf());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->State(), TaskState::Active);
    RunFrames(3);
    EXPECT_EQ(effect->steps, 3);

    effect->Stop();
    // A second stop, even with true, changes nothing: the task has already ended, so there is one
    // report and it stays uncancelled.
    effect->Stop(true);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].isCancelled);
    EXPECT_EQ(ends[0].context.As<int>(), 7);
    // Stop ends the task but leaves IsPlaying true; AskStop is what clears it, as the pooled test
    // below shows.
    EXPECT_TRUE(effect->IsPlaying()) << "ended by itself, not asked to stop";
    RunFrames(1);
    EXPECT_TRUE(Vask::TaskHost::Main().Tasks().empty());
    EXPECT_FALSE(kept) << "an instance that no pool made is destroyed when the host drops it";
}

TEST_F(VisualEffectTest, DestroyingAnActiveEffectCancelsIt) {
    Vask::TaskHelper::Execute(*effect);
    // Nothing stops the effect here. Its End comes from the destruction itself and therefore
    // counts as cancelled.
    Platform::EngineObject::Destroy(node);
    RunFrames(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].isCancelled);
    RunFrames(1);
    EXPECT_TRUE(Vask::TaskHost::Main().Tasks().empty());
}

// Copying and emitting are left to concrete effects. The base throws for them, whereas
// BlueprintEffect returns itself as its emitter.
TEST_F(VisualEffectTest, IsNotCopiedAsATaskAndHasNoEmitterOfItsOwn) {
    EXPECT_THROW(effect->New(), Platform::NotImplementedException);
    EXPECT_THROW(effect->CopyTo(*effect), Platform::NotImplementedException);
    EXPECT_THROW(effect->Emitter(), Platform::NotImplementedException);
    EXPECT_FALSE(effect->Precache()) << "the base warms nothing up";
}

// ---- Emitting ---------------------------------------------------------------------------------

class EmitTest : public EffectTest {};

TEST_F(EmitTest, APooledBlueprintEffectIsPlacedStartedParkedAndTakenAgain) {
    BlueprintEffect& blueprint = MakeTemplate<BlueprintEffect>("Spark", Vector3(0, 1, 0));
    blueprint.SetIsPooled(true);
    EXPECT_EQ(&blueprint.Emitter(), static_cast<IEffectEmitter*>(&blueprint));

    blueprint.Emit(Vector3(2, 0, 0), std::nullopt, Any(std::string("c")), Watch());
    ASSERT_EQ(started.size(), 1u);
    auto* instance = dynamic_cast<BlueprintEffect*>(started[0].Get());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &blueprint);
    EXPECT_TRUE(instance->sceneNode().activeSelf());
    // The template's own position is added to the emit point: (2, 0, 0) + (0, 1, 0) = (2, 1, 0).
    EXPECT_EQ(instance->transform().position(), Vector3(2, 1, 0));
    EXPECT_EQ(instance->transform().parent(), nullptr);
    EXPECT_EQ(instance->Blueprint(), &blueprint);
    EXPECT_EQ(instance->State(), TaskState::Active);
    EXPECT_EQ(instance->Context().As<std::string>(), "c");

    // For this effect a request to stop ends the task at once, as the report shows before any
    // frame has run. Only the return to the pool waits for the host.
    instance->AskStop();
    EXPECT_FALSE(instance->IsPlaying());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].isCancelled);
    EXPECT_EQ(ends[0].context.As<std::string>(), "c");
    EXPECT_FALSE(Parked(*instance)) << "parked by the host's next pass";
    RunFrames(1);
    EXPECT_TRUE(Parked(*instance));

    blueprint.Emit(Vector3(5, 0, 0), std::nullopt, {}, Watch());
    ASSERT_EQ(started.size(), 2u);
    // The same object comes back, so whatever the last run left on it has to be reset: position,
    // playing flag and context.
    EXPECT_EQ(started[1].Get(), instance);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_EQ(instance->transform().position(), Vector3(5, 1, 0));
    EXPECT_FALSE(instance->Context().HasValue()) << "no context given: none kept from the last run";

    Platform::EngineObject::Destroy(&instance->sceneNode());
    RunFrames(1);
    // Watch has added a handler to this same instance twice. Two reports rather than three show
    // that the first run's handler did not survive into the second.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(ends[1].isCancelled);
}

TEST_F(EmitTest, ACopyWhenNotPooledTurnedByTheRotationTimesTheTemplatesOwn) {
    BlueprintEffect& blueprint = MakeTemplate<BlueprintEffect>("Spark");
    blueprint.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    blueprint.Emit(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0), {}, Watch());
    ASSERT_EQ(started.size(), 1u);
    auto& copy = dynamic_cast<BlueprintEffect&>(*started[0]);
    // The order matters, since rotations do not commute: the template's own turn is applied first,
    // then the one given to Emit.
    EXPECT_EQ(copy.transform().rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90));
    // Count gives the free instances in the pool. A template that is not pooled leaves it at zero.
    EXPECT_EQ(StaticPool::GetComponentPool(blueprint).Count(), 0);

    copy.AskStop();
    RunFrames(2);
    EXPECT_FALSE(started[0]) << "a copy is destroyed, not parked";
}

TEST_F(EmitTest, InstancesGoUnderTheEffectsContainerOnceThereIsOne) {
    VisualEffect::CreateContainerForEffects();
    ASSERT_TRUE(VisualEffect::ContainerTransform);
    EXPECT_EQ(VisualEffect::ContainerTransform->name(), "Effects");
    BlueprintEffect& blueprint = MakeTemplate<BlueprintEffect>("Spark");
    blueprint.Emit(Vector3::zero, std::nullopt, {}, Watch());
    // Without the container an instance has no parent, as in the pooled test. Once it exists, new
    // instances are placed under it.
    EXPECT_EQ(dynamic_cast<Platform::Component&>(*started[0]).transform().parent(), VisualEffect::ContainerTransform.Get());

    Platform::Transform& other = VisualEffect::EffectsContainer();
    EXPECT_EQ(&VisualEffect::EffectsContainer(), &other);
    // Takes effect without a frame in between, so the next call has to notice that the container
    // is gone. The name other dangles from here on.
    Platform::EngineObject::DestroyImmediate(&other.sceneNode());
    EXPECT_NE(&VisualEffect::EffectsContainer(), nullptr) << "made again once destroyed";
}

TEST_F(EmitTest, EffectFieldsEmitTheirTemplatesInOrderAndClearTheirPools) {
    BlueprintEffect& a = MakeTemplate<BlueprintEffect>("A");
    BlueprintEffect& b = MakeTemplate<BlueprintEffect>("B");
    a.SetIsPooled(true);
    b.SetIsPooled(true);
    // The empty reference in the middle is skipped: two effects start, in the order of the list,
    // and nothing fails.
    const EffectsField field({Ref<VisualEffect>(a), Ref<VisualEffect>(), Ref<VisualEffect>(b)});
    field.Emit(Vector3::zero, std::nullopt, {}, Watch());
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(dynamic_cast<VisualEffect&>(*started[0]).Blueprint(), &a);
    EXPECT_EQ(dynamic_cast<VisualEffect&>(*started[1]).Blueprint(), &b);

    EffectField().Emit(Vector3::zero, std::nullopt, {}, Watch());
    EXPECT_EQ(started.size(), 2u) << "an empty field emits nothing";

    for (const auto& instance : started) dynamic_cast<VisualEffect&>(*instance).AskStop();
    // One frame parks both instances, so that each pool has a free one to clear.
    RunFrames(1);
    const Ref<Platform::EngineObject> freeA = started[0];
    const Ref<Platform::EngineObject> freeB = started[1];
    // Clearing through a field touches just the pools of its own templates, so B's free instance
    // stays. The frame that follows lets the destruction show in the references.
    EffectField(&a).ClearPools();
    RunFrames(1);
    EXPECT_FALSE(freeA);
    EXPECT_TRUE(freeB);
    EXPECT_EQ(StaticPool::GetComponentPool(b).Count(), 1);
    VisualEffect::ClearAllPooledEffects();
    RunFrames(1);
    EXPECT_FALSE(freeB);
}

TEST_F(EmitTest, PrecachingLeavesOneFreeInstanceAndHappensOnce) {
    BlueprintEffect& blueprint = MakeTemplate<BlueprintEffect>("Spark");  // not pooled: precached all the same
    std::vector<Ref<BlueprintEffect>> templates{Ref<BlueprintEffect>(blueprint)};
    Platform::Routine warmUp = Precacher::Precache(Platform::Sequence<Ref<BlueprintEffect>>::FromRef(templates));
    // The first step takes an instance out and shows it, so none is free yet. The second step
    // finishes the routine and puts the instance into the pool.
    ASSERT_TRUE(warmUp.MoveNext());
    EXPECT_EQ(StaticPool::GetComponentPool(blueprint).Count(), 0) << "taken while it is shown";
    EXPECT_FALSE(warmUp.MoveNext());
    EXPECT_EQ(StaticPool::GetComponentPool(blueprint).Count(), 1);
    EXPECT_FALSE(blueprint.Precache()) << "a second time: nothing";
}

TEST_F(EmitTest, FindsARunningEffectOfTheMainHost) {
    BlueprintEffect& blueprint = MakeTemplate<BlueprintEffect>("Spark");
    blueprint.Emit(Vector3::zero, std::nullopt, Any(3), Watch());
    blueprint.Emit(Vector3::zero, std::nullopt, Any(4), Watch());
    // The predicate reads every context it meets as an int, so both running effects are given one.
    VisualEffect* found = VisualEffect::Find([](VisualEffect& e) { return e.Context().As<int>() == 4; });
    EXPECT_EQ(found, started[1].Get());
    EXPECT_EQ(VisualEffect::Find([](VisualEffect&) { return false; }), nullptr);
}

}  // namespace Kestrel::Engine::Effects::Testing
