/*
 * Drives shakes and jumps through whole frames and compares the node's position with values worked
 * out by hand. Random draws are scripted before the tween is made, because a shake takes its
 * directions at that call, and frames are then run with steps that land on the ends or middles of
 * legs. Positions in mid-flight are compared with a tolerance, while final ones must match through
 * Equals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

class PathTweens : public Testing::EngineTest {};

// The tolerance of 1e-3 absorbs rounding from the sines and the summed frame times; a failure
// prints the whole vector, not just the component that differs.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << actual.ToString(4);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << actual.ToString(4);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << actual.ToString(4);
}

// Turns counter-clockwise from +x in the XY plane and leaves z at 0, so adding the result to a
// start keeps the start's depth.
Vector3 Polar(float length, float degrees) {
    const float r = degrees * FloatMath::Deg2Rad;
    return {length * std::cos(r), length * std::sin(r), 0.0f};
}

// The parent stands at x = 100, so a tween that wrote world instead of local positions would miss
// by 100 units. Two offsets make three legs of 1/3 s: out to the first, on to the second, and back
// to the start.
TEST_F(PathTweens, AShakeVisitsItsFadingOffsetsAndEndsExactlyAtItsStart) {
    SceneNode& parent = SceneNode::Create("parent");
    parent.transform().SetPosition(Vector3(100, 0, 0));
    SceneNode& label = SceneNode::Create("label");
    label.transform().SetParent(&parent.transform(), false);
    label.transform().SetLocalPosition(Vector3(5, 5, 1));
    // Two offsets (vibrato 2 over 1 s): at 0°, then 180° + 10° from it, at 20 and 10 units.
    const RandomScript draws = Random::ScriptFloats({0.0f, 10.0f});
    Tweens::Shake(label.transform(), 1.0f, 20.0f, 2, 90.0f, false, true);
    EXPECT_EQ(draws.remainingFloats(), 0u);

    const Vector3 start(5, 5, 1);
    Engine::RunFrame(1.0f / 3.0f);
    ExpectNear(label.transform().localPosition(), start + Polar(20, 0));
    Engine::RunFrame(1.0f / 6.0f);  // half way along the second leg
    ExpectNear(label.transform().localPosition(), start + (Polar(20, 0) + Polar(10, 190)) * 0.5f);
    Engine::RunFrame(1.0f / 6.0f);
    ExpectNear(label.transform().localPosition(), start + Polar(10, 190));
    Engine::RunFrame(1.0f / 3.0f);
    EXPECT_TRUE(label.transform().localPosition().Equals(start));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(PathTweens, AShakeDrawsOneDirectionPerOffset) {
    struct Case {
        float duration;
        int vibrato;
        std::size_t offsets;
    };
    // The count is duration times vibrato as a whole number, with at least one: 0.5 * 3 = 1.5
    // gives 2, while 0 and 0.04 * 10 = 0.4 both give 1.
    for (const Case c : {Case{1.0f, 10, 10}, Case{0.5f, 3, 2}, Case{1.0f, 0, 1}, Case{0.04f, 10, 1}}) {
        SceneNode& node = SceneNode::Create("n");
        const RandomScript draws = Random::ScriptFloats(std::vector<float>(20, 0.0f));
        Tweens::Shake(node.transform(), c.duration, 1.0f, c.vibrato);
        // No frame has run yet, so the draws counted here were all made by the call to Shake. The
        // script's 20 values exceed the largest case, which keeps the subtraction meaningful.
        EXPECT_EQ(20u - draws.remainingFloats(), c.offsets) << c.duration << " s, vibrato " << c.vibrato;
    }
}

TEST_F(PathTweens, WithoutRandomnessOrFadeEachOffsetIsTheOppositeOfTheLast) {
    SceneNode& node = SceneNode::Create("n");
    Tweens::Shake(node.transform(), 1.0f, 3.0f, 3, 0.0f, false, false);  // three offsets, four legs
    std::vector<Vector3> corners;
    for (int i = 0; i < 4; ++i) {
        Engine::RunFrame(0.25f);
        corners.push_back(node.transform().localPosition());
    }
    // The first direction is not scripted, so only its length can be checked; the later corners
    // are compared with this one.
    EXPECT_NEAR(corners[0].magnitude(), 3.0f, 1e-4f);
    ExpectNear(corners[1], corners[0] * -1.0f);
    ExpectNear(corners[2], corners[0]);
    EXPECT_TRUE(corners[3].Equals(Vector3::zero));
}

TEST_F(PathTweens, SnappingWritesWholeUnits) {
    SceneNode& node = SceneNode::Create("n");
    node.transform().SetLocalPosition(Vector3(0.4f, 0, 0));
    const RandomScript draws = Random::ScriptFloats({30.0f});
    Tweens::Shake(node.transform(), 1.0f, 2.6f, 1, 90.0f, true, true);  // (2.25, 1.3) off the start
    Engine::RunFrame(0.5f);
    // The sum is rounded, not the offset: 0.4 + 2.25 = 2.65 gives 3, whereas rounding 2.25 first
    // would lose a unit.
    EXPECT_TRUE(node.transform().localPosition().Equals(Vector3(3, 1, 0)));
    Engine::RunFrame(0.5f);
    EXPECT_TRUE(node.transform().localPosition().Equals(Vector3(0, 0, 0)));  // the start, rounded
}

TEST_F(PathTweens, AJumpGoesStraightToItsEndWithOneArcPerJump) {
    SceneNode& parent = SceneNode::Create("parent");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    SceneNode& node = SceneNode::Create("n");
    node.transform().SetParent(&parent.transform(), false);  // world (10, 0, 0)
    Tweens::Jump(node.transform(), Vector3(14, 0, 2), 1.0f, 2, 1.0f);
    // Two jumps in 1 s last 0.5 s each, so the frames at 0.25 and 0.75 s meet the peaks at height
    // 1 and the one at 0.5 s meets the landing between them.
    const Vector3 expected[] = {{11, 1, 0.5f}, {12, 0, 1}, {13, 1, 1.5f}};
    for (const Vector3& e : expected) {
        Engine::RunFrame(0.25f);
        ExpectNear(node.transform().position(), e);
    }
    Engine::RunFrame(0.25f);
    EXPECT_TRUE(node.transform().position().Equals(Vector3(14, 0, 2)));

    // No jumps count as one; the target's end kills the tween without a word.
    Tween jump = Tweens::Jump(node.transform(), Vector3(14, 0, 2), 0.3f, 0, 0.5f);
    Engine::RunFrame(0.25f);
    ExpectNear(node.transform().position(), Vector3(14, 0.3f, 2));
    EngineObject::Destroy(node);
    // Only 0.45 s of the 0.5 s have passed after these two frames, so the tween cannot have ended
    // by running out; it is inactive because its node is gone.
    Engine::RunFrame(0.1f);
    Engine::RunFrame(0.1f);
    EXPECT_FALSE(jump.IsActive());
}

}  // namespace
}  // namespace Platform
