/*
 * Checks PNG decoding and encoding against small images held in memory. Row order is pinned from
 * both sides: files with known rows go through Decode, and textures with known pixels go through
 * EncodePng and back. Tests that create textures reset the engine at both ends, so objects from
 * one test do not reach the next.
 */
#include "platform/imaging/Png.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/imaging/tests/TestPngs.h"

namespace Platform {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(Png, DecodesToRgbaWithTheBottomRowFirst) {
    const RgbaImage image = Png::Decode(Testing::RedOverBluePng);
    ASSERT_EQ(image.width, 1);
    ASSERT_EQ(image.height, 2);
    // Row 1 is the file's first row, because y counts up from the bottom. The half-transparent
    // blue of the lower row also shows that alpha is carried over.
    const Color32 top = image.At(0, 1);
    const Color32 bottom = image.At(0, 0);
    EXPECT_EQ((std::array{top.r, top.g, top.b, top.a}), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ((std::array{bottom.r, bottom.g, bottom.b, bottom.a}), (std::array<std::uint8_t, 4>{0, 0, 255, 128}));
    // The first y past the end and a negative x: one trips the comparison with height, the other
    // the sign check.
    EXPECT_THROW((void)image.At(0, 2), IndexOutOfRangeException);
    EXPECT_THROW((void)image.At(-1, 0), IndexOutOfRangeException);
}

TEST(Png, FillsAReadableTexture) {
    Engine::Reset();
    Texture2D& texture = Png::DecodeTexture(Testing::RedOverBluePng, "icon");
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.name(), "icon");
    EXPECT_EQ(texture.PixelAt(0, 1).r, 255);
    EXPECT_EQ(texture.PixelAt(0, 0).a, 128);
    // The cut file still has a readable header, so this failure comes from the pixel stage of
    // decoding.
    EXPECT_THROW(Png::DecodeTexture(Testing::CutPng), ImageDecodeException);
    Engine::Reset();
}

// The rows fail at different stages: reading the header, reading the pixels, and the side limit
// between the two. The text for the side limit is written by Decode itself, so its numbers can be
// checked exactly: 20000 is over 8192, while a height of 2 is not.
TEST(Png, RefusesWhatItCannotDecodeWithTheReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"not a PNG", "GIF89a not a png at all", ""},
        {"cut in its pixel data", Testing::CutPng, ""},
        {"header only, wider than allowed", Testing::WidePngHeader, "20000 x 2 pixels is over 8192 on a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)Png::Decode(c.bytes);
            // Records the failure without leaving the loop, so the remaining cases still run;
            // SCOPED_TRACE names the case in the report.
            ADD_FAILURE() << "decoded";
        } catch (const ImageDecodeException& error) {
            EXPECT_THAT(error.Message(), StartsWith("Cannot decode image: "));
            // Requires some reason after the prefix without tying the test to libpng's own
            // wording.
            EXPECT_GT(error.Message().size(), std::string("Cannot decode image: ").size());
            EXPECT_THAT(error.Message(), HasSubstr(c.reason));
        }
    }
}

// Index 0 is the bottom-left pixel and index 3, the red one, the top-left. Two pixels have colour
// under zero alpha, which would be lost if either direction multiplied colour by alpha.
std::vector<Color32> ThreeByTwoPixels() {
    // Bottom row first, as textures hold them.
    return {Color32(249, 241, 216, 0), Color32(255, 255, 255, 255), Color32(10, 20, 30, 40),
            Color32(255, 0, 0, 255),   Color32(0, 255, 0, 128),     Color32(0, 0, 255, 0)};
}

// The file was written outside libpng: its first (top) row must land in the texture's last.
TEST(Png, AFileWrittenElsewhereDecodesWithItsTopRowLast) {
    const RgbaImage image = Png::Decode(Testing::ThreeByTwoPng);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, ThreeByTwoPixels());
}

// A round trip alone would miss a flip left out of both directions, since the two mistakes cancel.
// Together with the test of a file from elsewhere, which fixes the decoding side, it fixes the
// encoding side too.
TEST(Png, EncodesTopRowFirstAndKeepsColoursUnderZeroAlpha) {
    Engine::Reset();
    Texture2D& redOnTop = Texture2D::Create(1, 2);
    redOnTop.SetPixelAt(0, 1, Color::red);
    const RgbaImage decoded = Png::Decode(EncodePng(redOnTop));
    ASSERT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.At(0, 1), Color32(255, 0, 0, 255));
    // The pixel that was not set comes back as transparent black, the value a new texture is
    // expected to hold.
    EXPECT_EQ(decoded.At(0, 0), Color32(0, 0, 0, 0));

    Texture2D& mixed = Texture2D::Create(3, 2);
    mixed.WritePixels(ThreeByTwoPixels());
    EXPECT_EQ(Png::Decode(EncodePng(mixed)).pixels, ThreeByTwoPixels());

    // Comes last because the texture can no longer be encoded from here on.
    mixed.SetReadable(false);
    EXPECT_THROW((void)EncodePng(mixed), InvalidOperationException);
    Engine::Reset();
}

TEST(Png, DecodingIntoATextureResizesItOrLeavesItAlone) {
    Engine::Reset();
    Texture2D& texture = Texture2D::Create(8, 8, "target");
    texture.Fill(Color::green);
    std::string error;
    EXPECT_FALSE(DecodePng("not a png", texture, &error));
    EXPECT_THAT(error, StartsWith("Cannot decode image: "));
    // Leaves out the error argument to cover the null default.
    EXPECT_FALSE(DecodePng(Testing::CutPng, texture));
    EXPECT_EQ(texture.width(), 8);
    // The far corner of the 8 x 8 texture still being green shows that neither the size nor the
    // contents changed.
    EXPECT_EQ(texture.PixelAt(7, 7), Color32(0, 255, 0, 255));

    // Going from 8 x 8 to 3 x 2 takes the branch of DecodePng that resizes before writing.
    ASSERT_TRUE(DecodePng(Testing::ThreeByTwoPng, texture, &error));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.Pixels(), ThreeByTwoPixels());
    Engine::Reset();
}

TEST(Png, SizesAreReadFromTheHeaderAlone) {
    int width = 0, height = 0;
    ASSERT_TRUE(Png::TryReadSize(Testing::ThreeByTwoPng, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // The pixel data is not needed, and over-large sides are not refused here.
    ASSERT_TRUE(Png::TryReadSize(Testing::WidePngHeader, width, height));
    EXPECT_EQ(width, 20000);
    EXPECT_FALSE(Png::TryReadSize("not a png", width, height));
}

}  // namespace
}  // namespace Platform
