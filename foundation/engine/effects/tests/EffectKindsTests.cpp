/*
 * Runs the particle, animation and animator effects frame by frame and checks in which frame each
 * one ends. Tests build a template, emit it with Watch() as the callback, and then read the shared
 * lists started and ends. Expected times are turned into frame counts by FramesUntil, so a change
 * in when a kind starts counting, or in what it waits for, shows up as a difference of frames.
 * Several tests emit the same pooled template twice to catch state left over from the first run.
 */
#include "foundation/engine/effects/EffectKinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/engine/effects/tests/EffectTestSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Engine::Effects::Testing {

using Platform::AnimationClip;
using Platform::ParticleSystem;
using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;
using Vask::TaskState;

// ---- ParticleEffect ---------------------------------------------------------------------------

class ParticleEffectTest : public EffectTest {
protected:
    // A pooled template with one system emitting one particle a frame, each living 0.1 s.
    ParticleEffect& MakeParticleTemplate(EmitMode mode, float startDelay, float duration, float emissionTime) {
        ParticleEffect& blueprint = MakeTemplate<ParticleEffect>("Sparks");
        ParticleSystem& system = blueprint.sceneNode().AddComponent<ParticleSystem>();
        // At 50 particles a second, one a frame means frames of 0.02 s, so a life of 0.1 s lasts
        // about five frames.
        system.SetEmissionRate(50.0f);
        system.SetStartLifetime(0.1f);
        system.SetStartSpeed(0.0f);
        blueprint.SetIsPooled(true);
        blueprint.SetMode(mode);
        blueprint.SetStartDelay(startDelay);
        blueprint.SetDuration(duration);
        blueprint.SetEmissionTime(emissionTime);
        return blueprint;
    }

    // Emits the template and points system at the new instance's particle system, so later checks
    // read the instance and not the template. The reference cast throws if the started task is of
    // another kind.
    ParticleEffect& Start(ParticleEffect& blueprint) {
        blueprint.Emit(Vector3::zero, std::nullopt, {}, Watch());
        auto& instance = dynamic_cast<ParticleEffect&>(*started.back());
        system = instance.GetComponent<ParticleSystem>();
        return instance;
    }

    // Frames until the last started instance ends (a limit of 1000).
    int FramesToEnd() {
        // Counts from the ends already recorded, so earlier runs in the same test do not matter.
        // Call it before the effect ends: afterwards no new end arrives and it returns the limit,
        // 1000.
        const std::size_t before = ends.size();
        int frames = 0;
        while (ends.size() == before && frames < 1000) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // Null until Start, then the system of the last started instance; not owned here.
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleEffectTest, EmitOnceBurstsOnceAfterItsDelayAndEndsItsDurationLater) {
    ParticleEffect& instance = Start(MakeParticleTemplate(EmitMode::EmitOnce, 0.5f, 1.0f, 0.0f));
    std::vector<Platform::Particle> held(3);
    // Lives of 100 s outlast the test, so no particle dies and the count changes only through the
    // burst.
    for (Platform::Particle& p : held) p.remainingLifetime = p.startLifetime = 100.0f;
    system->WriteParticles(held);

    const int burstFrame = FramesUntil(0.5f);
    for (int frame = 1; frame <= burstFrame; ++frame) {
        RunFrames(1);
        SCOPED_TRACE(frame);
        // The three held particles stay three through the delay and become six in the burst frame.
        // Emission is off throughout, so the rise cannot come from the normal rate.
        EXPECT_EQ(system->particleCount(), frame < burstFrame ? 3 : 6) << "the burst doubles what each system holds";
        EXPECT_FALSE(system->emissionEnabled());
    }
    // Counting starts after the burst frame, so the duration of 1 s runs from the burst and not
    // from the start.
    EXPECT_EQ(FramesToEnd(), FramesUntil(1.0f));
    EXPECT_EQ(system->particleCount(), 0) << "ended: the node is deactivated";
    EXPECT_FALSE(instance.sceneNode().activeSelf());
    EXPECT_FALSE(ends.back().isCancelled);
}

TEST_F(ParticleEffectTest, UntilStopOutlivesItsDurationWhileParticlesLiveAndEndsWithTheLast) {
    ParticleEffect& instance = Start(MakeParticleTemplate(EmitMode::UntilStop, 0.0f, 0.05f, 0.0f));
    EXPECT_TRUE(system->emissionEnabled()) << "no delay: emitting at once";
    // Ten frames are about 0.2 s, well past the duration of 0.05 s, yet living particles keep the
    // effect Active.
    RunFrames(10);
    EXPECT_EQ(instance.State(), TaskState::Active);
    EXPECT_GT(system->particleCount(), 0);

    instance.AskStop();
    EXPECT_FALSE(system->emissionEnabled());
    int frames = 0;
    while (ends.empty() && frames < 100) {
        // Read before the frame because the step judges the particles left by the frame before.
        // The effect therefore ends one frame after the count is first seen to reach zero, not in
        // the same frame.
        const int seen = system->particleCount();  // what this frame's step finds
        RunFrames(1);
        ++frames;
        EXPECT_EQ(ends.empty(), seen > 0) << "frame " << frames;
    }
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ParticleEffectTest, UntilStopWithoutParticlesStillRunsPastTheMinimumTime) {
    ParticleEffect& blueprint = MakeParticleTemplate(EmitMode::UntilStop, 0.0f, 0.05f, 0.0f);
    // Set on the template before Start, so the instance is made with a rate of zero. Here system
    // is still null.
    blueprint.GetComponent<ParticleSystem>()->SetEmissionRate(0.0f);
    Start(blueprint);
    EXPECT_EQ(FramesToEnd(), FramesUntil(ParticleEffect::MinimumParticlesTimeCheck, true));
}

TEST_F(ParticleEffectTest, EmitTimeCutsEmissionAfterItsEmissionTimeAndEndsAfterItsDuration) {
    Start(MakeParticleTemplate(EmitMode::EmitTime, 0.0f, 1.0f, 0.3f));
    const int cut = FramesUntil(0.3f);
    RunFrames(cut - 1);
    EXPECT_TRUE(system->emissionEnabled());
    RunFrames(1);
    EXPECT_FALSE(system->emissionEnabled());
    // The frames before the cut are added back because the duration runs from the start: cut at
    // 0.3 s, the effect ends about 0.7 s later, not 1 s later.
    EXPECT_EQ(cut + FramesToEnd(), FramesUntil(1.0f));
}

// A reused instance ended while emitting; its next start delay must stay silent.
TEST_F(ParticleEffectTest, AReusedInstanceEmitsNothingDuringItsStartDelay) {
    // An emission time of 0 makes no cut, so the run ends with emission still on. That is the
    // leftover state the second round has to cope with.
    ParticleEffect& blueprint = MakeParticleTemplate(EmitMode::EmitTime, 0.5f, 1.0f, 0.0f);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ParticleEffect& instance = Start(blueprint);
        const int delay = FramesUntil(0.5f);
        for (int frame = 1; frame < delay; ++frame) {
            RunFrames(1);
            ASSERT_EQ(system->particleCount(), 0) << "frame " << frame;
        }
        // The first of these frames completes the delay and the second already belongs to the
        // duration, hence the one frame less expected below.
        RunFrames(2);
        EXPECT_GT(system->particleCount(), 0);
        EXPECT_EQ(FramesToEnd(), FramesUntil(1.0f) - 1);
        EXPECT_TRUE(system->emissionEnabled()) << "ended while emitting";
        // The host hands an ended task back on its next pass; without this frame the instance
        // would not be parked for the next round.
        RunFrames(1);
        EXPECT_TRUE(Parked(instance));
    }
    // Without this the second round could have run on a new instance and shown nothing about
    // reuse.
    EXPECT_EQ(started[0], started[1]);
}

TEST_F(ParticleEffectTest, WithoutADelayEmitOnceEmitsFromTheStartInsteadOfBursting) {
    ParticleEffect& instance = Start(MakeParticleTemplate(EmitMode::EmitOnce, 0.0f, 0.2f, 0.0f));
    EXPECT_TRUE(system->emissionEnabled());
    RunFrames(3);
    // One particle a frame for three frames, all younger than 0.1 s; a burst would have given
    // another count.
    EXPECT_EQ(system->particleCount(), 3);
    instance.AskStop();
    EXPECT_FALSE(system->emissionEnabled());
    // AskStop turns emission off but does not shorten the run, which still ends 0.2 s after its
    // start.
    EXPECT_EQ(3 + FramesToEnd(), FramesUntil(0.2f));
}

// ---- AnimationEffect --------------------------------------------------------------------------

class AnimationEffectTest : public EffectTest {
protected:
    // Plays "Idle" (0.5 s, not looping) on activation; "Pop" (0.2 s) when asked to stop.
    AnimationEffect& MakeAnimationTemplate() {
        AnimationEffect& blueprint = MakeTemplate<AnimationEffect>("Pop");
        auto& animation = blueprint.sceneNode().AddComponent<Platform::ClipAnimation>();
        animation.SetClip(&AnimationClip::Create("Idle", 0.5f));
        animation.AddClip(&AnimationClip::Create("Pop", 0.2f), "Pop");
        blueprint.SetEndAnimation("Pop");
        blueprint.SetIsPooled(true);
        return blueprint;
    }
};

TEST_F(AnimationEffectTest, EndsWhenItsEndClipHasPlayedAndAReusedOneOnlyWhenAskedAgain) {
    AnimationEffect& blueprint = MakeAnimationTemplate();
    blueprint.Emit(Vector3::zero, std::nullopt, {}, Watch());
    auto& instance = dynamic_cast<AnimationEffect&>(*started[0]);
    // Fifty frames are about 1 s, twice the length of Idle.
    RunFrames(50);
    EXPECT_EQ(instance.State(), TaskState::Active) << "its clip ended, but nobody asked it to stop";

    instance.AskStop();
    EXPECT_TRUE(instance.GetComponent<Platform::ClipAnimation>()->IsPlaying("Pop"));
    RunFrames(FramesUntil(0.2f) + 1);
    ASSERT_EQ(ends.size(), 1u);
    // Lets the host return the ended instance to the pool, so that the next Emit takes the same
    // one.
    RunFrames(1);

    blueprint.Emit(Vector3::zero, std::nullopt, {}, Watch());
    EXPECT_EQ(started[1], started[0]);
    // An end request kept from the first run would end this one within these frames.
    RunFrames(50);
    EXPECT_EQ(instance.State(), TaskState::Active) << "the end request of the last run is gone";
    EXPECT_EQ(ends.size(), 1u);
}

// ---- AnimatorParticleEffect -------------------------------------------------------------------

class AnimatorParticleEffectTest : public EffectTest {};

TEST_F(AnimatorParticleEffectTest, StaysWhereItIsAndEndsWithItsAnimatorsState) {
    AnimatorParticleEffect& blueprint = MakeTemplate<AnimatorParticleEffect>("Burst");
    SceneNode& child = SceneNode::CreateTemplate("Body");
    // The animator goes on a child, so the effect has to look below its own node to find it.
    child.transform().SetParent(&blueprint.transform());
    auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
    controller.AddLayer("Base").AddState("Play", &AnimationClip::Create("play", 0.5f));
    child.AddComponent<Platform::Animator>().SetController(&controller);
    blueprint.SetIsPooled(true);

    blueprint.Emit(Vector3(3, 0, 0), std::nullopt, {}, Watch());
    auto& instance = dynamic_cast<AnimatorParticleEffect&>(*started[0]);
    // This kind is not placed as _emitPlaced does it: it sets no Blueprint, and its instance stays
    // under the pool root instead of moving to ContainerTransform.
    EXPECT_EQ(instance.Blueprint(), nullptr);
    EXPECT_EQ(instance.transform().parent(), Pooling::StaticPool::PoolObjectTransform.Get());
    EXPECT_EQ(instance.transform().position(), Vector3(3, 0, 0));
    ASSERT_NE(instance.Animator(), nullptr);

    RunFrames(FramesUntil(0.5f));
    EXPECT_TRUE(ends.empty());
    // The state lasts 0.5 s and the effect must still run at that point; the three extra frames
    // leave room for the step that notices the end.
    RunFrames(3);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].isCancelled);
}

TEST_F(AnimatorParticleEffectTest, WithoutAnAnimatorEndsWhenNoSystemIsAliveUnlessItDoesNotStopByItself) {
    struct Case {
        const char* name;
        bool withSystem;
        bool autoStop;
        bool endsInTheFirstStep;
    };
    // The first and last rows both lack a particle system and differ only in autoStop, so that
    // flag alone decides whether the effect ends in its first step.
    const Case cases[] = {
        {"no system", false, true, true},
        {"a live system", true, true, false},
        {"no auto stop", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are shared by the rows, and started[0] below must be this row's instance.
        ends.clear();
        started.clear();
        AnimatorParticleEffect& blueprint = MakeTemplate<AnimatorParticleEffect>("Burst");
        blueprint.IsAutoStop = c.autoStop;
        if (c.withSystem) blueprint.sceneNode().AddComponent<ParticleSystem>().SetStartLifetime(0.5f);
        blueprint.Emit(Vector3::zero, std::nullopt, {}, Watch());
        RunFrames(1);
        EXPECT_EQ(ends.size(), c.endsInTheFirstStep ? 1u : 0u);
        if (!c.withSystem) continue;
        auto& instance = dynamic_cast<AnimatorParticleEffect&>(*started[0]);
        // Stops the emission only; the particles already out live up to 0.5 s more, and the effect
        // waits for them.
        instance.GetComponent<ParticleSystem>()->Stop();
        RunFrames(FramesUntil(0.5f) + 2);
        EXPECT_EQ(ends.size(), 1u) << "once its particles are gone";
    }
}

}  // namespace Kestrel::Engine::Effects::Testing
