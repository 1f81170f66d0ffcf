#include <gtest/gtest.h>

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using TextureTest = Testing::EngineTest;

TEST_F(TextureTest, PixelsSampleBilinearlyAndUnreadableTexturesRefuseReads) {
    Texture2D& t = Texture2D::Create(2, 1, "ramp");
    t.SetPixel(0, 0, Color(0, 0, 0, 0));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    t.SetPixel(5, 5, Color::red);  // outside: nothing
    EXPECT_EQ(t.GetPixel32(1, 0), Color32(255, 255, 255, 255));
    // Texel centres at u 0.25 and 0.75; halfway between them, halfway between the colours.
    EXPECT_NEAR(t.SampleBilinear(0.5f, 0.5f).a, 0.5f, 1e-5f);
    EXPECT_NEAR(t.SampleBilinear(0.0f, 0.5f).a, 0.0f, 1e-5f);  // clamped at the edge
    EXPECT_NEAR(t.SampleBilinear(2.0f, 0.5f).a, 1.0f, 1e-5f);
    EXPECT_THROW(t.SetPixels32(std::vector<Color32>(3)), ArgumentException);

    t.SetReadable(false);
    EXPECT_THROW(t.SampleBilinear(0.5f, 0.5f), InvalidOperationException);
    EXPECT_THROW(t.GetPixel(0, 0), InvalidOperationException);
    EXPECT_THROW(Texture2D::Create(0, 4), ArgumentOutOfRangeException);

    Texture2D& white = Texture2D::white();
    EXPECT_EQ(&white, &Texture2D::white());
    EXPECT_EQ(white.GetPixel32(3, 3), Color32(255, 255, 255, 255));
    Engine::Reset();
    EXPECT_EQ(Texture2D::white().GetPixel32(0, 0), Color32(255, 255, 255, 255));
}

TEST_F(TextureTest, SpriteTextureCoordinatesFollowRectangleBorderAndPadding) {
    Texture2D& t = Texture2D::Create(200, 100);
    Sprite& s = Sprite::Create(t, Rect(100, 0, 100, 50), Vector2(0.5f, 0.5f), 100.0f, Vector4(10, 5, 20, 15));
    EXPECT_EQ(s.texture(), &t);
    EXPECT_TRUE(s.textureRect() == Rect(100, 0, 100, 50));
    EXPECT_TRUE(s.outerUV() == Vector4(0.5f, 0.0f, 1.0f, 0.5f));
    EXPECT_TRUE(s.innerUV() == Vector4(110 / 200.0f, 5 / 100.0f, 180 / 200.0f, 35 / 100.0f));

    // Padding trims the texture part; the sprite's rectangle keeps its size.
    Sprite& padded = Sprite::Create(t, Rect(0, 0, 100, 100), Vector2::zero, 100.0f, Vector4(), Vector4(10, 0, 0, 20));
    EXPECT_TRUE(padded.textureRect() == Rect(10, 0, 90, 80));
    EXPECT_TRUE(padded.rect() == Rect(0, 0, 100, 100));

    // A sprite without texture stands for a texture of its own rectangle.
    Sprite& plain = Sprite::Create(Rect(0, 0, 40, 20), Vector2::zero);
    EXPECT_EQ(plain.texture(), nullptr);
    EXPECT_TRUE(plain.outerUV() == Vector4(0, 0, 1, 1));

    EXPECT_THROW(Sprite::Create(t, Rect(150, 0, 100, 50), Vector2::zero), ArgumentException);
    EXPECT_THROW(Sprite::Create(t, Rect(0, 0, 10, 10), Vector2::zero, 100.0f, Vector4(6, 0, 6, 0)), ArgumentException);
    EXPECT_THROW(Sprite::Create(t, Rect(0, 0, 10, 10), Vector2::zero, 100.0f, Vector4(-1, 0, 0, 0)), ArgumentException);
}

}  // namespace
