/*
 * Checks the transform, rect, input, tween and event helpers against a live engine scene. The
 * fixture resets the engine around each test, and the tests build their own nodes, call a helper
 * and read the result back from the node, tween or event. Expected numbers are chosen so that
 * mixing up world and local values, or touching a neighbouring coordinate, gives a different
 * result. Null arguments are tested along with the normal cases, because the helpers differ in the
 * exception they throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/engine/util/EngineEventUtil.h"
#include "foundation/engine/util/InputUtil.h"
#include "foundation/engine/util/RectTransformUtil.h"
#include "foundation/engine/util/TransformUtil.h"
#include "foundation/engine/util/TweenUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"

namespace Kestrel::Engine::Testing {

using Platform::RectTransform;
using Platform::SceneNode;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;

class TransformUtilTest : public ::testing::Test {
protected:
    // Resetting before as well as after means a test starts from a reset engine whatever ran
    // earlier in the process.
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override {
        Platform::Engine::Reset();
        // The screen has its own reset; without it the 1280 by 720 resolution set by one test
        // would reach the next.
        Platform::Screen::Reset();
    }

    // Adds a rect to the scene and returns a reference to it; the tests never delete it and leave
    // that to the engine reset.
    static RectTransform& MakeRect(Vector2 size, RectTransform* parent = nullptr) {
        RectTransform& rect = SceneNode::Create("rect").AddComponent<RectTransform>();
        if (parent != nullptr) rect.SetParent(parent, false);
        rect.SetSizeDelta(size);
        return rect;
    }
};

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    // World positions pass through scaled parents and pick up rounding, so points closer than
    // 0.0001 count as equal.
    if ((a - b).magnitude() < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString(4) << " vs " << b.ToString(4);
}

TEST_F(TransformUtilTest, SingleCoordinatesKeepTheOthers) {
    Transform& parent = SceneNode::Create("parent").transform();
    // Scale 2 and offset 1 keep world and local values apart: world (3, 5, 7) is local (1, 2, 3).
    // A helper that wrote the wrong space would fail the checks below.
    parent.SetLocalScale({2, 2, 2});
    parent.SetLocalPosition({1, 1, 1});
    Transform& t = SceneNode::Create("t").transform();
    t.SetParent(&parent);
    t.SetPosition({3, 5, 7});

    TransformUtil::SetX(&t, 9);
    EXPECT_TRUE(Near(t.position(), Vector3(9, 5, 7)));
    TransformUtil::SetY(&t, -1);
    TransformUtil::SetZ(&t, 0);
    EXPECT_TRUE(Near(t.position(), Vector3(9, -1, 0)));
    TransformUtil::SetLocalX(&t, 1);
    TransformUtil::SetLocalYZ(&t, 2, 3);
    EXPECT_TRUE(Near(t.localPosition(), Vector3(1, 2, 3)));
    TransformUtil::SetLocalY(&t, 4);
    TransformUtil::SetLocalZ(&t, 5);
    EXPECT_TRUE(Near(t.localPosition(), Vector3(1, 4, 5)));
    t.SetLocalScale({1, 2, 3});
    TransformUtil::SetLocalScaleX(&t, 7);
    EXPECT_TRUE(Near(t.localScale(), Vector3(7, 2, 3)));

    EXPECT_THROW(TransformUtil::SetX(nullptr, 1), Platform::MissingReferenceException);
    EXPECT_THROW(TransformUtil::SetLocalScaleX(nullptr, 1), Platform::MissingReferenceException);
}

TEST_F(TransformUtilTest, ChildrenByNameAndInOrder) {
    Transform& parent = SceneNode::Create("parent").transform();
    EXPECT_TRUE(TransformUtil::GetChildren(&parent).empty());
    SceneNode& first = SceneNode::Create("twin");
    SceneNode& second = SceneNode::Create("twin");
    SceneNode& other = SceneNode::Create("other");
    // The order of parenting sets the child order, which decides both the expected list and which
    // of the two twins GetChild finds.
    for (SceneNode* n : {&first, &second, &other}) n->transform().SetParent(&parent);
    EXPECT_EQ(TransformUtil::GetChild(&parent, "twin"), &first);
    // Names are matched with case, and a name without a match gives null, not an exception.
    EXPECT_EQ(TransformUtil::GetChild(&parent, "Twin"), nullptr);
    EXPECT_EQ(TransformUtil::GetChild(&parent, "missing"), nullptr);
    EXPECT_EQ(TransformUtil::GetChildren(&parent),
              (std::vector<Transform*>{&first.transform(), &second.transform(), &other.transform()}));

    // Caught by hand because the parameter name is checked too, which EXPECT_THROW alone cannot
    // do.
    try {
        TransformUtil::GetChildren(nullptr);
        FAIL() << "no error";
    } catch (const Platform::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "transform");
    }
    Platform::EngineObject::DestroyImmediate(other);
    // Taken while the transform still exists, so that after the next line it refers to a destroyed
    // object. GetChildren has to treat that like null.
    const Platform::Ref<Transform> gone(second.transform());
    Platform::EngineObject::DestroyImmediate(second);
    EXPECT_THROW(TransformUtil::GetChildren(gone), Platform::ArgumentNullException);
    // GetChild reports a null parent with a different exception type than GetChildren does.
    EXPECT_THROW(TransformUtil::GetChild(nullptr, "twin"), Platform::MissingReferenceException);
}

TEST_F(TransformUtilTest, AnchorPresetsSetThePositionFirstThenTheAnchors) {
    using Presets = RectTransformUtil::AnchorPresets;
    RectTransform& parent = MakeRect({200, 100});
    RectTransform& r = MakeRect({10, 10}, &parent);
    struct Case {
        Presets preset;
        Vector2 min, max;
    };
    const Case cases[] = {
        {Presets::TopLeft, {0, 1}, {0, 1}},          {Presets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {Presets::BottomRight, {1, 0}, {1, 0}},      {Presets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {Presets::HorStretchBottom, {0, 0}, {1, 0}}, {Presets::StretchAll, {0, 0}, {1, 1}},
    };
    // The position is compared after the anchors have changed, so this also shows that (3, 4)
    // survives the anchor change.
    for (const Case& c : cases) {
        RectTransformUtil::SetAnchor(&r, c.preset, 3, 4);
        EXPECT_TRUE(r.anchorMin() == c.min) << static_cast<int>(c.preset);
        EXPECT_TRUE(r.anchorMax() == c.max) << static_cast<int>(c.preset);
        EXPECT_TRUE(r.anchoredPosition() == Vector2(3, 4));
    }
    // Gives the anchors a known value, (1, 1), so the next calls can show whether they touch them.
    RectTransformUtil::SetAnchor(&r, Presets::TopRight);
    RectTransformUtil::SetAnchor(&r, Presets::BottomStretch, 5, 7);
    EXPECT_TRUE(r.anchorMin() == Vector2(1, 1));
    EXPECT_TRUE(r.anchorMax() == Vector2(1, 1));
    EXPECT_TRUE(r.anchoredPosition() == Vector2(5, 7));
    // 42 is no declared preset: the position is still written while the anchors stay as they were.
    RectTransformUtil::SetAnchor(&r, static_cast<Presets>(42), 1, 2);
    EXPECT_TRUE(r.anchorMin() == Vector2(1, 1));
    EXPECT_TRUE(r.anchoredPosition() == Vector2(1, 2));
    EXPECT_EQ(Platform::EnumTraits<Presets>::ToString(Presets::BottonCenter), "BottonCenter");
    EXPECT_THROW(RectTransformUtil::SetAnchor(nullptr, Presets::TopLeft), Platform::MissingReferenceException);
}

TEST_F(TransformUtilTest, PivotPresetsOffsetsAndWorldRectangles) {
    using Pivots = RectTransformUtil::PivotPresets;
    RectTransform& parent = MakeRect({200, 100});
    // Scale and offset of the parent make the world rectangle at the end differ from the local one
    // in both size and place.
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalPosition({10, 20, 0});
    RectTransform& r = MakeRect({40, 20}, &parent);
    RectTransformUtil::SetPivot(&r, Pivots::BottomCenter);
    EXPECT_TRUE(r.pivot() == Vector2(0.5f, 0));
    // 9 matches no pivot preset, so the pivot must remain the one set just before.
    RectTransformUtil::SetPivot(&r, static_cast<Pivots>(9));
    EXPECT_TRUE(r.pivot() == Vector2(0.5f, 0));
    RectTransformUtil::SetPivot(&r, Pivots::TopLeft);
    EXPECT_TRUE(r.pivot() == Vector2(0, 1));

    RectTransformUtil::SetAnchorPosX(&r, 5);
    EXPECT_TRUE(r.anchoredPosition() == Vector2(5, 0));
    // Remembered so that the y setter can be shown to leave x alone.
    const float x = r.offsetMax().x;
    RectTransformUtil::SetOffsetMaxY(&r, 30);
    EXPECT_FLOAT_EQ(r.offsetMax().x, x);
    EXPECT_FLOAT_EQ(r.offsetMax().y, 30);

    // The steps above changed pivot, position and size, so these are set again before measuring.
    // The 40 by 20 rect, doubled by its parent, reaches 40 and 20 units from the centre (10, 20):
    // from (-30, 0) to (50, 40).
    RectTransformUtil::SetPivot(&r, Pivots::MiddleCenter);
    r.SetAnchoredPosition({0, 0});
    r.SetSizeDelta({40, 20});
    EXPECT_TRUE(Near(RectTransformUtil::GetWorldBottomLeft(&r), Vector3(10 - 40, 20 - 20, 0)));
    EXPECT_TRUE(Near(RectTransformUtil::GetWorldTopRight(&r), Vector3(10 + 40, 20 + 20, 0)));
    EXPECT_TRUE(RectTransformUtil::GetWorldRect(&r) == Platform::Rect(-30, 0, 80, 40));
}

TEST_F(TransformUtilTest, ScreenPositionsAsFractions) {
    Platform::Screen::SetResolution(1280, 720);
    EXPECT_TRUE(InputUtil::ScreenToViewPosition({1280, 720}) == Vector2(1, 1));
    EXPECT_TRUE(InputUtil::ScreenToViewPosition({320, 180}) == Vector2(0.25f, 0.25f));
}

TEST_F(TransformUtilTest, KillAndClearAndBlink) {
    // An empty handle must be accepted, since callers may clear a tween that never started.
    Platform::Tween empty;
    TweenUtil::KillAndClear(empty);
    EXPECT_FALSE(empty);

    bool completed = false;
    float value = 0;
    Platform::Tween running =
        Platform::Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    // A second handle to the same tween shows that the tween itself was killed, not merely that
    // the first handle was emptied.
    Platform::Tween held = running;
    TweenUtil::KillAndClear(running);
    EXPECT_FALSE(running);
    EXPECT_FALSE(held.IsActive());
    // Three frames of 0.5 seconds pass the tween's one second, so a tween still alive would have
    // completed by now.
    Platform::Engine::RunFrames(3, 0.5f);
    EXPECT_FALSE(completed);

    // Blink(2, 1) rises and falls twice: its turning points are 0, 1, 0, 1, 0.
    std::vector<float> seen{0.0f};
    TweenUtil::Blink(2, 1.0f, [&](float v) { seen.push_back(v); });
    // Two seconds in steps of 0.001 run well past the one-second blink and sample it finely enough
    // to land within 0.01 of each turning point.
    Platform::Engine::RunFrames(2000, 0.001f);
    std::vector<float> turns{seen.front()};
    for (std::size_t i = 1; i + 1 < seen.size(); ++i)
        if ((seen[i] - seen[i - 1]) * (seen[i + 1] - seen[i]) < 0) turns.push_back(seen[i]);
    // The first and last samples have a neighbour on one side only, so the loop cannot detect them
    // as turns and they are added by hand.
    turns.push_back(seen.back());
    ASSERT_EQ(turns.size(), 5u);
    const float expected[] = {0, 1, 0, 1, 0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(turns[i], expected[i], 0.01f) << i;
    // Exact, not near: the last value is 4, and 4 mod 2 is 0.
    EXPECT_EQ(seen.back(), 0.0f);
    EXPECT_THROW(TweenUtil::Blink(1, 1.0f, nullptr), Platform::ArgumentNullException);
}

TEST_F(TransformUtilTest, ExclusiveCallbackReplacesOnlyCodeListeners) {
    std::string calls;
    Platform::EngineEvent<> e;
    e.AddEditorListener([&] { calls += "E"; });
    e.AddListener([&] { calls += "A"; });
    e.AddListener([&] { calls += "B"; });
    // Of the four callbacks, A and B must go, while the editor listener E stays and still runs
    // before the new C.
    EngineEventUtil::SetExclusiveCallback(e, [&] { calls += "C"; });
    e.Invoke();
    EXPECT_EQ(calls, "EC");
}

}  // namespace Kestrel::Engine::Testing
