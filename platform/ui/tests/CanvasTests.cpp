/*
 * Checks how canvases get their size and scale, how group alpha reaches a renderer, and how
 * graphics are ordered for drawing. The tests build small hierarchies through the UiTest fixture
 * and read results back from the components. Some changes must show at once, while a new screen
 * size or a changed scaler field is read only after a frame or a direct UiUpdate::Run.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiUpdate.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

using CanvasTest = Testing::UiTest;

TEST_F(CanvasTest, RootScreenCanvasIsTheScreenOverTheScaleFactor) {
    Canvas& canvas = MakeCanvas(1920, 1080);
    RectTransform& rect = RectOf(canvas);
    EXPECT_TRUE(Near(rect.rect().size(), Vector2(1920, 1080)));
    EXPECT_TRUE(Near(rect.position(), Vector3(960, 540, 0)));

    RectTransform& panel = MakeRect("panel", {0, 0}, &rect);
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});
    canvas.SetScaleFactor(2);
    // The canvas covers the same screen with half as many units, 1920 / 2 by 1080 / 2, and its
    // local scale of 2 makes up for it. The panel follows because its anchors span the whole
    // parent.
    EXPECT_TRUE(Near(rect.rect().size(), Vector2(960, 540)));
    EXPECT_TRUE(Near(panel.rect().size(), Vector2(960, 540)));
    EXPECT_TRUE(Near(rect.localScale(), Vector3(2, 2, 2)));
    EXPECT_THROW(canvas.SetScaleFactor(0), ArgumentOutOfRangeException);

    // The screen changes: the next layout phase follows.
    Screen::SetResolution(1000, 800);
    Engine::RunFrame(0.016f);
    // 1000 / 2 by 800 / 2: the scale factor survives the change of screen.
    EXPECT_TRUE(Near(panel.rect().size(), Vector2(500, 400)));

    // A nested canvas takes its root's factor and is not sized by the screen.
    Canvas& inner = panel.sceneNode().AddComponent<Canvas>();
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_EQ(&inner.rootCanvas(), &canvas);
    EXPECT_FLOAT_EQ(inner.scaleFactor(), 2);
    EXPECT_TRUE(Near(panel.rect().size(), Vector2(500, 400)));
}

TEST_F(CanvasTest, CameraCanvasFacesItsCameraAtThePlaneDistance) {
    Canvas& canvas = MakeCanvas(800, 600);
    SceneNode& eye = SceneNode::Create("eye");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3);
    canvas.SetPlaneDistance(10);
    canvas.SetWorldCamera(&camera);
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    RectTransform& rect = RectOf(canvas);
    EXPECT_TRUE(Near(rect.position(), Vector3(0, 0, 10)));
    EXPECT_TRUE(Near(rect.rect().size(), Vector2(800, 600)));
    // An orthographic size of 3 is half the view's height, so 6 world units cover 600 pixels and
    // one canvas unit is 0.01 world units.
    EXPECT_NEAR(rect.localScale().x, 6.0f / 600.0f, 1e-6f);
    EXPECT_EQ(canvas.viewCamera(), &camera);
}

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOnALogarithmicScale) {
    Canvas& canvas = MakeCanvas(3840, 1080);
    CanvasScaler& scaler = canvas.sceneNode().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Picked so that the two ratios pull apart evenly: 3840 / 1920 is 2 for the width and 1080 /
    // 2160 is 0.5 for the height.
    scaler.referenceResolution = Vector2(1920, 2160);
    struct Case {
        float match;
        float factor;
    };
    // The base-2 logarithms of the ratios are 1 and -1, so a match of 0.5 lands on 0 and gives a
    // factor of 1. A plain average of 2 and 0.5 would give 1.25.
    for (const Case& c : {Case{0.0f, 2.0f}, Case{0.5f, 1.0f}, Case{1.0f, 0.5f}}) {
        scaler.matchWidthOrHeight = c.match;
        UiUpdate::Run();
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f) << c.match;
        EXPECT_TRUE(Near(RectOf(canvas).rect().size(), Vector2(3840, 1080) / c.factor, 1e-2f));
    }
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    // Expand takes the smaller of the two ratios and Shrink, below, the larger.
    EXPECT_NEAR(scaler.ComputeScaleFactor({3840, 1080}), 0.5f, 1e-6f);
    scaler.screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_NEAR(scaler.ComputeScaleFactor({3840, 1080}), 2.0f, 1e-6f);
    scaler.referenceResolution = Vector2(0, 0);  // bad content: no factor from it
    EXPECT_EQ(scaler.ComputeScaleFactor({3840, 1080}), 1.0f);

    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    UiUpdate::Run();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
    scaler.SetEnabled(false);
    // Switching the scaler off puts the canvas back to 1 without a run in between.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST_F(CanvasTest, GroupsMultiplyAlphaDownToTheRenderer) {
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = MakeRect("outer", {100, 100}, &RectOf(canvas));
    RectTransform& inner = MakeRect("inner", {100, 100}, &outer);
    Image& image = inner.sceneNode().AddComponent<Image>();
    CanvasGroup& a = outer.sceneNode().AddComponent<CanvasGroup>();
    CanvasGroup& b = inner.sceneNode().AddComponent<CanvasGroup>();
    a.SetAlpha(0.5f);
    b.SetAlpha(0.5f);
    CanvasRenderer& renderer = image.canvasRenderer();
    renderer.SetAlpha(0.8f);
    // 0.8 of the renderer times 0.5 of each group.
    EXPECT_FLOAT_EQ(renderer.InheritedAlpha(), 0.2f);
    b.SetIgnoreParentGroups(true);
    // The inner group now shuts out the outer one, leaving 0.8 times 0.5.
    EXPECT_FLOAT_EQ(renderer.InheritedAlpha(), 0.4f);
    b.SetEnabled(false);
    // The same number by another path: a disabled group loses both its alpha and its ignore flag,
    // so the outer group's 0.5 counts again.
    EXPECT_FLOAT_EQ(renderer.InheritedAlpha(), 0.4f);
    a.SetInteractable(false);
    // The disabled inner group does not shield its node from the outer group's setting either.
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(inner.sceneNode()));
}

TEST_F(CanvasTest, GraphicsDrawInHierarchyOrder) {
    Canvas& canvas = MakeCanvas();
    RectTransform& first = MakeRect("first", {10, 10}, &RectOf(canvas));
    RectTransform& second = MakeRect("second", {10, 10}, &RectOf(canvas));
    RectTransform& inside = MakeRect("inside", {10, 10}, &first);
    Image& a = first.sceneNode().AddComponent<Image>();
    Image& b = second.sceneNode().AddComponent<Image>();
    Image& c = inside.sceneNode().AddComponent<Image>();
    // A child comes right after its parent and before the parent's next sibling: first, inside,
    // second.
    EXPECT_EQ(a.depth(), 0);
    EXPECT_EQ(c.depth(), 1);
    EXPECT_EQ(b.depth(), 2);
    second.SetAsFirstSibling();
    // Reading a depth after the move already gives the new order, with no frame run between.
    EXPECT_EQ(b.depth(), 0);
    EXPECT_EQ(a.depth(), 1);
    inside.sceneNode().SetActive(false);
    // A graphic on an inactive node has no place in the order and reports -1.
    EXPECT_EQ(c.depth(), -1);

    SceneNode& loose = SceneNode::Create("loose");
    EXPECT_EQ(loose.AddComponent<Image>().depth(), -1);  // under no canvas
}

}  // namespace
