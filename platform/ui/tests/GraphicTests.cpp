/*
 * Follows a graphic from its rectangle and colour to the vertices held by its renderer. Changes
 * mark the graphic, and running a frame rebuilds it; where no frame is wanted, a test calls
 * UpdateGeometry directly. Small local types stand in for a plain graphic, a mesh modifier and a
 * graphic that fails. The remaining tests cover the renderer tint, pointer hits, bad sizes and
 * copies of a tree.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UiUpdate.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

using GraphicTest = Testing::UiTest;

// A plain graphic (the base class's rectangle).
struct Panel : ComponentT<Panel, Graphic> {};

// Moves every vertex up by 1: shows that modifiers run after the fill, in component order.
struct Lift : ComponentT<Lift, UiBehaviour>, IMeshModifier {
    // Works in place on vertices that are already filled, so the shift adds to the position the
    // graphic computed.
    void ModifyMesh(VertexBuffer& vertices) override {
        for (GraphicVertex& v : vertices.mutableVertices()) v.position.y += 1.0f;
    }
};

TEST_F(GraphicTest, RebuildsInTheLayoutPhaseIntoItsRenderer) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("panel", {40, 20}, &RectOf(canvas));
    Panel& panel = rect.sceneNode().AddComponent<Panel>();
    CanvasRenderer* renderer = rect.sceneNode().GetComponent<CanvasRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Adding the component draws nothing yet; the four vertices appear with the first frame.
    EXPECT_EQ(renderer->vertexCount(), 0);
    Engine::RunFrame(0.016f);
    ASSERT_EQ(renderer->vertexCount(), 4);
    const VertexBuffer& v = renderer->vertices();
    // The 40 by 20 rectangle lies around its centred pivot, so it runs from -20 to 20 and from -10
    // to 10. Vertices 0 and 2 are opposite corners, lower left and upper right, shared by the two
    // triangles.
    EXPECT_TRUE(Near(v.vertex(0).position, Vector3(-20, -10, 0)));
    EXPECT_TRUE(Near(v.vertex(2).position, Vector3(20, 10, 0)));
    EXPECT_EQ(v.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(renderer->material(), &Graphic::defaultMaterial());
    EXPECT_FALSE(panel.verticesDirty());

    panel.SetColor(Color::red);
    EXPECT_TRUE(panel.verticesDirty());
    // Colour, size and a new modifier are changed before a single frame, which must pick up the
    // three together: x becomes -60 / 2 = -30, and y is -10 from the fill plus 1 from the
    // modifier.
    rect.SetSizeDelta({60, 20});
    rect.sceneNode().AddComponent<Lift>();
    Engine::RunFrame(0.016f);
    EXPECT_EQ(renderer->vertices().vertex(0).color, Color32(255, 0, 0, 255));
    EXPECT_TRUE(Near(renderer->vertices().vertex(0).position, Vector3(-30, -9, 0)));

    panel.SetEnabled(false);
    // No frame runs in between: disabling empties the renderer at once.
    EXPECT_EQ(renderer->vertexCount(), 0);
}

TEST_F(GraphicTest, FadeColorTweensTheRendererTintOnUnscaledTime) {
    Canvas& canvas = MakeCanvas();
    Panel& panel = MakeRect("panel", {10, 10}, &RectOf(canvas)).sceneNode().AddComponent<Panel>();
    // With scaled time stopped, the fade can advance only because its third argument selects
    // unscaled time. After 0.05 of 0.1 seconds, green is halfway from 1 to 0.
    Time::SetTimeScale(0.0f);
    panel.FadeColor(Color::red, 0.1f, true, false);
    Engine::RunFrame(0.05f);
    const Color half = panel.canvasRenderer().color();
    EXPECT_NEAR(half.g, 0.5f, 1e-4f);
    Engine::RunFrame(0.05f);
    EXPECT_TRUE(panel.canvasRenderer().color() == Color(1, 0, 0, 1));
    // The fade works on the renderer's tint and leaves the graphic's own colour as it was.
    EXPECT_TRUE(panel.color() == Color::white);

    // Alpha follows only with useAlpha; a new fade replaces the running one.
    panel.FadeColor(Color(0, 0, 1, 0), 0.1f, true, false);
    panel.FadeColor(Color(0, 1, 0, 0), 0.1f, true, true);
    // Three frames make 0.15 seconds, past the 0.1 of the fade, so the tint must stop exactly at
    // its end value. Blue in the result would mean that the replaced fade still ran.
    Engine::RunFrames(3, 0.05f);
    EXPECT_TRUE(panel.canvasRenderer().color() == Color(0, 1, 0, 0));
    // A zero duration applies the colour within the call, without a frame and even though the time
    // scale is still 0.
    panel.FadeColor(Color::white, 0.0f, false, true);
    EXPECT_TRUE(panel.canvasRenderer().color() == Color::white);
}

TEST_F(GraphicTest, ShadowCopiesComeFirst) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("label", {10, 10}, &RectOf(canvas));
    Panel& panel = rect.sceneNode().AddComponent<Panel>();
    panel.SetColor(Color(1, 1, 1, 0.5f));
    Shadow& shadow = rect.sceneNode().AddComponent<Shadow>();
    EXPECT_TRUE(shadow.shadowColor() == Color(0, 0, 0, 0.5f));
    EXPECT_TRUE(shadow.shadowOffset() == Vector2(1, -1));
    // Builds the vertices right away, without running a frame.
    panel.UpdateGeometry();
    const VertexBuffer& v = panel.canvasRenderer().vertices();
    ASSERT_EQ(v.vertexCount(), 8);
    // The shadow is the graphic moved by (1, -1): the corner (-5, -5) becomes (-4, -6). It fills
    // vertices 0 to 3 and the graphic follows from 4, so the graphic is drawn over its shadow.
    EXPECT_TRUE(Near(v.vertex(0).position, Vector3(-4, -6, 0)));
    EXPECT_EQ(v.vertex(0).color, Color32(0, 0, 0, 64));  // 128 * 128 / 255: the shadow takes the graphic's alpha
    EXPECT_TRUE(Near(v.vertex(4).position, Vector3(-5, -5, 0)));
    EXPECT_EQ(v.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    // Switching the modifier off must itself mark the graphic, or the next frame would keep the
    // eight vertices.
    shadow.SetEnabled(false);
    Engine::RunFrame(0.016f);
    EXPECT_EQ(panel.canvasRenderer().vertexCount(), 4);
}

TEST_F(GraphicTest, NonFiniteRectangleDrawsNothingWithOneWarning) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("broken", {10, 10}, &RectOf(canvas));
    Panel& panel = rect.sceneNode().AddComponent<Panel>();
    RecordingLogSink log;
    rect.SetSizeDelta({std::numeric_limits<float>::quiet_NaN(), 10});
    Engine::RunFrame(0.016f);
    // The colour change forces a second rebuild with the width still not a number; the warning
    // count must stay at 1. A finite size later brings the four vertices back.
    panel.SetColor(Color::red);
    Engine::RunFrame(0.016f);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_EQ(panel.canvasRenderer().vertexCount(), 0);
    rect.SetSizeDelta({10, 10});
    Engine::RunFrame(0.016f);
    EXPECT_EQ(panel.canvasRenderer().vertexCount(), 4);
}

TEST_F(GraphicTest, RaycastNeedsATargetInsideItsRectangleThatGroupsAndFiltersLetThrough) {
    Canvas& canvas = MakeCanvas(800, 600);
    RectTransform& holder = MakeRect("holder", {200, 200}, &RectOf(canvas));
    RectTransform& rect = MakeRect("button", {100, 100}, &holder);
    Panel& panel = rect.sceneNode().AddComponent<Panel>();
    // The button is centred on the 800 by 600 canvas and covers x from 350 to 450, so 400 hits and
    // 460 misses.
    EXPECT_TRUE(panel.Raycast({400, 300}, nullptr));
    EXPECT_FALSE(panel.Raycast({460, 300}, nullptr));
    CanvasGroup& group = holder.sceneNode().AddComponent<CanvasGroup>();
    group.SetBlocksPointerRays(false);
    EXPECT_FALSE(panel.Raycast({400, 300}, nullptr));
    // A group on the button that ignores its parents cuts off the holder's blocking, so the same
    // point hits again. Clearing the raycast target then refuses it whatever the groups say.
    rect.sceneNode().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_TRUE(panel.Raycast({400, 300}, nullptr));
    panel.SetRaycastTarget(false);
    EXPECT_FALSE(panel.Raycast({400, 300}, nullptr));
}

// A graphic whose content cannot be drawn.
struct Broken : ComponentT<Broken, Graphic> {
protected:
    void FillVertices(VertexBuffer&) override { throw InvalidOperationException("no content"); }
};

TEST_F(GraphicTest, AFailingGraphicIsLoggedAndTheOthersStillRebuild) {
    Canvas& canvas = MakeCanvas();
    MakeRect("broken", {10, 10}, &RectOf(canvas)).sceneNode().AddComponent<Broken>();
    Panel& panel = MakeRect("panel", {10, 10}, &RectOf(canvas)).sceneNode().AddComponent<Panel>();
    RecordingLogSink log;
    // The exception must not leave the frame: its text is logged as an error, and the healthy
    // panel still gets its vertices in that same frame.
    Engine::RunFrame(0.016f);
    EXPECT_TRUE(log.Contains(LogType::Error, "no content"));
    EXPECT_EQ(panel.canvasRenderer().vertexCount(), 4);
}

TEST_F(GraphicTest, CopiesOfAUiTreeDrawOnTheirOwn) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("panel", {40, 20}, &RectOf(canvas));
    Panel& panel = rect.sceneNode().AddComponent<Panel>();
    panel.SetColor(Color::blue);
    Engine::RunFrame(0.016f);
    SceneNode& copy = EngineObject::Instantiate(rect.sceneNode(), &RectOf(canvas));
    Panel* copied = copy.GetComponent<Panel>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(AsRectTransform(copy.transform()), nullptr);
    Engine::RunFrame(0.016f);
    EXPECT_EQ(copied->canvasRenderer().vertexCount(), 4);
    // The copy needs a renderer of its own, as sharing one would let either panel overwrite the
    // other's vertices. Its colour came along, and with the original ahead of it on the canvas its
    // depth is 1.
    EXPECT_NE(&copied->canvasRenderer(), &panel.canvasRenderer());
    EXPECT_EQ(copied->canvasRenderer().vertices().vertex(0).color, Color32(0, 0, 255, 255));
    EXPECT_EQ(copied->depth(), 1);
}

}  // namespace
