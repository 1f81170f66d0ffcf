/*
 * Checks the scalar math helpers at their edges: ties, signed zero, saturation, NaN, empty ranges
 * and wrap-around at 360 degrees. Most are pure functions compared with tables or single values,
 * so no engine fixture is needed. The damping functions differ in that they read and update a
 * velocity which the caller keeps between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/FloatMath.h"

using Platform::FloatMath;

TEST(MathfTests, ApproximatelyUsesRelativeToleranceAndDenormalFloor) {
    struct Case { float a, b; bool expected; };
    // The rows fit a tolerance of about a millionth of the larger value: at 1e6 a gap of 0.5
    // passes and one of 2 does not. Next to zero a fixed floor takes over, where 7 Epsilon passes
    // and 8 is already too far.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.000002f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, FloatMath::Epsilon * 7.0f, true},
        {0.0f, FloatMath::Epsilon * 8.0f, false},
        {0.0f, 1e-30f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatMath::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathfTests, RoundingHalvesToEvenAndSaturates) {
    struct Case { float v; float round; int roundToInt, floorToInt, ceilToInt; };
    // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The negative rows
    // tell floor from truncation: -2.7 floors to -3 and its ceiling is -2.
    const Case cases[] = {
        {0.5f, 0.0f, 0, 0, 1},
        {1.5f, 2.0f, 2, 1, 2},
        {2.5f, 2.0f, 2, 2, 3},
        {-0.5f, -0.0f, 0, -1, 0},
        {-1.5f, -2.0f, -2, -2, -1},
        {-2.7f, -3.0f, -3, -3, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatMath::Round(c.v), c.round) << c.v;
        EXPECT_EQ(FloatMath::RoundToInt(c.v), c.roundToInt) << c.v;
        EXPECT_EQ(FloatMath::FloorToInt(c.v), c.floorToInt) << c.v;
        EXPECT_EQ(FloatMath::CeilToInt(c.v), c.ceilToInt) << c.v;
    }
    // Casting a float that does not fit an int is undefined in C++, so the helpers have to settle
    // these cases before the cast: too large gives the maximum, minus infinity the minimum, NaN
    // gives 0.
    EXPECT_EQ(FloatMath::RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(FloatMath::FloorToInt(-FloatMath::Infinity), std::numeric_limits<int>::min());
    EXPECT_EQ(FloatMath::CeilToInt(std::nanf("")), 0);
}

TEST(MathfTests, ScalarHelpers) {
    EXPECT_EQ(FloatMath::Sign(0.0f), 1.0f);
    EXPECT_EQ(FloatMath::Sign(-0.0f), 1.0f);
    EXPECT_EQ(FloatMath::Sign(-3.0f), -1.0f);
    EXPECT_EQ(FloatMath::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(FloatMath::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    EXPECT_EQ(FloatMath::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(FloatMath::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    // Repeat wraps negative input upwards, -1 + 360 = 359. PingPong goes up to 2 and one step
    // back, so 3 gives 1.
    EXPECT_FLOAT_EQ(FloatMath::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(FloatMath::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(FloatMath::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(FloatMath::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Half of the short way: 350 + 20 * 0.5 = 360, and the result is not wrapped to 0.
    EXPECT_FLOAT_EQ(FloatMath::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(FloatMath::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(FloatMath::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_EQ(FloatMath::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_EQ(FloatMath::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(FloatMath::Max({3, 7, 2}), 7);
    EXPECT_EQ(FloatMath::Max(std::span<const float>()), 0.0f);
    // The smallest int has no positive counterpart, so it is expected back unchanged.
    EXPECT_EQ(FloatMath::Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

TEST(MathfTests, PowersOfTwo) {
    struct Case { int v, next, closest; bool isPower; };
    // 5 is nearer to 4 than to 8, while 6 is 2 away from both and the tie goes up. Zero and
    // negative values give 0, and 1 << 30, the largest power an int holds, must map to itself.
    const Case cases[] = {
        {0, 0, 0, false}, {1, 1, 1, true}, {2, 2, 2, true}, {3, 4, 4, false},
        {5, 8, 4, false}, {6, 8, 8, false}, {1000, 1024, 1024, false},
        {1 << 30, 1 << 30, 1 << 30, true}, {-4, 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatMath::NextPowerOfTwo(c.v), c.next) << c.v;
        EXPECT_EQ(FloatMath::ClosestPowerOfTwo(c.v), c.closest) << c.v;
        EXPECT_EQ(FloatMath::IsPowerOfTwo(c.v), c.isPower) << c.v;
    }
}

TEST(MathfTests, SmoothDampReachesTargetWithoutOvershootAndHonoursMaxSpeed) {
    // From below: monotone, never past the target, and within float noise of it in 2 s.
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    // The same velocity variable goes into every call, as it carries the motion from one step to
    // the next.
    for (int i = 0; i < 120; ++i) {
        value = FloatMath::SmoothDamp(value, 10.0f, velocity, 0.3f, FloatMath::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // A large step that would overshoot lands exactly on the target at rest.
    float jumpVelocity = 5.0f;
    EXPECT_EQ(FloatMath::SmoothDamp(9.9f, 10.0f, jumpVelocity, 0.1f, FloatMath::Infinity, 1.0f), 10.0f);
    EXPECT_EQ(jumpVelocity, 0.0f);

    // Limited speed: one step of 0.1 s moves at most maxSpeed * 0.1 plus the spring's own lag.
    float v2 = 0.0f;
    const float limited = FloatMath::SmoothDamp(0.0f, 100.0f, v2, 1.0f, 2.0f, 0.1f);
    EXPECT_GT(limited, 0.0f);
    EXPECT_LT(limited, 0.2f);

    // A zero time step at the target keeps a zero velocity rather than 0 / 0.
    float v3 = 0.0f;
    EXPECT_EQ(FloatMath::SmoothDamp(5.0f, 5.0f, v3, 0.3f, FloatMath::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(v3, 0.0f);

    float angleVelocity = 0.0f;
    // The target 10 is approached as 370, hence a result above 350.
    const float a = FloatMath::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 0.1f, FloatMath::Infinity, 0.05f);
    EXPECT_GT(a, 350.0f);  // the short way, through 360
}
