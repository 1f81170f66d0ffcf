/*
 * Checks the vertices, texture coordinates, layout sizes and hit tests of images in their simple,
 * sliced, tiled and filled forms, and of the raw image. The fixture puts images in the middle of
 * one canvas. Tests change a property, rebuild the stream on the spot and compare either single
 * corners or the box around the positions. Since one image is often reused through a test,
 * settings made earlier still hold in later steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDrawing.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

class ImageTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas();
    }

    // The sprite may be null, which gives an image without a picture.
    Image& MakeImage(Vector2 size, Sprite* sprite) {
        Image& image = MakeRect("image", size, &RectOf(*canvas)).sceneNode().AddComponent<Image>();
        image.SetSprite(sprite);
        return image;
    }
    // The image's stream, rebuilt now.
    static const VertexBuffer& Stream(Image& image) {
        image.UpdateGeometry();
        return image.canvasRenderer().vertices();
    }
    // The box around the stream's positions.
    static Rect Extent(const VertexBuffer& v) {
        // Starting from an inside-out box lets the first vertex set both corners. An empty stream
        // would leave the infinities in place, so tests for "draws nothing" compare the vertex
        // count instead.
        Vector2 low = Vector2::positiveInfinity, high = Vector2::negativeInfinity;
        for (const GraphicVertex& g : v.vertices()) {
            low = Vector2::Min(low, Vector2(g.position.x, g.position.y));
            high = Vector2::Max(high, Vector2(g.position.x, g.position.y));
        }
        return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }

    Canvas* canvas = nullptr;
};

TEST_F(ImageTest, SimpleImageKeepsTheSpriteAspectAroundThePivot) {
    Texture2D& texture = Texture2D::Create(200, 100);
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 100, 50), Vector2(0.5f, 0.5f));
    Image& image = MakeImage({200, 200}, &sprite);
    image.SetPreserveAspect(true);
    const VertexBuffer& v = Stream(image);
    ASSERT_EQ(v.vertexCount(), 4);
    // The 100 by 50 sprite is twice as wide as high, so in a 200 by 200 square it becomes 200 by
    // 100, with half of the spare height on either side of the centred pivot. It covers 100 of 200
    // and 50 of 100 texels, hence the texture coordinate 0.5, 0.5 at the upper right.
    EXPECT_TRUE(Near(v.vertex(0).position, Vector3(-100, -50, 0)));
    EXPECT_TRUE(Near(v.vertex(1).position, Vector3(-100, 50, 0)));
    EXPECT_TRUE(Near(v.vertex(2).position, Vector3(100, 50, 0)));
    EXPECT_TRUE(Near(v.vertex(3).position, Vector3(100, -50, 0)));
    EXPECT_TRUE(Near(v.vertex(2).uv0, Vector2(0.5f, 0.5f)));
    EXPECT_EQ(v.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));

    // With the pivot low, the flattened picture stays at the bottom.
    RectOf(image).SetPivot({0.5f, 0.0f});
    EXPECT_TRUE(Near(Extent(Stream(image)), Rect(-100, 0, 200, 100)));
    EXPECT_EQ(image.mainTexture(), &texture);
}

TEST_F(ImageTest, SlicedImageHasNineQuadsWithBordersShrunkToTheRectangle) {
    Texture2D& texture = Texture2D::Create(100, 100);
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100.0f, Vector4(30, 30, 30, 30));
    Image& image = MakeImage({100, 100}, &sprite);
    image.SetType(ImageType::Sliced);
    // Nine quads of four vertices make 36; without the centre, eight make 32.
    EXPECT_EQ(Stream(image).vertexCount(), 36);
    image.SetFillCenter(false);
    EXPECT_EQ(Stream(image).vertexCount(), 32);

    image.SetFillCenter(true);
    // The borders need 30 + 30 = 60 but only 40 is there, so both shrink to 20 and meet at x = 0.
    // The height of 100 has room for them, so the lower border stays 30 high and ends at y = -20.
    // The texture coordinates keep the unshrunk 30 / 100.
    RectOf(image).SetSizeDelta({40, 100});
    const VertexBuffer& v = Stream(image);
    // First column: the left border, 20 wide (30 * 40 / 60); its texture column up to the border.
    EXPECT_TRUE(Near(v.vertex(0).position, Vector3(-20, -50, 0)));
    EXPECT_TRUE(Near(v.vertex(2).position, Vector3(0, -20, 0)));
    EXPECT_TRUE(Near(v.vertex(2).uv0, Vector2(0.3f, 0.3f)));
    EXPECT_TRUE(Near(Extent(v), Rect(-20, -50, 40, 100)));

    // Layout sizes of a sliced image are its borders.
    EXPECT_FLOAT_EQ(image.preferredWidth(), 60.0f);

    // No border: the simple quad, without preserved aspect.
    Sprite& plain = Sprite::Create(texture, Rect(0, 0, 100, 50), Vector2(0.5f, 0.5f));
    image.SetSprite(&plain);
    image.SetPreserveAspect(true);
    // Keeping the 2 to 1 aspect would give a picture 40 wide and 20 high; the full height of 100
    // shows that the setting is not used here.
    EXPECT_TRUE(Near(Extent(Stream(image)), Rect(-20, -50, 40, 100)));
}

TEST_F(ImageTest, TiledImageRepeatsTheInnerPartAndCutsTheLastTiles) {
    Texture2D& texture = Texture2D::Create(20, 20);
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 20, 20), Vector2(0.5f, 0.5f));
    Image& image = MakeImage({50, 30}, &sprite);
    image.SetType(ImageType::Tiled);
    const VertexBuffer& v = Stream(image);
    // 50 / 20 needs three columns and 30 / 20 needs two rows, with four vertices for each tile,
    // whole or cut.
    ASSERT_EQ(v.vertexCount(), 3 * 2 * 4);
    // The third tile of the first row is half a tile wide, its texture cut to match.
    const GraphicVertex& cutCorner = v.vertex(2 * 4 + 2);
    EXPECT_TRUE(Near(cutCorner.position, Vector3(25, 5, 0)));
    EXPECT_TRUE(Near(cutCorner.uv0, Vector2(0.5f, 1.0f)));

    // Many tiny tiles grow until the stream stays under 65,000 vertices, still covering the rect.
    Sprite& dot = Sprite::Create(texture, Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f));
    image.SetSprite(&dot);
    // Tiles of 1 by 1 would need a million quads, or four million vertices. The lower bound of
    // 60,000 checks that tiles grow no more than needed to get under the limit.
    RectOf(image).SetSizeDelta({1000, 1000});
    const VertexBuffer& many = Stream(image);
    EXPECT_LT(many.vertexCount(), 65000);
    EXPECT_GT(many.vertexCount(), 60000);
    EXPECT_TRUE(Near(Extent(many), Rect(-500, -500, 1000, 1000), 1e-2f));

    // With a border the edges and corners are drawn too.
    Sprite& framed = Sprite::Create(texture, Rect(0, 0, 20, 20), Vector2(0.5f, 0.5f), 100.0f, Vector4(5, 5, 5, 5));
    image.SetSprite(&framed);
    RectOf(image).SetSizeDelta({30, 30});
    // Borders of 5 leave an inner tile of 10 and an inner area of 20 by 20: four middle tiles, two
    // along each of the four edges and four corners, 16 quads in total.
    EXPECT_EQ(Stream(image).vertexCount(), (4 + 2 * 2 + 2 * 2 + 4) * 4);
}

TEST_F(ImageTest, FilledImageCutsLinearlyOrRadially) {
    Texture2D& texture = Texture2D::Create(100, 100);
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f));
    Image& image = MakeImage({100, 100}, &sprite);
    image.SetType(ImageType::Filled);

    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(static_cast<int>(Origin360::Bottom));
    // A quarter of the full turn, going clockwise from the bottom, fills exactly one quadrant, so
    // one quad is enough.
    image.SetFillAmount(0.25f);
    const VertexBuffer& quarter = Stream(image);
    EXPECT_EQ(quarter.vertexCount(), 4);
    EXPECT_TRUE(Near(Extent(quarter), Rect(-50, -50, 50, 50)));  // the lower-left quarter

    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect extent;
        int vertices;
    };
    // The extents follow from the sweep. Half of a 180 degree turn about the bottom centre,
    // counter-clockwise, covers the right half. A full 360 degree turn still consists of four
    // quadrants, hence 16 vertices. Horizontal from the right with 0.25 keeps x from 25 to 50. The
    // Radial90 triangle touches all four sides, so its box is the whole rectangle although half
    // the area is drawn.
    const Case cases[] = {
        {FillMethod::Radial90, static_cast<int>(Origin90::BottomLeft), true, 0.5f, Rect(-50, -50, 100, 100), 4},
        {FillMethod::Radial180, static_cast<int>(Origin180::Bottom), false, 0.5f, Rect(0, -50, 50, 100), 4},
        {FillMethod::Radial360, static_cast<int>(Origin360::Top), true, 1.0f, Rect(-50, -50, 100, 100), 16},
        {FillMethod::Horizontal, static_cast<int>(OriginHorizontal::Right), true, 0.25f, Rect(25, -50, 25, 100), 4},
        {FillMethod::Vertical, static_cast<int>(OriginVertical::Bottom), true, 0.5f, Rect(-50, -50, 100, 50), 4},
    };
    for (const Case& c : cases) {
        // The method has to be set before the origin, because a new method puts the origin back to
        // 0.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const VertexBuffer& v = Stream(image);
        EXPECT_EQ(v.vertexCount(), c.vertices) << static_cast<int>(c.method);
        EXPECT_TRUE(Near(Extent(v), c.extent)) << static_cast<int>(c.method);
    }
    // Radial 90 from the lower-left corner, clockwise, half: the triangle above the diagonal.
    image.SetFillMethod(FillMethod::Radial90);
    image.SetFillAmount(0.5f);
    const VertexBuffer& half = Stream(image);
    EXPECT_TRUE(Near(half.vertex(1).position, Vector3(-50, 50, 0)));
    // Corner 3 of a full quad is the lower right one. Cut at 45 degrees it moves up to the upper
    // right and coincides with corner 2, which leaves a triangle.
    EXPECT_TRUE(Near(half.vertex(3).position, Vector3(50, 50, 0)));

    // An amount this close to zero gives an empty stream, not a sliver. At the other end, 7 is
    // held at 1.
    image.SetFillAmount(0.0009f);
    EXPECT_EQ(Stream(image).vertexCount(), 0);
    image.SetFillAmount(7.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(ImageTest, FillOriginResetsWithANewMethodAndAfterLoad) {
    Image& image = MakeImage({10, 10}, nullptr);
    image.SetFillOrigin(3);
    image.SetFillMethod(FillMethod::Radial360);  // the present method: origin kept
    EXPECT_EQ(image.fillOrigin(), 3);
    image.SetFillMethod(FillMethod::Horizontal);
    EXPECT_EQ(image.fillOrigin(), 0);

    // Content wrote the fields directly.
    image.GetType().GetField("m_FillOrigin")->SetValue(&image, Any(2));
    image.GetType().GetField("m_FillAmount")->SetValue(&image, Any(1.5f));
    image.OnAfterLoad();
    EXPECT_EQ(image.fillOrigin(), 0);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(ImageTest, NativeSizeAndLayoutSizesFollowPixelsPerUnit) {
    Texture2D& texture = Texture2D::Create(64, 64);
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f), 200.0f);
    Image& image = MakeImage({10, 10}, &sprite);
    canvas->SetReferencePixelsPerUnit(100.0f);
    // The sprite's 200 pixels per unit over the canvas's 100 gives 2, so 64 by 32 pixels are laid
    // out as 32 by 16.
    EXPECT_FLOAT_EQ(image.pixelsPerUnit(), 2.0f);
    EXPECT_FLOAT_EQ(image.preferredWidth(), 32.0f);
    EXPECT_FLOAT_EQ(image.preferredHeight(), 16.0f);
    RectTransform& rect = RectOf(image);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    // With anchors stretched over the parent, the size would depend on the canvas. The call
    // therefore brings the upper anchor down to the lower one before the size can be the sprite's
    // own.
    image.SetNativeSize();
    EXPECT_TRUE(Near(rect.anchorMax(), Vector2(0, 0)));
    EXPECT_TRUE(Near(rect.rect().size(), Vector2(32, 16)));

    // Without a sprite there is no native size to take, so the rectangle keeps its 10 by 10, and
    // the white texture stands in for drawing.
    Image& empty = MakeImage({10, 10}, nullptr);
    EXPECT_EQ(empty.preferredWidth(), 0.0f);
    EXPECT_EQ(empty.mainTexture(), &Texture2D::white());
    empty.SetNativeSize();
    EXPECT_TRUE(Near(RectOf(empty).rect().size(), Vector2(10, 10)));
}

TEST_F(ImageTest, AlphaThresholdLetsOnlyOpaqueTexelsHit) {
    Texture2D& texture = Texture2D::Create(4, 4, "half");
    // Columns 0 and 1 are transparent, 2 and 3 opaque. The image covers x from 350 to 450 on
    // screen, so 360 falls at a tenth of the width, in column 0, and 440 at nine tenths, in column
    // 3.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) texture.SetPixelAt(x, y, Color(1, 1, 1, x < 2 ? 0.0f : 1.0f));
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    Image& image = MakeImage({100, 100}, &sprite);       // at the screen's centre (400, 300)
    EXPECT_TRUE(image.AcceptsHit({360, 300}, nullptr));  // threshold 1: every point
    image.SetEventAlphaThreshold(0.5f);
    EXPECT_FALSE(image.AcceptsHit({360, 300}, nullptr));
    EXPECT_TRUE(image.AcceptsHit({440, 300}, nullptr));
    // The full raycast must heed the image's own alpha test, not just the rectangle.
    EXPECT_FALSE(image.Raycast({360, 300}, nullptr));

    texture.SetReadable(false);
    RecordingLogSink log;
    // When the texels cannot be read, the point that was refused above is accepted, and the
    // problem is reported as an error instead of being thrown.
    EXPECT_TRUE(image.AcceptsHit({360, 300}, nullptr));
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    const std::string& message = log.entries()[0].message;
    // A search from position 0 that returns 0 means the message starts with this text. The words
    // between the two checked phrases are left open.
    EXPECT_EQ(message.rfind("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. ", 0), 0u);
    EXPECT_NE(message.find(" Also make sure to disable sprite packing for this sprite."), std::string::npos);
}

TEST_F(ImageTest, SlicedHitMappingReadsTheBordersAtTheirPixels) {
    Texture2D& texture = Texture2D::Create(100, 100);
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100.0f, Vector4(10, 10, 10, 10));
    const Rect rect(0, 0, 300, 100);
    // In the left border one to one, in the middle stretched, in the right border from the edge.
    EXPECT_TRUE(Near(ImageDrawing::MapToSprite(sprite, ImageType::Sliced, rect, {5, 50}, 1.0f), Vector2(5, 50)));
    // The middle maps 280 units onto 80 pixels: 10 + (150 - 10) * 80 / 280 = 50. The right border
    // counts back from the edge: 295 is 5 short of 300, so the pixel is 95.
    EXPECT_TRUE(Near(ImageDrawing::MapToSprite(sprite, ImageType::Sliced, rect, {150, 50}, 1.0f), Vector2(50, 50)));
    EXPECT_TRUE(Near(ImageDrawing::MapToSprite(sprite, ImageType::Sliced, rect, {295, 50}, 1.0f), Vector2(95, 50)));
    // Past the border of 10 the inner 80 pixels repeat: 97 - 10 = 87, which is 7 into the second
    // tile, and 10 + 7 = 17.
    EXPECT_TRUE(Near(ImageDrawing::MapToSprite(sprite, ImageType::Tiled, rect, {10 + 80 + 7, 50}, 1.0f), Vector2(17, 50)));
    EXPECT_TRUE(Near(ImageDrawing::MapToSprite(sprite, ImageType::Simple, rect, {150, 50}, 1.0f), Vector2(50, 50)));
}

TEST_F(ImageTest, RawImageDrawsItsTextureRectangle) {
    Texture2D& texture = Texture2D::Create(64, 32);
    RawImage& raw = MakeRect("raw", {10, 10}, &RectOf(*canvas)).sceneNode().AddComponent<RawImage>();
    raw.SetTexture(&texture);
    raw.SetTextureRect(Rect(0.5f, 0, 0.5f, 1));
    raw.UpdateGeometry();
    const VertexBuffer& v = raw.canvasRenderer().vertices();
    ASSERT_EQ(v.vertexCount(), 4);
    // The texture rectangle starts halfway across, so the coordinates run from 0.5 to 1. The
    // native size counts just that part: 64 * 0.5 by 32 * 1.
    EXPECT_TRUE(Near(v.vertex(0).uv0, Vector2(0.5f, 0)));
    EXPECT_TRUE(Near(v.vertex(2).uv0, Vector2(1, 1)));
    raw.SetNativeSize();
    EXPECT_TRUE(Near(RectOf(raw).rect().size(), Vector2(32, 32)));
    // The texture reaches the renderer with the material, apart from the vertices, and is pushed
    // by hand because no frame runs here.
    raw.UpdateMaterial();
    EXPECT_EQ(raw.canvasRenderer().texture(), &texture);
}

}  // namespace
