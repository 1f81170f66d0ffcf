/*
 * Checks the conversions between RGB and HSL colours and between float channels and bytes. Hue is
 * in degrees, the other components run from 0 to 1, and alpha is carried along unchanged by the
 * HSL round trip. Two float-to-byte rules live side by side, one rounding and one truncating, and
 * the hexadecimal text follows the truncating one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/math/numbers/ColorUtils.h"
#include "foundation/math/numbers/HslColor.h"

namespace Kestrel {
namespace {

using Platform::Color;

// Hue gets a wider tolerance because it runs up to 360, where a float step is coarser; alpha is
// compared exactly, as it is not computed from the other channels.
void ExpectHsl(const HslColor& c, float h, float s, float l) {
    EXPECT_NEAR(c.H, h, 1e-4f);
    EXPECT_NEAR(c.S, s, 1e-6f);
    EXPECT_NEAR(c.L, l, 1e-6f);
    EXPECT_EQ(c.A, 1.0f);
}

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << actual.ToString(7);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << actual.ToString(7);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << actual.ToString(7);
    EXPECT_EQ(actual.a, expected.a) << actual.ToString(7);
}

TEST(HslColor, FromRgbPlacesTheHueByTheStrongestChannel) {
    const struct {
        // Worked row: for (1, 0, 0.5) red is strongest and the spread is 1, so the hue is 60 * (0
        // - 0.5) = -30, brought into the circle as 330. A grey has no spread, and its hue and
        // saturation are both expected as 0.
        float r, g, b, h, s, l;
    } cases[] = {
        {1, 0, 0, 0, 1, 0.5f},       {0, 1, 0, 120, 1, 0.5f},     {0, 0, 1, 240, 1, 0.5f},
        {1, 0, 0.5f, 330, 1, 0.5f},  {1, 1, 0, 60, 1, 0.5f},      {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
        {0.75f, 0.25f, 0.25f, 0, 0.5f / 1.0f, 0.5f},              {0.2f, 0.1f, 0.1f, 0, 0.1f / 0.3f, 0.15f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Color(c.r, c.g, c.b).ToString());
        ExpectHsl(HslColor::FromRgb(c.r, c.g, c.b), c.h, c.s, c.l);
    }
}

TEST(HslColor, ConvertsBackToTheSameColour) {
    for (const Color c : {Color(1, 0, 0, 1), Color(0.5f, 0.5f, 0.5f, 0.25f), Color(0.2f, 0.4f, 0.9f, 1),
                          Color(1, 0, 0.5f, 0), Color(0.9f, 0.8f, 0.1f, 1)}) {
        SCOPED_TRACE(c.ToString());
        ExpectColor(HslColor::FromColor(c).Color(), c);
    }
    HslColor hsl;
    hsl.SetColor(Color(0, 0, 1, 0.5f));
    EXPECT_EQ(hsl.A, 0.5f);
    EXPECT_NEAR(hsl.H, 240, 1e-4f);
}

TEST(HslColor, ByteFormsScaleByOneOver255) {
    const HslColor bytes = HslColor::FromRgb(std::uint8_t{255}, std::uint8_t{128}, std::uint8_t{0});
    const HslColor floats = HslColor::FromRgb(1.0f, 0.5019608f, 0.0f);
    EXPECT_FLOAT_EQ(bytes.H, floats.H);
    EXPECT_FLOAT_EQ(bytes.S, floats.S);
    EXPECT_FLOAT_EQ(bytes.L, floats.L);
    // The typed first argument selects the byte form, where 51 / 255 = 0.2; the float form below
    // takes its alpha as it is.
    EXPECT_FLOAT_EQ(HslColor::FromArgb(std::uint8_t{51}, 0, 0, 0).A, 0.2f);
    EXPECT_EQ(HslColor::FromArgb(0.3f, 1.0f, 1.0f, 1.0f).A, 0.3f);
}

TEST(HslColor, LightenAndDarkenClampTheLightness) {
    const HslColor red = HslColor::FromRgb(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(red.Lighten(0.7f).L, 1.0f);
    EXPECT_EQ(red.Darken(0.7f).L, 0.0f);
    EXPECT_FLOAT_EQ(red.Lighten(0.25f).L, 0.75f);
    EXPECT_EQ(red.Lighten(0.25f).H, red.H);
}

TEST(ColorBytes, NearestAgainstTruncatedBytes) {
    // 0.5 * 255 is 127.5, which rounds to 128 but truncates to 127. Swapping one helper for the
    // other therefore shifts stored colours by one step.
    EXPECT_EQ(HslColor::PctToByte(0.5f), 128);
    EXPECT_EQ(ColorUtils::_toByte(0.5f), 127);
    EXPECT_EQ(ColorUtils::_toByte(0.999f), 254);
    EXPECT_EQ(ColorUtils::_toByte(1.0f), 255);
    EXPECT_EQ(HslColor::PctToByte(0.999f), 255);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN > 1 is false, so the expectation for NaN is 0, the same as for negative input.
    for (const float out : {-0.5f, 7.0f, nan}) {
        EXPECT_EQ(HslColor::PctToByte(out), out > 1 ? 255 : 0) << out;
        EXPECT_EQ(ColorUtils::_toByte(out), out > 1 ? 255 : 0) << out;
    }
    EXPECT_FLOAT_EQ(HslColor::ByteToPct(255), 1.0f);
}

TEST(ColorUtils, HexTextAndChannelEdits) {
    EXPECT_EQ(ColorUtils::ToRGBHex(Color(1, 0.5f, 0, 0.2f)), "#FF7F00");
    // 0.045 * 255 = 11.475 gives 0B and 0.67 * 255 = 170.85 gives AA, not AB. Alpha does not
    // appear in the text.
    EXPECT_EQ(ColorUtils::ToRGBHex(Color(0.045f, 0.67f, 1, 1)), "#0BAAFF");
    const Color c = ColorUtils::FromByte(255, 0, 51, 102);
    EXPECT_TRUE(c.Equals(Color(1, 0, 51 / 255.0f, 102 / 255.0f)));
    EXPECT_TRUE(ColorUtils::SetAlpha(c, 1).Equals(Color(1, 0, 51 / 255.0f, 1)));
}

}  // namespace
}  // namespace Kestrel
