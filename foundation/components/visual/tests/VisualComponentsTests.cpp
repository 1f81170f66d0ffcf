/*
 * Checks the visual components and the text lines by building small scenes, running frames of a
 * chosen length and comparing the results with values worked out by hand. The frame length
 * matters, since the scroll, lag and rotation results are rates multiplied by it. Components are
 * mostly added and configured before the first frame, so that Start sees the finished setup.
 * Shared meshes and materials are checked beside the component's own objects, to show which of
 * them a component may touch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/components/visual/TextEffect.h"
#include "foundation/components/visual/VisualComponents.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Corvane::Lib::Util {
namespace {

using Platform::Engine;
using Platform::LogType;
using Platform::SceneNode;
using Platform::Testing::Near;
using Platform::Vector2;
using Platform::Vector3;

using VisualTest = Platform::Testing::EngineTest;

// ---- Liquid -------------------------------------------------------------------------------------

TEST_F(VisualTest, ALiquidLineRunsFromTheLaggingEndToItsSourceInStepsOfOneNth) {
    // Source and target differ in x, which separates the two parts of the end: its x comes from
    // the source and its height from the target.
    SceneNode& source = SceneNode::Create("tap");
    source.transform().SetPosition({0, 10, 0});
    Platform::LineRenderer& line = source.AddComponent<Platform::LineRenderer>();
    SceneNode& target = SceneNode::Create("glass");
    target.transform().SetPosition({3, 0, 0});
    SceneNode& splash = SceneNode::Create("splash");
    Liquid& liquid = source.AddComponent<Liquid>();
    liquid.Setup(&line, &splash.transform(), 0.5f, 4);
    liquid.SetTargetTransform(&target.transform());
    EXPECT_EQ(splash.transform().position(), Vector3(3, 0, 0));  // the end flow goes to the target at first
    // Start runs in this frame and sets the end to (0, 0, 0) again; the lag adds nothing because
    // the source is also at x 0.
    Engine::RunFrame(0.02f);
    ASSERT_EQ(line.positionCount(), 4);
    // With 4 points over a height of 10, the inner ones lie at 1/4 and 2/4 of the way, so the last
    // segment, from 5 to 10, is twice as long as the others.
    const std::vector<Vector3> expected{{0, 0, 0}, {0, 2.5f, 0}, {0, 5, 0}, {0, 10, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(line.GetPosition(i), expected[static_cast<std::size_t>(i)])) << i;
    // Once frames run, the end flow sits at the line's lagging end instead of at the target.
    EXPECT_EQ(splash.transform().position(), Vector3(0, 0, 0));

    // Moved sideways, the end follows at the lerp rate; its height stays the target's.
    source.transform().SetPosition({4, 10, 0});
    // The target moves without a new SetTargetTransform call, so its height of -5 must not show up
    // in the end.
    target.transform().SetPosition({9, -5, 0});
    // A whole second makes the lerp fraction 0.5 * 1, which takes the end's x halfway from 0 to 4.
    Engine::RunFrame(1.0f);
    EXPECT_TRUE(Near(liquid.CurrentEndPosition(), Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(line.GetPosition(3), Vector3(4, 10, 0)));
}

TEST_F(VisualTest, ALiquidWithoutTargetReportsOnceAndTwoPointsAtLeast) {
    SceneNode& source = SceneNode::Create("tap");
    Platform::LineRenderer& line = source.AddComponent<Platform::LineRenderer>();
    Liquid& liquid = source.AddComponent<Liquid>();
    liquid.Setup(&line, nullptr, 1.0f, 0);
    // Recording starts before the first frame because the missing target is reported from Start.
    Platform::RecordingLogSink log;
    // Three frames show that LateUpdate stays silent without an end and adds no further errors.
    Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(log.Count(LogType::Error), 1u);

    source.transform().SetPosition({0, 4, 0});
    // A target set after Start is enough to begin drawing, since the call computes the end itself.
    liquid.SetTargetTransform(&SceneNode::Create("glass").transform());
    Engine::RunFrame(0.02f);
    // The count of 0 given to Setup is raised to 2, leaving the end and the source as the only
    // points.
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_TRUE(Near(line.GetPosition(0), Vector3::zero));
    EXPECT_TRUE(Near(line.GetPosition(1), Vector3(0, 4, 0)));
}

// ---- Textures and meshes ------------------------------------------------------------------------

TEST_F(VisualTest, ATextureOffsetScrollsAndWrapsPerAxisOnTheRenderersOwnMaterial) {
    SceneNode& node = SceneNode::Create("water");
    Platform::SpriteRenderer& renderer = node.AddComponent<Platform::SpriteRenderer>();
    Platform::Material& shared = Platform::Material::Create();
    // Both axes begin close to their limit, one on each side, so a single one second step of 0.1
    // carries them over it: 0.95 goes to 1.05 and wraps to 0.05, with the signs reversed on y.
    shared.SetMainTextureOffset({0.95f, -0.95f});
    renderer.SetSharedMaterial(shared);
    node.AddComponent<MaterialOffsetAnimator>().SetOffsetSpeed({0.1f, -0.1f});
    Engine::RunFrame(1.0f);
    EXPECT_TRUE(Near(renderer.material().mainTextureOffset(), Vector2(0.05f, -0.05f)));
    // The shared material keeps its offset, so other renderers using it would not scroll.
    EXPECT_EQ(shared.mainTextureOffset(), Vector2(0.95f, -0.95f));
}

TEST_F(VisualTest, VertexColoursArePaintedOnTheSharedMeshOnlyWhenTheyChange) {
    Platform::Mesh& mesh = Platform::Mesh::Create();
    mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    SceneNode& node = SceneNode::Create("bush");
    node.AddComponent<Platform::MeshFilter>().SetSharedMesh(mesh);
    MeshVertexColorModifyer& tint = node.AddComponent<MeshVertexColorModifyer>();
    Engine::RunFrame(0.02f);
    // White is also the default of the last painted colour, so this passes only because Start
    // paints without comparing.
    EXPECT_THAT(mesh.colors(), ::testing::Each(Platform::Color::white));

    tint.SetVertexColor(Platform::Color::red);
    Engine::RunFrame(0.02f);
    EXPECT_THAT(mesh.colors(), ::testing::Each(Platform::Color::red));
    // Someone else repaints: nothing changes while the colour stays.
    mesh.SetColors(std::vector<Platform::Color>(3, Platform::Color::blue));
    Engine::RunFrame(0.02f);
    // Blue survives because the component compares its own two colours and does not look at the
    // mesh.
    EXPECT_THAT(mesh.colors(), ::testing::Each(Platform::Color::blue));
    // No mesh filter: skipped.
    SceneNode::Create("bare").AddComponent<MeshVertexColorModifyer>().SetVertexColor(Platform::Color::green);
    Engine::RunFrame(0.02f);
}

TEST_F(VisualTest, ACollidersMeshReplacesOnlyTheMeshItMadeBefore) {
    // The collider and the mesh filter are added before the generator, whose Awake looks for them
    // on the node.
    SceneNode& node = SceneNode::Create("rock");
    node.transform().SetPosition({10, 0, 0});
    Platform::PolygonCollider2D& collider = node.AddComponent<Platform::PolygonCollider2D>();
    collider.SetPoints(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    collider.SetOffset({1, 0});
    Platform::MeshFilter& filter = node.AddComponent<Platform::MeshFilter>();
    // Stands for a mesh that the generator did not make and therefore must leave alive.
    Platform::Mesh& content = Platform::Mesh::Create("content");
    filter.SetSharedMesh(content);
    auto& generator = node.AddComponent<Effects::PolygonCollider2DMeshGenerator>();
    EXPECT_EQ(generator.PolygonCollider(), &collider);
    generator.SetUpdateInPlay(true);
    Engine::RunFrame(0.02f);  // Start, then each frame
    // The reference does not keep the mesh alive; it turns empty once the mesh is destroyed, which
    // the later check relies on.
    const Platform::Ref<Platform::Mesh> first(filter.sharedMesh());
    ASSERT_TRUE(first);
    EXPECT_NE(first.Get(), &content);
    EXPECT_EQ(first->vertexCount(), 4);
    EXPECT_FALSE(content.IsDestroyed());

    // More frames regenerate the mesh, and each time the one made before is destroyed.
    Engine::RunFrames(3, 0.02f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(content.IsDestroyed());
    EXPECT_NE(filter.sharedMesh(), nullptr);
}

TEST_F(VisualTest, RenderQueueRotorAndCameraSizeActOnTheirNode) {
    SceneNode& node = SceneNode::Create("root");
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&node.transform());
    // An inactive child proves that the search for a renderer includes inactive nodes.
    child.SetActive(false);
    Platform::SpriteRenderer& renderer = child.AddComponent<Platform::SpriteRenderer>();
    Platform::Material& material = Platform::Material::Create();
    renderer.SetSharedMaterial(material);
    node.AddComponent<RenderQueueSetter>();
    Rotor3d& rotor = node.AddComponent<Rotor3d>();
    rotor.Speed = Vector3(0, 0, 90);
    // Half a second at 90 degrees per second gives the 45 degrees expected below.
    Engine::RunFrame(0.5f);
    EXPECT_EQ(material.renderQueue(), 3000);
    EXPECT_NEAR(node.transform().eulerAngles().z, 45.0f, 1e-3f);

    SceneNode& cameraNode = SceneNode::Create("camera");
    Platform::Camera& camera = cameraNode.AddComponent<Platform::Camera>();
    CameraOrthographicSizeSetter& sizer = cameraNode.AddComponent<CameraOrthographicSizeSetter>();
    Platform::MeshRenderer& box = SceneNode::Create("box").AddComponent<Platform::MeshRenderer>();
    Platform::Mesh& mesh = Platform::Mesh::Create();
    // Two vertices are enough for the bounds: x runs from -2 to 2, so the width is 4 and half of
    // it is the expected size of 2.
    mesh.SetVertices(std::vector<Vector3>{{-2, 0, 0}, {2, 1, 0}});
    mesh.RecalculateBounds();
    box.sceneNode().AddComponent<Platform::MeshFilter>().SetSharedMesh(mesh);
    sizer.Setup(&box, 0.5f);
    // Called directly, so the result does not depend on Start or on running a frame.
    sizer.UpdateSize();
    EXPECT_NEAR(camera.orthographicSize(), 2.0f, 1e-4f);

    Platform::RecordingLogSink log;
    // Without a renderer the call logs an error and returns before it touches the camera, whose
    // size therefore stays 2.
    sizer.Setup(nullptr, 1.0f);
    sizer.UpdateSize();
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_NEAR(camera.orthographicSize(), 2.0f, 1e-4f);
}

TEST_F(VisualTest, ARoundRectangleBendsItsEdgesAtTheMiddleAndStaysFlatWithoutWidth) {
    struct Case {
        Platform::Rect rectangle;
        float shift;
    };
    // The cases cover a bent rectangle, one with no shift and one with no width, where the shift
    // of 1 must have no effect.
    for (const Case& c : {Case{Platform::Rect(0, 0, 4, 2), 1.0f}, Case{Platform::Rect(0, 0, 4, 2), 0.0f},
                          Case{Platform::Rect(1, 0, 0, 2), 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.rectangle.width << " " << c.shift);
        // The fields are filled in on a template because Awake generates the mesh; the copy then
        // wakes with the rectangle already set.
        SceneNode& node = SceneNode::CreateTemplate("banner");
        node.AddComponent<Platform::MeshFilter>();
        RoundDistortedRectangle& r = node.AddComponent<RoundDistortedRectangle>();
        r.rectangle = c.rectangle;
        r.RoundShift = c.shift;
        SceneNode& copy = Platform::EngineObject::Instantiate(node);  // Awake generates
        const Platform::Mesh* mesh = copy.GetComponent<Platform::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        const float half = c.rectangle.width / 2;
        float largestBend = 0;
        for (const Vector3 v : mesh->vertices()) {
            // A division by a zero half width would show up here as a value that is not finite.
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            // Repeats the component's curve in radians. Subtracting only half works because the
            // bent rectangles start at x 0.
            const float bend = half == 0 ? 0.0f : c.shift * std::sin((1.0f - std::fabs((v.x - half) / half)) * 1.5707964f);
            // Unbent, the rows lie 2 / 5 apart from the bottom.
            const float row = (v.y - bend) * 2.5f;
            // Once the bend is taken off, each vertex must fall on a whole row number; a wrong
            // bend would leave a fraction.
            EXPECT_NEAR(row, std::round(row), 1e-3f) << v.x << ", " << v.y;
            largestBend = std::max(largestBend, bend);
        }
        // No column lies exactly in the middle with 5 slices: the nearest, at x 1.6 and 2.4, rise
        // by about 0.95, hence a threshold of 0.5 and not 1.
        EXPECT_EQ(largestBend > 0.5f, half != 0 && c.shift != 0);
    }
}

// ---- Underlines ---------------------------------------------------------------------------------

class TextEffectTest : public VisualTest {
protected:
    // scale 0: no canvas.
    Platform::Text& MakeText(float scale, int fontSize, const std::string& text = "Hello") {
        // The label is placed under the canvas before the text is added, so the text component
        // starts out in its final hierarchy.
        SceneNode& label = SceneNode::Create("Label");
        if (scale > 0) {
            SceneNode& canvasNode = SceneNode::Create("Canvas");
            canvasNode.AddComponent<Platform::Canvas>().SetScaleFactor(scale);
            label.transform().SetParent(&canvasNode.transform(), false);
        }
        Platform::Text& t = label.AddComponent<Platform::Text>();
        t.rectTransform().SetSizeDelta({400, 100});
        t.SetFontSize(fontSize);
        t.SetText(text);
        t.SetColor(Platform::Color::red);
        return t;
    }
};

TEST_F(TextEffectTest, TheUnderlineSitsOneLineHeightBelowTheFirstCursorAtAnyScale) {
    for (const float canvasScale : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(canvasScale);
        // Without a canvas the component divides by 1, and the expected values do the same.
        const float scale = canvasScale > 0 ? canvasScale : 1.0f;
        // The font size shrinks as the scale grows, 20 at scale 1 and 10 at scale 2, so the
        // generator's line height is 20 pixels in each round.
        Platform::Text& text = MakeText(canvasScale, static_cast<int>(20 / scale));
        TextEffect& effect = text.sceneNode().AddComponent<TextEffect>();
        Engine::RunFrame(0.02f);
        Platform::RectTransform* line = effect.Underline();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name(), "Underline");
        EXPECT_EQ(line->parent(), &text.transform());
        EXPECT_EQ(line->sceneNode().hideFlags(), Platform::HideFlags::NotSaved | Platform::HideFlags::NotEditable);
        EXPECT_EQ(line->GetComponent<Platform::Image>()->color(), Platform::Color::red);
        // The strike multiplier is 0 by default, so only the underline is made.
        EXPECT_EQ(effect.Strike(), nullptr);

        const Platform::TextGenerator& generator = text.cachedTextGenerator();
        ASSERT_EQ(generator.lines().front().height, 20);
        const Vector2 first = generator.characters().front().cursorPosition;
        const Vector2 last = generator.characters().back().cursorPosition;
        // The default shift of 0 puts the line one full height down, 20 pixels, which is 10 units
        // at scale 2.
        EXPECT_TRUE(Near(line->anchoredPosition(), Vector2((first.x + last.x) / 2 / scale, (first.y - 20) / scale)));
        // The height is 20 * 1 / 10 = 2 in each round, as it is not divided by the scale.
        EXPECT_TRUE(Near(line->sizeDelta(), Vector2(std::fabs(first.x - last.x) / scale, 2)));
        EXPECT_EQ(line->anchorMin(), text.rectTransform().pivot());

        // The text gone, the line keeps the last layout.
        const Vector2 placed = line->anchoredPosition();
        // Only the text component goes; its node, the effect and the line remain, so the next
        // frame works from the stored layout.
        Platform::EngineObject::DestroyImmediate(text);
        Engine::RunFrame(0.02f);
        EXPECT_TRUE(line->sceneNode().activeSelf());
        EXPECT_EQ(line->anchoredPosition(), placed);
        // Removes the whole hierarchy, so the next scale starts without a leftover label or
        // canvas.
        Platform::EngineObject::DestroyImmediate(line->root().sceneNode());
    }
}

TEST_F(TextEffectTest, AZeroMultiplierMakesNoLineAndRemovesAStaleOne) {
    Platform::Text& text = MakeText(1, 20);
    // Carries the name of the strike line and exists before the effect wakes, as a line left from
    // earlier would.
    SceneNode& stale = SceneNode::Create("Strike");
    stale.transform().SetParent(&text.transform(), false);
    SceneNode& other = SceneNode::Create("Badge");
    other.transform().SetParent(&text.transform(), false);
    Platform::Image& badge = other.AddComponent<Platform::Image>();
    const Platform::Ref<SceneNode> staleRef(&stale);

    TextEffect& effect = text.sceneNode().AddComponent<TextEffect>();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(effect.Strike(), nullptr);
    EXPECT_FALSE(staleRef);
    // Clearing a line marks the image of each direct child as not saved, whatever the child's
    // name, so the badge gets the flag too.
    EXPECT_EQ(badge.hideFlags(), Platform::HideFlags::NotSaved);
    EXPECT_NE(effect.Underline(), nullptr);

    // A strike line at half a line height, with its own multiplier.
    Platform::Ref<Platform::RectTransform> strike;
    effect.SetMultipliers(1, 0, 3, 0);
    // Uses a reference held by the test, so the effect's own strike reference stays empty and the
    // line has to be placed by a direct call.
    effect.CreateUnderline(strike, "Strike", 3);
    ASSERT_TRUE(strike);
    effect.UpdateUnderline(0.5f, strike, 3);
    const Vector2 first = text.cachedTextGenerator().characters().front().cursorPosition;
    EXPECT_NEAR(strike->anchoredPosition().y, first.y - 10, 1e-4f);
    EXPECT_NEAR(strike->sizeDelta().y, 6, 1e-4f);
}

TEST_F(TextEffectTest, WithoutATextNoLineIsMade) {
    SceneNode& node = SceneNode::Create("plain");
    node.AddComponent<Platform::RectTransform>();
    TextEffect& effect = node.AddComponent<TextEffect>();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(effect.Underline(), nullptr);
    // Having no children shows that the search for a text comes before the line's node is created,
    // so nothing is left behind.
    EXPECT_EQ(node.transform().childCount(), 0);
}

}  // namespace
}  // namespace Corvane::Lib::Util
