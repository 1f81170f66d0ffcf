/*
 * Checks the shared random generator and the scripts that replace its draws. While a script object
 * lives, draws take its values in order, with integers and floats in separate queues, and fall
 * back to the generator once the queue is empty. Seeding, the saved state and the engine reset all
 * act on one global state, so the tests seed or reset before comparing sequences.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

class EngineRandom : public Testing::EngineTest {};

TEST_F(EngineRandom, ScriptedDrawsReturnTheScriptedValuesThenTheGenerator) {
    Random::InitState(5);
    const Random::State before = Random::state();
    {
        RandomScript script = Random::Script({1, 0, 2}, {0.25f});
        EXPECT_EQ(Random::Range(0, 10), 1);
        EXPECT_EQ(Random::Range(5, 6), 0);  // as scripted, not mapped into the range
        EXPECT_EQ(Random::Range(0, 10), 2);
        EXPECT_EQ(Random::Range(-3.0f, 3.0f), 0.25f);
        EXPECT_EQ(script.remainingIntegers(), 0u);
        EXPECT_EQ(Random::state(), before);  // scripted draws leave the generator alone
        const int drawn = Random::Range(0, 10);
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 10);
        {
            // A script may be opened while another is alive; it goes at the end of its block,
            // before the outer one.
            RandomScript inner = Random::ScriptFloats({0.5f});
            EXPECT_EQ(Random::value(), 0.5f);
        }
    }
    Random::InitState(5);
    const int first = Random::Range(0, 1000);
    Random::InitState(5);
    RandomScript gone = Random::Script({7});
    { RandomScript moved = std::move(gone); }  // removed with the object that owns it
    // The draw gives the seeded value, not the scripted 7: moving handed the script to the inner
    // object, whose end removed it, and the emptied source keeps nothing behind.
    EXPECT_EQ(Random::Range(0, 1000), first);
}

TEST_F(EngineRandom, IntegerRangeIncludesMinExcludesMax) {
    struct Case {
        int min, max;
    };
    // An empty or reversed range gives min, so {5, 2} yields 5. The last case spans 4294967295
    // values, more than an int holds, so a width computed as int would overflow.
    const Case cases[] = {{0, 0}, {3, 3}, {5, 2}, {0, 1}, {-2, 2}, {2147483000, 2147483647}, {-2147483647 - 1, 2147483647}};
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const int v = Random::Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min) << c.min << " " << c.max;
            } else {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            }
        }
    }
    EXPECT_EQ(Random::Range(0, 0), 0);
}

TEST_F(EngineRandom, FloatRangeStaysWithinBothEnds) {
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        // Unlike the integer range, the upper end is allowed here.
        ASSERT_LE(v, 2.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(EngineRandom, SameSeedSameSequenceAndResetReturnsToTheStartState) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(Random::Range(0, 1 << 30));
        return v;
    };
    // Drawn before any seeding in this test, so it records the sequence that the reset must bring
    // back.
    const std::vector<int> start = draw();
    Random::InitState(42);
    const std::vector<int> a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    EXPECT_NE(a, start);
    Engine::Reset();
    EXPECT_EQ(draw(), start);
    Random::SetState({0, 0, 0, 0});  // would stall the generator
    EXPECT_NE(Random::state(), (Random::State{0, 0, 0, 0}));
}

}  // namespace
TEST_F(EngineRandom, PointInUnitCircleTakesTheRadiusFromTheFirstDrawAndTheAngleFromTheSecond) {
    struct Case {
        float radiusDraw, angleDraw;
        Vector2 expected;
    };
    const Case cases[] = {
        {0.25f, 0.0f, {0.5f, 0.0f}},   // radius √0.25
        {1.0f, 0.25f, {0.0f, 1.0f}},   // a quarter turn
        {0.0f, 0.7f, {0.0f, 0.0f}},
        {0.81f, 0.5f, {-0.9f, 0.0f}},
    };
    for (const Case& c : cases) {
        RandomScript script = Random::ScriptFloats({c.radiusDraw, c.angleDraw});
        const Vector2 p = Random::PointInUnitCircle();
        EXPECT_NEAR(p.x, c.expected.x, 1e-6f) << c.radiusDraw << ", " << c.angleDraw;
        EXPECT_NEAR(p.y, c.expected.y, 1e-6f) << c.radiusDraw << ", " << c.angleDraw;
        EXPECT_EQ(script.remainingFloats(), 0u);
    }
    Random::InitState(3);
    // The scripts are gone by now, so these points come from the seeded generator; the slack
    // covers rounding in the sine and cosine at radius 1.
    for (int i = 0; i < 1000; ++i) EXPECT_LE(Random::PointInUnitCircle().magnitude(), 1.0f + 1e-6f);
}

}  // namespace Platform
