#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/AnimationCurve.h"
#include "platform/runtime/Type.h"

using namespace Platform;

namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysTheEndValuesOutsideAndZeroWithoutKeys) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);

    // Flat tangents: the smooth step 3s^2 - 2s^3 between the values.
    const AnimationCurve ease{{0, 0}, {1, 1}};
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

    // Tangents equal to the slope between the keys give the straight line.
    const AnimationCurve line{{0, 0.5f, 1, 1}, {1, 1.5f, 1, 1}};
    EXPECT_NEAR(line.Evaluate(0.25f), 0.75f, 1e-6f);
    EXPECT_EQ(line.Evaluate(-3.0f), 0.5f);
    EXPECT_EQ(line.Evaluate(7.0f), 1.5f);
    EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.5f);

    // The segment holding the time is taken; the span scales the tangents (here 2 units long).
    const AnimationCurve three{{0, 0, 0, 0}, {1, 1, 0, 2}, {3, 5, 2, 0}};
    EXPECT_FLOAT_EQ(three.Evaluate(1.0f), 1.0f);
    // s = 0.5: 0.5 * 1 + 0.125 * 2 * 2 + 0.5 * 5 - 0.125 * 2 * 2 = 3.
    EXPECT_FLOAT_EQ(three.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(three.length(), 3);

    // Two keys at one time: no division by a zero span.
    const AnimationCurve step{{0, 0}, {1, 0}, {1, 2}, {2, 2}};
    EXPECT_TRUE(std::isfinite(step.Evaluate(1.0f)));
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurveTest, KeysAreRecordsContentCanSet) {
    const Type& curve = TypeOf<AnimationCurve>();
    ASSERT_NE(curve.FindDataMember("keys"), nullptr);
    const Type& key = TypeOf<Keyframe>();
    for (const char* name : {"time", "value", "inTangent", "outTangent"}) EXPECT_NE(key.FindDataMember(name), nullptr) << name;
}

}  // namespace
