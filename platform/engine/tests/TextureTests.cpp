/*
 * Pins down the pixel, filter and upload behaviour of textures and the geometry that sprites
 * derive from them. Pixels are stored row by row from the bottom left, and sprite rectangles count
 * in the same pixel space, which is why texture coordinates, borders, padding and mesh corners can
 * be worked out by hand from width and height. Expected values here are such hand calculations, so
 * a change of origin, rounding or border order shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using TextureTest = Testing::EngineTest;

TEST_F(TextureTest, PixelsAreIndexedFromTheBottomLeftAndSampleBilinearly) {
    Texture2D& t = Texture2D::Create(2, 3, "ramp");
    EXPECT_EQ(t.Pixels(), std::vector<Color32>(6));  // transparent black
    t.SetPixelAt(0, 0, Color(0, 0, 0, 0));
    t.SetPixelAt(1, 0, Color(1, 1, 1, 1));
    // 0.5 becomes 127.5 and rounds to the even 128, 2.0 is clamped to 255 and -1.0 to 0.
    t.SetPixelAt(1, 2, Color(0.5f, 2.0f, -1.0f, 0.5f));  // the engine's rule: clamped, rounded half to even
    EXPECT_EQ(t.PixelAt(1, 2), Color32(128, 255, 0, 128));
    // The index is x + y * width, here 1 + 2 * 2 = 5, the last of six pixels.
    EXPECT_EQ(t.Pixels()[1 + 2 * 2], Color32(128, 255, 0, 128));
    EXPECT_EQ(t.PixelAt(1, 0), Color32(255, 255, 255, 255));
    // Texel centres at u 0.25 and 0.75; halfway between them, halfway between the colours.
    EXPECT_NEAR(t.SampleBilinear(0.5f, 1 / 6.0f).a, 0.5f, 1e-5f);
    EXPECT_NEAR(t.SampleBilinear(0.0f, 0.0f).a, 0.0f, 1e-5f);  // clamped at the edge
    // Both coordinates are clamped, u to the right edge and v to the bottom, which leaves the
    // opaque texel (1, 0).
    EXPECT_NEAR(t.SampleBilinear(2.0f, -1.0f).a, 1.0f, 1e-5f);

    std::vector<Color32> rows(6);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = Color32(static_cast<std::uint8_t>(i), 0, 0, 255);
    t.WritePixels(rows);
    // Pixel (1, 1) is entry 1 + 1 * 2 = 3 of the written rows.
    EXPECT_EQ(t.PixelAt(1, 1), Color32(3, 0, 0, 255));
    EXPECT_THROW(t.WritePixels(std::vector<Color32>(5)), ArgumentException);
}

TEST_F(TextureTest, ReadsOutsideOrOfAnUnreadableTextureThrow) {
    Texture2D& t = Texture2D::Create(2, 2, "packed");
    // One step past each of the four edges; the size itself is already outside.
    const std::pair<int, int> outside[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 2}};
    for (const auto& [x, y] : outside) {
        EXPECT_THROW((void)t.PixelAt(x, y), ArgumentOutOfRangeException) << x << ", " << y;
        EXPECT_THROW(t.SetPixelAt(x, y, Color::red), ArgumentOutOfRangeException) << x << ", " << y;
    }

    t.SetReadable(false);
    t.SetPixelAt(1, 1, Color::red);  // writes still work
    // drawnPixels stays available when Pixels refuses, which is how the write can be seen at all.
    EXPECT_EQ(t.drawnPixels()[3], Color32(255, 0, 0, 255));
    try {
        (void)t.Pixels();
        // Reached only if the read did not throw. The try block replaces EXPECT_THROW because the
        // message has to name the texture.
        ADD_FAILURE() << "read an unreadable texture";
    } catch (const InvalidOperationException& error) {
        EXPECT_NE(error.Message().find("'packed'"), std::string::npos) << error.Message();
    }
    EXPECT_THROW((void)t.PixelAt(0, 0), InvalidOperationException);
    EXPECT_THROW((void)t.SampleBilinear(0.5f, 0.5f), InvalidOperationException);
    EXPECT_THROW(Texture2D::Create(0, 4), ArgumentOutOfRangeException);

    Texture2D& white = Texture2D::white();
    EXPECT_EQ(&white, &Texture2D::white());
    EXPECT_EQ(white.PixelAt(3, 3), Color32(255, 255, 255, 255));
    Engine::Reset();
    // The shared texture is asked for again after the reset; the reference taken before it is not
    // used any more.
    EXPECT_EQ(Texture2D::white().PixelAt(0, 0), Color32(255, 255, 255, 255));
}

TEST_F(TextureTest, UploadsAreCountedResizeClearsAndTheFilterIsKept) {
    Texture2D& t = Texture2D::Create(4, 4);
    EXPECT_EQ(t.filter(), FilterMode::Bilinear);
    t.SetFilter(FilterMode::Point);
    t.Fill(Color::red);
    t.Upload();
    t.Upload();
    EXPECT_EQ(t.uploadCount(), 2);

    t.Resize(3, 1);
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 1);
    // The red fill is gone: a resize yields default pixels, three of them for 3 by 1.
    EXPECT_EQ(t.Pixels(), std::vector<Color32>(3));
    EXPECT_THROW(t.Resize(3, 0), ArgumentOutOfRangeException);
    // The refused resize left the earlier size in place.
    EXPECT_EQ(t.width(), 3);
    EXPECT_THROW(t.SetFilter(static_cast<FilterMode>(7)), ArgumentOutOfRangeException);

    // Content sets both through the registered members.
    const Type& type = TypeOf<Texture2D>();
    ASSERT_NE(type.FindDataMember("readable"), nullptr);
    ASSERT_NE(type.FindDataMember("filter"), nullptr);
    Texture2D& copy = EngineObject::Instantiate(t);
    EXPECT_EQ(copy.filter(), FilterMode::Point);
    // The filter is copied with the object, but the copy starts its own upload count.
    EXPECT_EQ(copy.uploadCount(), 0);
}

TEST_F(TextureTest, SpriteTextureCoordinatesFollowRectangleBorderAndPadding) {
    Texture2D& t = Texture2D::Create(200, 100);
    Sprite& s = Sprite::Create(t, Rect(100, 0, 100, 50), Vector2(0.5f, 0.5f), 100.0f, Vector4(10, 5, 20, 15));
    EXPECT_EQ(s.texture(), &t);
    EXPECT_TRUE(s.textureRect() == Rect(100, 0, 100, 50));
    // Left, bottom, right and top as fractions of the texture: 100/200, 0/100, 200/200 and 50/100.
    EXPECT_TRUE(s.outerUV() == Vector4(0.5f, 0.0f, 1.0f, 0.5f));
    // The border is given as left 10, bottom 5, right 20, top 15, so the inner right edge is 200 -
    // 20 = 180 and the inner top is 50 - 15 = 35.
    EXPECT_TRUE(s.innerUV() == Vector4(110 / 200.0f, 5 / 100.0f, 180 / 200.0f, 35 / 100.0f));

    // Padding trims the texture part; the sprite's rectangle keeps its size.
    Sprite& padded = Sprite::Create(t, Rect(0, 0, 100, 100), Vector2::zero, 100.0f, Vector4(), Vector4(10, 0, 0, 20));
    // Left 10 and top 20 are trimmed, leaving 90 by 80 that starts at x 10.
    EXPECT_TRUE(padded.textureRect() == Rect(10, 0, 90, 80));
    EXPECT_TRUE(padded.rect() == Rect(0, 0, 100, 100));

    // A sprite without texture stands for a texture of its own rectangle.
    Sprite& plain = Sprite::Create(Rect(0, 0, 40, 20), Vector2::zero);
    EXPECT_EQ(plain.texture(), nullptr);
    EXPECT_TRUE(plain.outerUV() == Vector4(0, 0, 1, 1));

    // Refused in turn: a rectangle reaching x 250 in a texture 200 wide, borders of 6 + 6 in a
    // width of 10, and a negative border.
    EXPECT_THROW(Sprite::Create(t, Rect(150, 0, 100, 50), Vector2::zero), ArgumentException);
    EXPECT_THROW(Sprite::Create(t, Rect(0, 0, 10, 10), Vector2::zero, 100.0f, Vector4(6, 0, 6, 0)), ArgumentException);
    EXPECT_THROW(Sprite::Create(t, Rect(0, 0, 10, 10), Vector2::zero, 100.0f, Vector4(-1, 0, 0, 0)), ArgumentException);
}

// The mesh covers the pixels of the sprite in local units around the pivot.
TEST_F(TextureTest, SpriteMeshIsTheFullRectangleAroundThePivot) {
    Texture2D& t = Texture2D::Create(200, 100);
    Sprite& s = Sprite::Create(t, Rect(100, 0, 100, 50), Vector2(0.25f, 0.5f), 50.0f);
    // The pivot lies 25 pixels from the left and 25 from the bottom. At 50 pixels per unit the
    // left edge is -25/50 = -0.5 and the right edge 75/50 = 1.5. Corners run from the bottom left
    // to bottom right, top right and top left, and uv uses the same order.
    const std::array<Vector2, 4> corners{Vector2(-0.5f, -0.5f), Vector2(1.5f, -0.5f), Vector2(1.5f, 0.5f), Vector2(-0.5f, 0.5f)};
    const std::array<Vector2, 4> uv{Vector2(0.5f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 0.5f), Vector2(0.5f, 0.5f)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(s.vertices()[i] == corners[i]) << i << ": " << s.vertices()[i].ToString();
        EXPECT_TRUE(s.uv()[i] == uv[i]) << i << ": " << s.uv()[i].ToString();
    }
    // Both triangles share the diagonal from corner 0 to corner 2, so the indices depend on the
    // corner order above.
    EXPECT_EQ(Sprite::triangles(), (std::array<int, 6>{0, 1, 2, 0, 2, 3}));

    // Padding leaves the trimmed pixels out of the mesh.
    Sprite& padded = Sprite::Create(t, Rect(0, 0, 100, 100), Vector2::zero, 100.0f, Vector4(), Vector4(10, 0, 0, 20));
    // The trimmed left edge is 10/100 = 0.1 and the trimmed top, checked next, is 80/100 = 0.8.
    EXPECT_TRUE(padded.vertices()[0] == Vector2(0.1f, 0.0f));
    EXPECT_TRUE(padded.vertices()[2] == Vector2(1.0f, 0.8f));
}

}  // namespace
