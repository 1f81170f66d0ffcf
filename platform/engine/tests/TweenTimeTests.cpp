// Tween clocks and time scales, and punches.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

// Drives a float through the tween engine and notes when the tween ends. Each test gets a new
// fixture, so value and completedAt begin afresh per test, but not per pass of a loop inside one.
class TweenTime : public Testing::EngineTest {
protected:
    // A linear 1 s tween of value from 0 to 1 that notes the time it completes at.
    Tween Linear() {
        // The callbacks hold this, so a tween made here must not run on after the fixture is gone.
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([this] { completedAt = Time::time(); });
    }
    // Runs 1/60 s frames until the tween ends (at most 1,000), calling atFrame before each.
    void RunUntilDead(const Tween& tween, const std::function<void(int frame)>& atFrame = {}) {
        // The cap stops a tween that never ends, such as one held at scale 0, from hanging the
        // test. Because atFrame runs first, a change made for frame n already applies to frame n.
        for (int frame = 1; frame <= 1000 && tween.IsActive(); ++frame) {
            if (atFrame) atFrame(frame);
            Engine::RunFrame(1.0f / 60.0f);
        }
    }

    float value = 0.0f;
    // Stays at -1 when no tween completes, which makes the time checks fail instead of passing by
    // chance.
    float completedAt = -1.0f;
};

TEST_F(TweenTime, TimeScaleStretchesEveryStep) {
    Tween slow = Linear().SetTimeScale(0.3f);
    EXPECT_EQ(slow.timeScale(), 0.3f);
    RunUntilDead(slow);
    // 1 / 0.3 is 3.333 s, or 200 frames. The tolerance is half a frame, so ending one frame early
    // or late fails.
    EXPECT_NEAR(completedAt, 1.0f / 0.3f, 0.5f / 60.0f);
}

TEST_F(TweenTime, AScaleChangedWhileRunningStretchesTheRest) {
    Tween t = Linear();
    const float start = Time::time();
    RunUntilDead(t, [&](int frame) {
        // Frames 1 to 30 run at full speed and cover 0.5 s. The other half takes 0.5 / 0.3 = 1.667
        // s, or 100 frames, so the end comes after 130 frames.
        if (frame == 31) t.SetTimeScale(0.3f);
    });
    EXPECT_NEAR(completedAt - start, 0.5f + 0.5f / 0.3f, 0.5f / 60.0f);
}

TEST_F(TweenTime, ZeroScaleHoldsATweenAndASequenceScalesItsWholeTimeline) {
    Tween held = Linear();
    Engine::RunFrame(0.25f);
    held.SetTimeScale(0.0f);
    Engine::RunFrames(4, 0.25f);
    // Four frames add a whole second that counts for nothing. Quarters are exact in binary, which
    // allows an exact comparison.
    EXPECT_EQ(value, 0.25f);
    // A zero scale is not a pause: the tween still counts as playing and goes on from 0.25 once
    // the scale returns.
    EXPECT_TRUE(held.IsPlaying());
    held.SetTimeScale(1.0f);
    Engine::RunFrame(0.25f);
    EXPECT_EQ(value, 0.5f);
    held.Kill();

    float child = 0.0f;
    int called = 0;
    TweenSequence s = Tweens::Sequence();
    s.SetDelay(0.5f)
        .SetTimeScale(2.0f);  // the delay is a step too
    // The callbacks capture locals by reference, so the sequence has to end before child and
    // called go out of scope.
    s.Append(Tweens::To<float>([&] { return child; }, [&](float v) { child = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++called; });
    Engine::RunFrame(0.25f);  // the delay done
    EXPECT_EQ(child, 0.0f);
    // At scale 2 a frame of 0.25 s moves the timeline by 0.5 s, half of the child's second.
    Engine::RunFrame(0.25f);
    EXPECT_EQ(child, 0.5f);
    // The child and the callback behind it both fall at the end of the timeline, so this one frame
    // finishes the child, calls back once and ends the sequence.
    Engine::RunFrame(0.25f);
    EXPECT_EQ(child, 1.0f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTime, BadTimeScalesAreRefused) {
    Tween t = Linear();
    // NaN needs its own case because it fails every ordered comparison, so a bare test for less
    // than zero would let it through.
    for (float bad : {-0.5f, FloatMath::Infinity, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(t.SetTimeScale(bad), ArgumentOutOfRangeException) << bad;
    // A refused value leaves the earlier scale in place.
    EXPECT_EQ(t.timeScale(), 1.0f);
}

TEST_F(TweenTime, APhysicsStepTweenEndsAfterFiftyStepsAtAnyFrameRate) {
    for (const float frame : {1.0f / 30.0f, 1.0f / 120.0f}) {
        Engine::Reset();
        int steps = 0;  // counted by a Physics hook, which runs after the physics-step tweens
        // Declared after steps, so the hook is gone before the counter it writes to.
        ScopedFrameHook counter(FramePhase::Physics, [&] { ++steps; });
        int updates = 0, stepsAtEnd = -1;
        Tween t = Linear()
                      .SetClock(TweenClock::PhysicsStep)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { stepsAtEnd = steps; });
        EXPECT_EQ(t.clock(), TweenClock::PhysicsStep);
        for (int i = 0; i < 1000 && t.IsActive(); ++i) Engine::RunFrame(frame);
        // One second in 50 steps means steps of 0.02 s. A frame of 1/30 s holds one or two of them
        // and a frame of 1/120 s none or one, yet the count must not change.
        EXPECT_EQ(updates, 50) << frame;
        EXPECT_EQ(stepsAtEnd, 49) << "completes in the 50th step, before its physics";
    }
}

TEST_F(TweenTime, ClocksPickTheirTime) {
    struct Case {
        TweenClock clock;
        float timeScale;
        float expected;  // after 4 frames of 0.1 s with fixed steps of 0.05 s
    };
    const Case cases[] = {
        {TweenClock::Frame, 0.5f, 0.2f},
        {TweenClock::Unscaled, 0.5f, 0.4f},
        {TweenClock::PhysicsStep, 0.5f, 0.2f},  // four steps of 0.05 s in the scaled 0.2 s
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Time::SetFixedDeltaTime(0.05f);
        // This is the engine's scale, not the tween's own. Four frames of 0.1 s at 0.5 give 0.2 s
        // of scaled time, while the unscaled clock still sees 0.4 s.
        Time::SetTimeScale(c.timeScale);
        // The tween reads its start from value, which still holds the result of the case before.
        value = 0.0f;
        Tween t = Linear().SetClock(c.clock);
        Engine::RunFrames(4, 0.1f);
        EXPECT_NEAR(value, c.expected, 1e-5f) << static_cast<int>(c.clock);
        // The tween is only part of the way through, so it is ended before the next case reuses
        // value.
        t.Kill();
    }
    Tween t = Linear().SetUnscaled();
    EXPECT_EQ(t.clock(), TweenClock::Unscaled);
    t.SetUnscaled(false);
    EXPECT_EQ(t.clock(), TweenClock::Frame);
}

TEST_F(TweenTime, PunchOfTheRotationFollowsTheDampedWave) {
    SceneNode& node = SceneNode::Create("padlock");
    Tween punch = Tweens::Punch(node.transform(), PunchKind::Rotation, Vector3(0, 0, 8), 1.7f, 10, 1.1f);
    // The signed difference from 0 makes a turn of -6.8 degrees read as such even where the Euler
    // angle is given as 353.2.
    const auto z = [&] { return FloatMath::DeltaAngle(0.0f, node.transform().localEulerAngles().z); };
    // 0.085 of 1.7 s is u = 0.05. With 10 half waves sin(10πu) is 1, and the damping 1 − u leaves
    // 8 * 0.95 = 7.6.
    Engine::RunFrame(0.085f);
    EXPECT_NEAR(z(), 7.6f, 1e-3f);
    // Now u = 0.255 / 1.7 = 0.15, the sine is −1 and 8 * 0.85 = 6.8. An elasticity of 1.1 taken as
    // it is would give -7.48.
    Engine::RunFrame(0.17f);
    EXPECT_NEAR(z(), -6.8f, 1e-3f);  // elasticity above 1 counts as 1
    // Brings the total to 1.7 s, the full duration.
    Engine::RunFrame(1.445f);
    EXPECT_EQ(node.transform().localRotation(), Quaternion::identity);
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTime, PunchesOfEachKindScaleTheirNegativeHalfWavesAndEndAtTheStart) {
    struct Case {
        PunchKind kind;
        // A plain function pointer is enough because the lambdas below capture nothing.
        Vector3 (*read)(const Transform&);
    };
    const Case cases[] = {
        {PunchKind::Position, [](const Transform& t) { return t.localPosition(); }},
        {PunchKind::Rotation, [](const Transform& t) { return t.localEulerAngles(); }},
        {PunchKind::Scale, [](const Transform& t) { return t.localScale(); }},
    };
    for (const Case& c : cases) {
        SceneNode& node = SceneNode::Create("n");
        node.transform().SetLocalPosition({1, 2, 3});
        node.transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
        node.transform().SetLocalScale({2, 2, 2});
        // Read back through the same accessor as the later checks, so a rotation is compared in
        // the form that accessor gives.
        const Vector3 start = c.read(node.transform());
        // A different amount on each axis shows up axes that are mixed up.
        const Vector3 amount(1, 2, 4);
        Tweens::Punch(node.transform(), c.kind, amount, 1.0f, 2, 0.5f);
        Engine::RunFrame(0.25f);  // sin(π/2) = 1, (1 − u) = 0.75
        EXPECT_TRUE(Testing::Near(c.read(node.transform()), start + amount * 0.75f, 1e-3f));
        Engine::RunFrame(0.5f);  // sin(3π/2) = −1 halved by the elasticity, (1 − u) = 0.25
        EXPECT_TRUE(Testing::Near(c.read(node.transform()), start - amount * 0.125f, 1e-3f));
        Engine::RunFrame(0.25f);
        EXPECT_TRUE(Testing::Near(c.read(node.transform()), start, 1e-4f)) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace Platform
