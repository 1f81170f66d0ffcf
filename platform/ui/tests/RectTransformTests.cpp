/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle's local
 * position, rect and corners, and which of them hold still when the parent is resized or swapped.
 * The tests build small parent and child trees, change one input and compare the derived values
 * with figures worked out by hand, taking pivots as centred unless a test sets them. Later tests
 * cover the frame loop, where size changes are gathered and reported, and the conversion of screen
 * points with and without a camera. The unnamed namespace is reopened further down, so the fixture
 * alias from the first part serves there too.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

using RectTransformTest = Testing::UiTest;

// The size is the anchor span plus the size delta: (0.3 - 0.1) * 400 + 0 = 80 wide and 200 - 20 =
// 180 high. The centred pivot then puts the rect's lower left at (-40, -90).
TEST_F(RectTransformTest, ChildRectangleFollowsAnchorsPivotAndSizeDelta) {
    RectTransform& parent = MakeRect("parent", {400, 200});
    RectTransform& child = MakeRect("child", {0, -20}, &parent);
    child.SetAnchorMin({0.1f, 0.0f});
    child.SetAnchorMax({0.3f, 1.0f});

    EXPECT_TRUE(Near(child.rect(), Rect(-40, -90, 80, 180)));
    // The anchors' middle lies at 0.2 * 400 = 80 from the parent's left edge at -200, hence -120.
    EXPECT_TRUE(Near(child.localPosition(), Vector3(-120, 0, 0)));
    // Offsets run from each anchor to the matching corner, so a size delta of -20 splits evenly
    // into 10 at the bottom and -10 at the top.
    EXPECT_TRUE(Near(child.offsetMin(), Vector2(0, 10)));
    EXPECT_TRUE(Near(child.offsetMax(), Vector2(0, -10)));

    // The anchored position is kept when the parent is resized.
    child.SetAnchoredPosition({5, 6});
    parent.SetSizeDelta({800, 200});
    EXPECT_TRUE(Near(child.anchoredPosition(), Vector2(5, 6)));
    // The parent's left edge is now at -400 and the anchors' middle 160 further on; the anchored
    // position is added to that.
    EXPECT_TRUE(Near(child.localPosition(), Vector3(-400 + 160 + 5, 6, 0)));
    EXPECT_TRUE(Near(child.rect().size(), Vector2(160, 180)));
}

// A node has one transform, so adding the rectangle kind swaps the object and carries the position
// over. References to the former transform, such as plain, must not be used after the swap.
TEST_F(RectTransformTest, ReplacesThePlainTransformInPlace) {
    SceneNode& node = SceneNode::Create("panel");
    Transform& plain = node.transform();
    plain.SetLocalPosition({3, 4, 5});
    // This handle notices the end of its object, which a plain C++ reference cannot do.
    Ref<Transform> old(plain);
    RectTransform& rect = node.AddComponent<RectTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(&node.transform(), &rect);
    // The replacement takes the first component slot, so code that finds the transform by index
    // still works.
    EXPECT_EQ(&node.GetComponentAtIndex(0), &rect);
    EXPECT_TRUE(Near(rect.localPosition(), Vector3(3, 4, 5)));
    EXPECT_TRUE(Near(rect.anchoredPosition(), Vector2(3, 4)));
    // A second rectangle on the same node is refused with an exception instead of replacing the
    // first.
    EXPECT_THROW(node.AddComponent<RectTransform>(), InvalidOperationException);
    SceneNode& byType = SceneNode::Create("by type");
    // Adding by runtime type has to take the same replacing path as the template call.
    Component& added = byType.AddComponent(TypeOf<RectTransform>());
    EXPECT_EQ(&added, &byType.transform());

    // A copy keeps its kind and values.
    rect.SetSizeDelta({30, 40});
    SceneNode& copy = EngineObject::Instantiate(node);
    RectTransform* copied = AsRectTransform(copy.transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(Near(copied->rect().size(), Vector2(30, 40)));
}

}  // namespace

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/ui/RectConversions.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiUpdate.h"

namespace {

using Platform::Testing::Near;

// The flag given to SetParent decides which value survives, and the other is recomputed from the
// new parent's size and position.
TEST_F(RectTransformTest, ReparentingKeepsAnchoredPositionOrWorldPosition) {
    RectTransform& a = MakeRect("a", {100, 100});
    RectTransform& b = MakeRect("b", {300, 300});
    b.SetLocalPosition({1000, 0, 0});
    RectTransform& child = MakeRect("child", {10, 10}, &a);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});
    child.SetAnchoredPosition({5, 5});
    // The lower-left anchor of a 100 x 100 parent is at (-50, -50), and adding (5, 5) gives -45.
    EXPECT_TRUE(Near(child.localPosition(), Vector3(-45, -45, 0)));

    child.SetParent(&b, false);  // the anchored position stays, the local position follows
    EXPECT_TRUE(Near(child.anchoredPosition(), Vector2(5, 5)));
    EXPECT_TRUE(Near(child.localPosition(), Vector3(-145, -145, 0)));

    // The child is at 1000 - 145 = 855 in the world, and that must still hold under the other
    // parent, which sits at the origin.
    const Vector3 world = child.position();
    child.SetParent(&a, true);  // the world position stays, the anchored position follows
    EXPECT_TRUE(Near(child.position(), world));
    // Measured from the corner of a at -50, the kept world position gives 855 + 50 = 905 and -145
    // + 50 = -95.
    EXPECT_TRUE(Near(child.anchoredPosition(), Vector2(1000 - 145 + 50, -145 + 50)));

    // Writing the local position moves the anchored position.
    child.SetLocalPosition({0, 0, 7});
    // The parent's centre is 50 away from its corner on both axes; the depth of 7 has no anchor
    // and passes through unchanged.
    EXPECT_TRUE(Near(child.anchoredPosition(), Vector2(50, 50)));
    EXPECT_TRUE(Near(child.anchoredPosition3D(), Vector3(50, 50, 7)));
}

TEST_F(RectTransformTest, CornersEdgesAndOffsets) {
    RectTransform& parent = MakeRect("parent", {200, 100});
    RectTransform& r = MakeRect("r", {40, 20}, &parent);
    r.SetPivot({0, 0});
    r.SetLocalScale({2, 2, 1});
    parent.SetLocalPosition({10, 0, 0});
    // The pivot is the lower-left corner, so the corners start at the parent's x of 10 and reach
    // 10 + 40 * 2 = 90 across and 20 * 2 = 40 up.
    const auto corners = r.WorldCorners();  // lower-left first, clockwise
    EXPECT_TRUE(Near(corners[0], Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(corners[1], Vector3(10, 40, 0)));
    EXPECT_TRUE(Near(corners[2], Vector3(90, 40, 0)));
    EXPECT_TRUE(Near(corners[3], Vector3(90, 0, 0)));

    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    EXPECT_TRUE(Near(r.anchorMin(), Vector2(0.5f, 1)));  // only the vertical anchors move
    // The parent's top edge is at 50. With the pivot at the bottom, an inset of 10 and a height of
    // 30 leave the pivot at 10. The scale of 2 does not enter into it.
    EXPECT_TRUE(Near(r.localPosition(), Vector3(0, 50 - 10 - 30, 0)));
    EXPECT_TRUE(Near(r.rect().size(), Vector2(40, 30)));

    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetOffsetMin({5, 6});
    r.SetOffsetMax({-7, -8});
    // With the anchors stretched to the parent's corners, the offsets act as margins: 5 + 7 are
    // lost from the width and 6 + 8 from the height.
    EXPECT_TRUE(Near(r.rect().size(), Vector2(200 - 12, 100 - 14)));
    EXPECT_TRUE(Near(r.offsetMin(), Vector2(5, 6)));
    EXPECT_TRUE(Near(r.offsetMax(), Vector2(-7, -8)));
    // The argument is the final width, not a size delta: across an anchor span of 200 the delta
    // has to become -150.
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_NEAR(r.rect().width, 50, 1e-4f);
}

// Counts size notifications, so a test can tell one report from several.
struct SizeProbe : ComponentT<SizeProbe, UiBehaviour> {
    int changes = 0;
    void OnRectSizeChanged() override { ++changes; }
};

TEST_F(RectTransformTest, SizeChangesAreReportedOnceInTheLayoutPhase) {
    RectTransform& parent = MakeRect("parent", {100, 100});
    RectTransform& child = MakeRect("child", {0, 0}, &parent);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    SizeProbe& probe = child.sceneNode().AddComponent<SizeProbe>();
    // Flushes the notifications due from building the tree, so that the count starts from a
    // settled layout.
    UiUpdate::Run();
    probe.changes = 0;

    // The probe sits on the child, whose own values are not touched: its size changes through the
    // stretched anchors. Two writes before the frame must merge into one report that sees the
    // final width of 140.
    parent.SetSizeDelta({120, 100});
    parent.SetSizeDelta({140, 100});
    EXPECT_EQ(probe.changes, 0);
    Engine::RunFrame(0.016f);
    EXPECT_EQ(probe.changes, 1);
    EXPECT_TRUE(Near(child.rect().size(), Vector2(140, 100)));
    // A frame without a change must not repeat the report.
    Engine::RunFrame(0.016f);
    EXPECT_EQ(probe.changes, 1);
}

TEST_F(RectTransformTest, ScreenPointsWithAndWithoutCamera) {
    RectTransform& r = MakeRect("r", {100, 50});
    r.SetLocalPosition({200, 100, 0});
    Vector2 local;
    // Without a camera, screen pixels are taken as world units, so the local point is (210 - 200,
    // 90 - 100).
    ASSERT_TRUE(RectConversions::ScreenPointToLocalPointInRectangle(r, {210, 90}, nullptr, local));
    EXPECT_TRUE(Near(local, Vector2(10, -10)));
    // The rectangle covers x from 150 to 250 and y from 75 to 125, so the two points lie just
    // inside and just outside.
    EXPECT_TRUE(RectConversions::RectangleContainsScreenPoint(r, {249, 124}, nullptr));
    EXPECT_FALSE(RectConversions::RectangleContainsScreenPoint(r, {251, 100}, nullptr));

    Screen::SetResolution(800, 600);
    SceneNode& eye = SceneNode::Create("eye");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetOrthographic(true);
    // The orthographic size is half the visible height: 300 shows 600 units on 600 pixels, one
    // unit a pixel. With the camera over (400, 300), world and screen coordinates agree, which
    // keeps the expected values easy to read.
    camera.SetOrthographicSize(300);
    eye.transform().SetPosition({400, 300, -10});
    r.SetLocalPosition({400, 300, 0});
    ASSERT_TRUE(RectConversions::ScreenPointToLocalPointInRectangle(r, {420, 310}, &camera, local));
    EXPECT_TRUE(Near(local, Vector2(20, 10), 1e-3f));
    EXPECT_TRUE(Near(RectConversions::WorldToScreenPoint(&camera, {400, 300, 0}), Vector2(400, 300), 1e-3f));
    // Without a camera the depth is simply dropped.
    EXPECT_TRUE(Near(RectConversions::WorldToScreenPoint(nullptr, {3, 4, 9}), Vector2(3, 4)));
}

}  // namespace
