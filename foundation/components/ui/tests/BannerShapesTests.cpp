/*
 * Checks the exact geometry, colours and renderer state that three shapes produce. The UI banner
 * and the mesh banner are held to the same tables of eleven vertices and seven triangles, although
 * one fills a vertex buffer on a rebuild and the other builds a Mesh after a delay. The
 * parallelogram has its own expected corners and texture coordinates. Frames are stepped by hand,
 * so the delay is counted in steps of 0.02 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "foundation/components/ui/ColoredMeshBanner.h"
#include "foundation/components/ui/ColoredUIBanner.h"
#include "foundation/components/ui/UIParallelogram.h"
#include "foundation/components/ui/tests/UiComponentsTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasRenderer.h"

using namespace Platform;
using namespace Kestrel::Components;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using BannerTest = Kestrel::Components::Testing::UiComponentsTest;

std::vector<Vector2> Positions(const VertexBuffer& vertices) {
    std::vector<Vector2> positions;
    for (const GraphicVertex& v : vertices.vertices()) positions.emplace_back(v.position.x, v.position.y);
    return positions;
}

// Vertices 0 to 4 are the body and 5 to 10 the underline, for ratio 0.1 and underline height 1.
// The lower corners sit at -25 + 0.1 * 50 = -20, the tip at -25, and the underline's lower row 1
// below them. Vertices 5 to 7 repeat the positions of 0, 4 and 3 because a vertex carries one
// colour and the two parts differ.
const std::vector<Vector2> kBanner = {{-50, -20}, {-50, 25}, {50, 25}, {50, -20}, {0, -25}, {-50, -20},
                                      {0, -25},   {50, -20}, {-50, -21}, {0, -26}, {50, -21}};
// The first three triangles fill the body, the third being its point; the last four fill the
// underline, two on either side of the tip.
const std::vector<int> kBannerTriangles = {2, 0, 1, 3, 0, 2, 4, 0, 3, 5, 8, 9, 5, 9, 6, 9, 10, 7, 9, 7, 6};

TEST_F(BannerTest, TheUiBannerDrawsItsBodyAndUnderlineInItsOwnColours) {
    RectTransform& rect = Rect("banner", {100, 50}, {200, 0}, nullptr, {0.5f, 0.5f});
    auto& banner = rect.sceneNode().AddComponent<ColoredUIBanner>();
    banner.SetColor(Color::blue);  // the graphic's own colour: not drawn
    banner.SetBannerColor(Color::red);
    EXPECT_EQ(banner.Color(), Color::red);
    EXPECT_EQ(banner.color(), Color::blue);
    EXPECT_EQ(banner.UnderlineColor(), Color::black);

    // No frame or explicit rebuild comes before this read, so the red set above must already have
    // reached the renderer.
    const VertexBuffer& vertices = banner.canvasRenderer().vertices();
    EXPECT_THAT(Positions(vertices), ElementsAreArray(kBanner));
    EXPECT_THAT(vertices.indices(), ElementsAreArray(kBannerTriangles));
    for (int i = 0; i < vertices.vertexCount(); ++i) {
        const GraphicVertex& v = vertices.vertex(i);
        EXPECT_EQ(v.color, i < 5 ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 255)) << i;
        EXPECT_EQ(v.uv0, Vector2::zero) << i;
        EXPECT_EQ(v.normal, GraphicVertex::Default().normal) << i;
    }

    // A colour set to the value it has still rebuilds.
    banner.canvasRenderer().SetVertices(VertexBuffer());
    // With the renderer emptied first, the 11 vertices can only come from this call.
    banner.SetUnderlineColor(Color::black);
    EXPECT_EQ(banner.canvasRenderer().vertexCount(), 11);
}

TEST_F(BannerTest, BannerRatiosAndUnderlinesBendTheShapeAndThePivotShiftsIt) {
    struct Case {
        float ratio, underline;
        Vector2 pivot;
        Vector2 corner, tip, underCorner;  // vertices 0, 4 and 8
    };
    // The lower corners are at -25 + ratio * 50: ratio 0 flattens the point, ratio 1 lifts them to
    // the upper edge at 25. Underline height 0 puts vertex 8 on vertex 0. The last case moves the
    // pivot and expects the same numbers, since the vertices are laid out around the pivot and not
    // around the rectangle's centre.
    for (const Case& c : {Case{0.0f, 1.0f, {0.5f, 0.5f}, {-50, -25}, {0, -25}, {-50, -26}},
                          Case{1.0f, 1.0f, {0.5f, 0.5f}, {-50, 25}, {0, -25}, {-50, 24}},
                          Case{0.1f, 0.0f, {0.5f, 0.5f}, {-50, -20}, {0, -25}, {-50, -20}},
                          Case{0.1f, 1.0f, {0.0f, 0.0f}, {-50, -20}, {0, -25}, {-50, -21}}}) {
        RectTransform& rect = Rect("banner", {100, 50}, {200, 0}, nullptr, c.pivot);
        auto& banner = rect.sceneNode().AddComponent<ColoredUIBanner>();
        banner.SetTriangleHeightRatio(c.ratio);
        banner.SetUnderlineHeight(c.underline);
        banner.UpdateGeometry();
        const std::vector<Vector2> p = Positions(banner.canvasRenderer().vertices());
        ASSERT_EQ(p.size(), 11u);
        EXPECT_TRUE(Platform::Testing::Near(p[0], c.corner)) << c.ratio << " " << c.underline;
        EXPECT_TRUE(Platform::Testing::Near(p[4], c.tip)) << c.ratio << " " << c.underline;
        EXPECT_TRUE(Platform::Testing::Near(p[8], c.underCorner)) << c.ratio << " " << c.underline;
        EXPECT_TRUE(Platform::Testing::Near(p[2], {50, 25})) << c.ratio << " " << c.underline;
    }
}

TEST_F(BannerTest, TheParallelogramSlantsItsUpperEdgeAndMapsTheTextureOverTheRectangle) {
    struct Case {
        float offset;
        std::vector<Vector2> positions, uvs;
    };
    Texture2D& texture = Texture2D::Create(4, 4);
    // With offset 0.5 the second corner is at -50 + 0.5 * 100 = 0 and so is the fourth, at -50 +
    // (1 - 0.5) * 100; offset 0 gives the plain rectangle.
    for (const Case& c : {Case{0.5f, {{-50, -25}, {0, 25}, {50, 25}, {0, -25}}, {{0, 0}, {0.5f, 1}, {1, 1}, {0.5f, 0}}},
                          Case{0.0f, {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}}) {
        RectTransform& rect = Rect("shape", {100, 50}, {200, 0}, nullptr, {0.5f, 0.5f});
        auto& shape = rect.sceneNode().AddComponent<UIParallelogram>();
        shape.SetColor(Color::green);
        shape.SetOffset(c.offset);
        shape.SetTexture(&texture);
        // SetOffset and SetTexture only store their values, so the shape must be rebuilt before
        // the renderer is read.
        shape.Rebuild();
        const VertexBuffer& vertices = shape.canvasRenderer().vertices();
        EXPECT_THAT(Positions(vertices), ElementsAreArray(c.positions)) << c.offset;
        std::vector<Vector2> uvs;
        for (const GraphicVertex& v : vertices.vertices()) {
            uvs.push_back(v.uv0);
            EXPECT_EQ(v.color, Color32(0, 255, 0, 255));
        }
        EXPECT_THAT(uvs, ElementsAreArray(c.uvs)) << c.offset;
        EXPECT_THAT(vertices.indices(), ElementsAre(2, 0, 1, 3, 0, 2));
        EXPECT_EQ(shape.canvasRenderer().texture(), &texture);
        EXPECT_EQ(shape.canvasRenderer().material(), &shape.material());
    }
}

// A mesh banner 100 x 50 with its colours; enabled at once.
class MeshBannerTest : public Kestrel::Components::Testing::UiComponentsTest {
protected:
    ColoredMeshBanner& Make() {
        RectTransform& rect = Rect("banner", {100, 50}, {200, 0}, nullptr, {0.5f, 0.5f});
        renderer = &rect.sceneNode().AddComponent<CanvasRenderer>();
        auto& banner = rect.sceneNode().AddComponent<ColoredMeshBanner>();
        // The colours and the material are set when the component is already enabled; they still
        // count because the mesh is built later.
        banner.BannerColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
        banner.LineColor = Color(0.7f, 0.6f, 0.5f, 0.4f);
        material = &Material::Create("banner");
        banner.material = material;
        return banner;
    }

    Material* material = nullptr;
    CanvasRenderer* renderer = nullptr;
};

TEST_F(MeshBannerTest, TheMeshIsBuiltATenthOfAnUnscaledSecondAfterEnabling) {
    ColoredMeshBanner& banner = Make();
    Time::SetTimeScale(0.0f);
    // Four frames make 0.08 s, short of the delay; two more make 0.12 s. With the time scale at 0,
    // only unscaled time can get there.
    Engine::RunFrames(4, 0.02f);
    EXPECT_EQ(renderer->mesh(), nullptr);
    Engine::RunFrames(2, 0.02f);
    const Mesh* mesh = renderer->mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, banner.mesh());
    std::vector<Vector2> positions;
    for (const Vector3& v : mesh->vertices()) positions.emplace_back(v.x, v.y);
    EXPECT_THAT(positions, ElementsAreArray(kBanner));
    EXPECT_THAT(mesh->triangles(), ElementsAreArray(kBannerTriangles));
    const std::vector<Color>& colors = mesh->colors();
    ASSERT_EQ(colors.size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(colors[i], i < 5 ? banner.BannerColor : banner.LineColor) << i;
    EXPECT_EQ(renderer->material(), material);
    EXPECT_EQ(renderer->texture(), nullptr);
}

TEST_F(MeshBannerTest, ABannerDestroyedBeforeTheDelayBuildsNothing) {
    ColoredMeshBanner& banner = Make();
    Engine::RunFrames(2, 0.02f);
    // The banner goes after 0.04 s, and the further 0.2 s would be ample for a build still
    // pending.
    EngineObject::Destroy(banner);
    Engine::RunFrames(10, 0.02f);
    EXPECT_EQ(renderer->mesh(), nullptr);
}

TEST_F(MeshBannerTest, EachEnableReplacesTheMeshAndTheComponentFreesItsLast) {
    ColoredMeshBanner& banner = Make();
    Engine::RunFrames(6, 0.02f);
    // The Ref turns false once its mesh is destroyed, which shows that enabling again freed the
    // old mesh and did not just replace it.
    const Ref<Mesh> first(banner.mesh());
    ASSERT_TRUE(first);
    banner.SetEnabled(false);
    banner.SetEnabled(true);
    Engine::RunFrames(6, 0.02f);
    const Ref<Mesh> second(banner.mesh());
    ASSERT_TRUE(second);
    EXPECT_FALSE(first);
    EXPECT_EQ(renderer->mesh(), second.Get());

    EngineObject::Destroy(banner);
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(second);
}

}  // namespace
