/*
 * Checks the mesh, densities, fill settings and hit tests of SliceableImage. The mesh tests put an
 * image under a canvas, force a rebuild and read the vertices and indices back from the canvas
 * renderer, with positions counted from the image's pivot. They cover two additions to the plain
 * image: strips of three quads for a sliced sprite with borders, and triangular tails that point
 * towards targets. The remaining tests read sizes, fields, logged errors and the mark that asks
 * for a rebuild.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/components/ui/SliceableImage.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Any.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/tests/UiTestSupport.h"

namespace Kestrel::Components {
namespace {

using Platform::Rect;
using Platform::Sprite;
using Platform::Texture2D;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;
using Platform::VertexBuffer;
using Platform::Testing::Near;
using SliceType = SliceableImage::SliceType;

class SliceableImageTest : public Platform::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas();
        texture = &Texture2D::Create(100, 100);
    }

    // A 100 x 100 sprite at 100 pixels per unit: one sprite pixel per canvas unit.
    Sprite& MakeSprite(Vector4 border = {}, float pixelsPerUnit = 100.0f) {
        return Sprite::Create(*texture, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), pixelsPerUnit, border);
    }
    SliceableImage& MakeImage(Vector2 size, Sprite* sprite) {
        SliceableImage& image = MakeRect("image", size, &RectOf(*canvas)).sceneNode().AddComponent<SliceableImage>();
        image.SetSprite(sprite);
        return image;
    }
    // Rebuilds the mesh at once instead of waiting for a frame. The result refers to the
    // renderer's own buffer, so whatever must outlast the next rebuild is copied out first.
    static const VertexBuffer& Stream(SliceableImage& image) {
        image.UpdateGeometry();
        return image.canvasRenderer().vertices();
    }
    static Vector3 At(const VertexBuffer& v, int i) { return v.vertex(i).position; }

    Platform::Canvas* canvas = nullptr;
    Texture2D* texture = nullptr;
};

// Without a sprite neither the type, the strip setting nor a target adds a vertex. Vertices 0 and
// 2 are opposite corners of the rectangle round its pivot.
TEST_F(SliceableImageTest, WithoutSpriteOnlyThePlainRectangleIsDrawn) {
    SliceableImage& image = MakeImage({200, 100}, nullptr);
    image.ArrowTargets = {Vector3(0, 500, 0)};
    image.Slice = SliceType::Horizontal;
    for (const Platform::ImageType type : {Platform::ImageType::Simple, Platform::ImageType::Sliced}) {
        image.SetType(type);
        const VertexBuffer& v = Stream(image);
        ASSERT_EQ(v.vertexCount(), 4);
        EXPECT_TRUE(Near(At(v, 0), Vector3(-100, -50, 0)));
        EXPECT_TRUE(Near(At(v, 2), Vector3(100, 50, 0)));
    }
}

// The sprite is twice as wide as high, so keeping its aspect here would give y from -50 to 50. The
// strip fills the whole height, and without borders it needs one quad, not three.
TEST_F(SliceableImageTest, ABorderlessSpriteInAStripIsOneQuadIgnoringPreservedAspect) {
    Sprite& wide = Sprite::Create(*texture, Rect(0, 0, 100, 50), Vector2(0.5f, 0.5f));
    SliceableImage& image = MakeImage({200, 200}, &wide);
    image.SetType(Platform::ImageType::Sliced);
    image.SetPreserveAspect(true);
    image.Slice = SliceType::Horizontal;
    const VertexBuffer& v = Stream(image);
    ASSERT_EQ(v.vertexCount(), 4);
    EXPECT_TRUE(Near(At(v, 0), Vector3(-100, -100, 0)));
    EXPECT_TRUE(Near(At(v, 2), Vector3(100, 100, 0)));
}

// Sprite borders left 30, bottom 20, right 10, top 5; rectangle 200 x 60 around its centre, so
// x from -100 and y from -30. U: 0, 0.3, 0.9, 1; V: 0, 0.2, 0.95, 1.
struct StripCase {
    const char* name;
    SliceType slice;
    Vector2 size;
    // Per quad: x from, x to, y from, y to, u from, u to, v from, v to.
    std::vector<std::array<float, 8>> quads;

    // GoogleTest finds this by its argument type and prints the name in failure messages, where
    // the case would otherwise appear as raw bytes.
    friend void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }
};

class ThreePartStripTest : public SliceableImageTest, public ::testing::WithParamInterface<StripCase> {};

// Three quads of four vertices and six indices give 12 and 18. Vertices 4k and 4k + 2 are opposite
// corners, enough to fix a quad's position and texture area; the indices form two triangles
// sharing the diagonal between them.
TEST_P(ThreePartStripTest, QuadsFollowTheLeftAndBottomBorders) {
    const StripCase& c = GetParam();
    SliceableImage& image = MakeImage(c.size, &MakeSprite(Vector4(30, 20, 10, 5)));
    image.SetType(Platform::ImageType::Sliced);
    image.SetFillCenter(false);  // not read by the strips
    image.Slice = c.slice;
    const VertexBuffer& v = Stream(image);
    ASSERT_EQ(v.vertexCount(), 12);
    ASSERT_EQ(v.indexCount(), 18);
    for (int k = 0; k < 3; ++k) {
        const auto& q = c.quads[static_cast<std::size_t>(k)];
        SCOPED_TRACE(std::string(c.name) + " quad " + std::to_string(k));
        EXPECT_TRUE(Near(At(v, 4 * k), Vector3(q[0], q[2], 0)));
        EXPECT_TRUE(Near(At(v, 4 * k + 2), Vector3(q[1], q[3], 0)));
        EXPECT_TRUE(Near(v.vertex(4 * k).uv0, Vector2(q[4], q[6])));
        EXPECT_TRUE(Near(v.vertex(4 * k + 2).uv0, Vector2(q[5], q[7])));
        const int b = 4 * k;
        EXPECT_EQ(std::vector<int>(v.indices().begin() + 6 * k, v.indices().begin() + 6 * k + 6),
                  (std::vector<int>{b, b + 1, b + 2, b + 2, b + 3, b}));
    }
}

// Texture edges come from sprite pixels: 30 / 100 = 0.3 and (100 - 10) / 100 = 0.9. Horizontal
// strips stretch the sprite's bottom row, V 0 to 0.2, over the full height; vertical ones use its
// left column, U 0 to 0.3. Both ends take the left or bottom border's size, so caps meet the
// middle at -100 + 30 and 100 - 30. The narrow case scales positions by 20 / 40 but not the
// texture; its two 15 wide caps overlap, so the middle quad runs from 5 to -5.
INSTANTIATE_TEST_SUITE_P(
    Slices, ThreePartStripTest,
    ::testing::Values(
        // The right cap mirrors the left one: as wide, its texture the left cap reversed.
        StripCase{"Horizontal",
                  SliceType::Horizontal,
                  {200, 60},
                  {{-100, -70, -30, 30, 0, 0.3f, 0, 0.2f},
                   {-70, 70, -30, 30, 0.3f, 0.9f, 0, 0.2f},
                   {70, 100, -30, 30, 0.3f, 0, 0, 0.2f}}},
        // The right cap is 30 wide (the left border) with the sprite's own 10-pixel strip.
        StripCase{"HorizontalFull",
                  SliceType::HorizontalFull,
                  {200, 60},
                  {{-100, -70, -30, 30, 0, 0.3f, 0, 0.2f},
                   {-70, 70, -30, 30, 0.3f, 0.9f, 0, 0.2f},
                   {70, 100, -30, 30, 0.9f, 1, 0, 0.2f}}},
        // The top row is as high as the bottom border.
        StripCase{"Vertical",
                  SliceType::Vertical,
                  {200, 60},
                  {{-100, 100, -30, -10, 0, 0.3f, 0, 0.2f},
                   {-100, 100, -10, 10, 0, 0.3f, 0.2f, 0.95f},
                   {-100, 100, 10, 30, 0, 0.3f, 0.95f, 1}}},
        // 20 wide, less than left + right (40): the borders shrink by half, the left one to 15.
        StripCase{"Narrow",
                  SliceType::HorizontalFull,
                  {20, 60},
                  {{-10, 5, -30, 30, 0, 0.3f, 0, 0.2f},
                   {5, -5, -30, 30, 0.3f, 0.9f, 0, 0.2f},
                   {-5, 10, -30, 30, 0.9f, 1, 0, 0.2f}}}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

// With a bottom border of 0 the row a horizontal strip uses runs from V 0 to V 0, so one line of
// the sprite is stretched over the height.
TEST_F(SliceableImageTest, AZeroBottomBorderTakesEveryRowFromTheBottomEdge) {
    SliceableImage& image = MakeImage({200, 60}, &MakeSprite(Vector4(30, 0, 10, 0)));
    image.SetType(Platform::ImageType::Sliced);
    image.Slice = SliceType::Horizontal;
    for (const Platform::GraphicVertex& vertex : Stream(image).vertices()) EXPECT_EQ(vertex.uv0.y, 0.0f);
}

// A tail is a triangle of apex, left and right base point, so three targets add 9 vertices and 9
// indices to the rectangle's 4 and 6. The apex lies 200 from the pivot whatever the target's
// distance, and its side picks the edge for the base. The third target drops 1 in 300, which puts
// the apex at about y -0.67, enough for the bottom edge.
TEST_F(SliceableImageTest, TailsPointFromThePivotTowardsEachTargetInOrder) {
    SliceableImage& image = MakeImage({100, 100}, &MakeSprite());
    // Targets are world positions while vertices are relative to the pivot, so each target is
    // built from the image's own position.
    const Vector3 origin = image.transform().position();
    image.ArrowTargets = {origin + Vector3(0, 500, 0), origin + Vector3(300, 0, 0), origin + Vector3(300, -1, 0)};
    const VertexBuffer& v = Stream(image);
    ASSERT_EQ(v.vertexCount(), 13);
    ASSERT_EQ(v.indexCount(), 15);
    const std::vector<int> tails(v.indices().begin() + 6, v.indices().end());
    EXPECT_EQ(tails, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Straight up: 200 long, base on the top edge, 100 wide.
    EXPECT_TRUE(Near(At(v, 4), Vector3(0, 200, 0)));
    EXPECT_TRUE(Near(At(v, 5), Vector3(-50, 50, 0)));
    EXPECT_TRUE(Near(At(v, 6), Vector3(50, 50, 0)));
    // Straight to the side (apex y exactly 0): still the top edge.
    EXPECT_TRUE(Near(At(v, 7), Vector3(200, 0, 0)));
    EXPECT_TRUE(Near(At(v, 8), Vector3(-50, 50, 0)));
    // A little below: the bottom edge, 40 wide.
    EXPECT_LT(At(v, 10).y, 0.0f);
    EXPECT_TRUE(Near(At(v, 11), Vector3(-20, -50, 0)));
    EXPECT_TRUE(Near(At(v, 12), Vector3(20, -50, 0)));
    EXPECT_TRUE(Near(v.vertex(10).uv0, Vector2(0, 0)));
    EXPECT_TRUE(Near(v.vertex(11).uv0, Vector2(1, 1)));
}

// A target on the pivot gives no direction, so the apex stays on the pivot. As y 0 counts as
// upwards, the base is still on the top edge. The count is 4 + 2 * 3 = 10.
TEST_F(SliceableImageTest, ATargetAtTheCentreOrInsideStillGetsATail) {
    SliceableImage& image = MakeImage({100, 100}, &MakeSprite());
    const Vector3 origin = image.transform().position();
    image.ArrowTargets = {origin, origin + Vector3(10, 0, 0)};
    const VertexBuffer& v = Stream(image);
    ASSERT_EQ(v.vertexCount(), 10);
    EXPECT_TRUE(Near(At(v, 4), Vector3(0, 0, 0)));  // the zero direction: apex at the pivot
    EXPECT_TRUE(Near(At(v, 5), Vector3(-50, 50, 0)));
    EXPECT_TRUE(Near(At(v, 7), Vector3(200, 0, 0)));  // full length though the target is inside
}

TEST_F(SliceableImageTest, TargetsOnOtherImageTypesChangeNothing) {
    SliceableImage& image = MakeImage({100, 100}, &MakeSprite(Vector4(10, 10, 10, 10)));
    image.SetType(Platform::ImageType::Sliced);
    const int plain = Stream(image).vertexCount();
    image.ArrowTargets = {image.transform().position() + Vector3(0, 500, 0)};
    EXPECT_EQ(Stream(image).vertexCount(), plain);
    EXPECT_EQ(plain, 36);  // the standard nine-slice image
}

// The result is the density over the canvas's 100: 50 gives 0.5 and a custom 200 gives 2. Sizes
// are sprite pixels divided by it, so 100 / 2 makes the image 50 wide. A custom density of zero or
// less is passed over, as it could not yield a size.
TEST_F(SliceableImageTest, TheCustomDensityReplacesTheSpritesOnlyWhenAboveZero) {
    Sprite& sprite = MakeSprite({}, 50.0f);
    SliceableImage& image = MakeImage({10, 10}, &sprite);
    image.SetOverrideSprite(&MakeSprite({}, 25.0f));  // never the override sprite's density
    EXPECT_FLOAT_EQ(image.pixelsPerUnit(), 0.5f);
    image.UseCustomPpu = true;
    image.PPU = 200.0f;
    EXPECT_FLOAT_EQ(image.pixelsPerUnit(), 2.0f);
    EXPECT_FLOAT_EQ(image.preferredWidth(), 50.0f);
    image.SetNativeSize();
    EXPECT_TRUE(Near(RectOf(image).rect().size(), Vector2(50, 50)));
    for (const float ppu : {0.0f, -3.0f}) {
        image.PPU = ppu;
        EXPECT_FLOAT_EQ(image.pixelsPerUnit(), 0.5f) << ppu;
    }
    image.SetSprite(nullptr);
    image.SetOverrideSprite(nullptr);
    image.UseCustomPpu = false;
    EXPECT_FLOAT_EQ(image.pixelsPerUnit(), 1.0f);  // 100 over the canvas's 100
    EXPECT_EQ(image.preferredWidth(), 0.0f);
}

// The range of the origin depends on the fill method, so changing the method puts it back to 0,
// while setting the present method again does not.
TEST_F(SliceableImageTest, FillSettersResetAndClamp) {
    SliceableImage& image = MakeImage({10, 10}, nullptr);
    image.SetFillOrigin(3);
    image.SetFillMethod(Platform::FillMethod::Radial360);  // the present method: origin kept
    EXPECT_EQ(image.fillOrigin(), 3);
    image.SetFillMethod(Platform::FillMethod::Radial90);
    EXPECT_EQ(image.fillOrigin(), 0);
    image.SetFillAmount(-2.0f);
    EXPECT_EQ(image.fillAmount(), 0.0f);

    // Content wrote the fields directly.
    image.SetFillMethod(Platform::FillMethod::Vertical);
    // Writing the fields by reflection skips the setters, so OnAfterLoad has to apply the limits:
    // 2 is out of range for a vertical fill, which has two origins, and 1.5 exceeds a full amount.
    image.GetType().GetField("m_FillOrigin")->SetValue(&image, Platform::Any(2));
    image.GetType().GetField("m_FillAmount")->SetValue(&image, Platform::Any(1.5f));
    image.OnAfterLoad();
    EXPECT_EQ(image.fillOrigin(), 0);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(SliceableImageTest, SettersStoreOnlyChangesAndMarkTheVertices) {
    Sprite& sprite = MakeSprite();
    SliceableImage& image = MakeImage({10, 10}, &sprite);
    // This rebuild clears the mark left from creating the image, so what is seen below comes from
    // the setters alone.
    Stream(image);
    image.SetSprite(&sprite);
    image.SetType(Platform::ImageType::Simple);
    EXPECT_FALSE(image.verticesDirty());
    image.SetPreserveAspect(true);
    EXPECT_TRUE(image.verticesDirty());

    Platform::Color color = Platform::Color::white;
    EXPECT_FALSE(SliceableImage::SetPropertyUtility::SetColor(color, Platform::Color::white));
    EXPECT_TRUE(SliceableImage::SetPropertyUtility::SetColor(color, Platform::Color(1, 1, 1, 0.5f)));
    EXPECT_EQ(color.a, 0.5f);
    Platform::Ref<Sprite> held;
    EXPECT_FALSE(SliceableImage::SetPropertyUtility::SetClass(held, static_cast<Sprite*>(nullptr)));
    EXPECT_TRUE(SliceableImage::SetPropertyUtility::SetClass(held, &sprite));
    EXPECT_FALSE(SliceableImage::SetPropertyUtility::SetClass(held, &sprite));
}

// The image spans screen x 350 to 450, so a hit at 360 reads texture column 10, which is
// transparent, and one at 440 reads column 90, which is opaque. Once the texture cannot be read
// the alpha is unknown, and the hit is accepted with an error logged.
TEST_F(SliceableImageTest, AnUnreadableTextureLogsAndHits) {
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) texture->SetPixelAt(x, y, Platform::Color(1, 1, 1, x < 50 ? 0.0f : 1.0f));
    SliceableImage& image = MakeImage({100, 100}, &MakeSprite());  // at the screen's centre (400, 300)
    image.SetEventAlphaThreshold(0.5f);
    EXPECT_FALSE(image.AcceptsHit({360, 300}, nullptr));
    EXPECT_TRUE(image.AcceptsHit({440, 300}, nullptr));

    texture->SetReadable(false);
    Platform::RecordingLogSink log;
    EXPECT_TRUE(image.AcceptsHit({360, 300}, nullptr));
    ASSERT_EQ(log.Count(Platform::LogType::Error), 1u);
    const std::string& message = log.entries()[0].message;
    EXPECT_EQ(message.rfind("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. ", 0), 0u);
    EXPECT_NE(message.find(" Also make sure to disable sprite packing for this sprite."), std::string::npos);
    EXPECT_EQ(log.entries()[0].context.Get(), &image);
}

// The former name lets content stored under `m_Frame` fill `m_Sprite`. An image without a sprite
// uses the plain white texture.
TEST_F(SliceableImageTest, ContentMayStoreTheSpriteUnderItsFormerName) {
    SliceableImage& image = MakeImage({10, 10}, nullptr);
    const Platform::FieldInfo* field = image.GetType().GetField("m_Sprite");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->FormerNames(), std::vector<std::string>{"m_Frame"});
    EXPECT_EQ(image.mainTexture(), &Texture2D::white());
    image.SetSprite(&MakeSprite());
    EXPECT_EQ(image.mainTexture(), texture);
}

}  // namespace
}  // namespace Kestrel::Components
