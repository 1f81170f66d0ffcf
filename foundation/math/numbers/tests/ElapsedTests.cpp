/*
 * Exercises three small timers: one that counts time up to a target, one that counts down, and one
 * that counts events. A number assigned at construction is the target; the running value changes
 * with each check, so the order of the calls in a test matters. The forms without an argument read
 * the frame delta of the engine, which is global and is reset around the test that uses it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/math/numbers/FloatElapsed.h"
#include "foundation/math/numbers/FloatRemaining.h"
#include "foundation/math/numbers/IntElapsed.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Kestrel {
namespace {

TEST(FloatElapsed, FiresOncePerPeriodAndKeepsTheOvershoot) {
    FloatElapsed timer = 1;
    EXPECT_FALSE(timer.CheckElapsed(0.6f));
    // 0.6 + 0.6 = 1.2 passes the target of 1, and only the target is taken off. Keeping the 0.2
    // prevents drift over many periods.
    EXPECT_TRUE(timer.CheckElapsed(0.6f));
    EXPECT_FLOAT_EQ(timer.Value, 0.2f);
    EXPECT_FALSE(timer.CheckElapsed(0.6f));
    EXPECT_FLOAT_EQ(timer.Value, 0.8f);

    timer.Reset();
    EXPECT_TRUE(timer.CheckElapsed(2.5f));  // several periods still fire once per check
    EXPECT_FLOAT_EQ(timer.Value, 1.5f);
    // A step of zero fires again because 1.5 is still over the target; a long frame is thus worked
    // off one period per check.
    EXPECT_TRUE(timer.CheckElapsed(0.0f));
    EXPECT_FLOAT_EQ(timer.Value, 0.5f);
    // The cast reads the running value, which starts at 0, and not the target.
    EXPECT_EQ(static_cast<std::int32_t>(FloatElapsed(1.0f)), 0);
}

TEST(FloatElapsed, NonResettingChecksNeverLowerTheValue) {
    FloatElapsed timer = 1.0f;
    EXPECT_FALSE(timer.Step(0.5f));
    EXPECT_TRUE(timer.CheckElapsedNonResetting(0.5f));
    EXPECT_TRUE(timer.Step(0.0f));
    EXPECT_FLOAT_EQ(timer.Value, 1.0f);
    EXPECT_FLOAT_EQ(timer.Normalized(), 1.0f);
}

TEST(FloatElapsed, CountdownRefillsByTheTarget) {
    FloatElapsed timer = 1;
    timer.Value = 0.3f;
    // 0.3 - 0.4 = -0.1, and adding the target of 1 gives 0.9, so the shortfall carries over into
    // the next period.
    EXPECT_TRUE(timer.CheckRemaining(0.4f));
    EXPECT_FLOAT_EQ(timer.Value, 0.9f);
    EXPECT_FALSE(timer.CheckRemaining(0.4f));
}

TEST(FloatElapsed, WritingIsEnabledDisables) {
    for (const bool value : {true, false}) {
        FloatElapsed timer = 2;
        ASSERT_TRUE(timer.IsEnabled());
        timer.SetIsEnabled(value);
        EXPECT_FALSE(timer.IsEnabled());
    }
}

TEST(FloatElapsed, FrameDeltaForms) {
    Platform::Engine::Reset();
    Platform::Engine::RunFrame(0.1f);
    ASSERT_FLOAT_EQ(Platform::Time::deltaTime(), 0.1f);

    FloatElapsed timer = 1;
    // With a frame of 0.1 the value would go from 1.95 to 2.05 and cross a whole number; 1.5 to
    // 1.6 does not. The remaining form looks the other way, from 2.05 down to 1.95.
    timer.Value = 1.95f;
    EXPECT_TRUE(timer.WillChangeElapsedInt());
    timer.Value = 1.5f;
    EXPECT_FALSE(timer.WillChangeElapsedInt());
    timer.Value = 2.05f;
    EXPECT_TRUE(timer.WillChangeRemainingInt());

    timer.Value = 0.0f;
    EXPECT_FALSE(timer.CheckElapsed());
    EXPECT_FLOAT_EQ(timer.Value, 0.1f);
    Platform::Engine::Reset();
}

TEST(FloatRemaining, CountsDownOnceAndOvershoots) {
    FloatRemaining remaining = 2;
    EXPECT_FALSE(remaining.CheckRemaining(1.5f));
    EXPECT_TRUE(remaining.CheckRemaining(1.0f));
    EXPECT_FLOAT_EQ(remaining.Value, -0.5f);
    // The progress is 2.5 used out of 2, so it is not capped at 1.
    EXPECT_FLOAT_EQ(remaining.Normalized(), 1.25f);
    EXPECT_TRUE(remaining.CheckRemaining(0.0f));  // no refill

    FloatRemaining fresh = 3.5f;
    EXPECT_FALSE(fresh.IsElapsed());
    EXPECT_EQ(static_cast<std::int32_t>(fresh), 3);
    // Reset leaves a countdown elapsed rather than full; it does not start another run.
    fresh.Reset();
    EXPECT_TRUE(fresh.IsElapsed());
}

TEST(IntElapsed, FiresEveryNthEvent) {
    IntElapsed counter = 3;
    const bool expected[] = {false, false, true, false, false, true};
    for (const bool e : expected) EXPECT_EQ(counter.CheckElasped(), e);
    // The sixth event has just brought the counter back to 0, so 0 + 4 - 3 leaves 1.
    EXPECT_TRUE(counter.CheckElasped(4));  // 0 + 4, one left over
    EXPECT_EQ(static_cast<std::int32_t>(counter), 1);
}

}  // namespace
}  // namespace Kestrel
