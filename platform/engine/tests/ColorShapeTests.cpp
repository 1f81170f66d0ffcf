/*
 * Checks the colour, rectangle and bounds value types against numbers worked out by hand. The
 * tests use plain values and need no engine state, so they can run in any order. Colours are
 * mostly compared with ==, which accepts tiny rounding differences.
 */
#include <gtest/gtest.h>

#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"

using namespace Platform;

TEST(ColorTests, Color32RoundsClampedChannelsHalfToEven) {
    struct Case { float in; std::uint8_t out; };
    // Input is clamped to 0..1 before it is scaled by 255, and NaN ends up as 0 instead of
    // reaching the integer conversion.
    const Case cases[] = {
        {0.0f, 0}, {1.0f, 255}, {-0.5f, 0}, {2.0f, 255},
        {0.5f, 128},                // 127.5 -> 128 (even)
        {2.5f / 255.0f, 2},         // 2.5 -> 2 (even)
        {3.5f / 255.0f, 4},         // 3.5 -> 4 (even)
        {0.499f, 127},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Color32(Color(c.in, 0, 0, 1)).r, c.out) << c.in;
    const Color back = Color32(255, 0, 51, 128);
    EXPECT_TRUE(back.Equals(Color(1.0f, 0.0f, 0.2f, 128 / 255.0f)));
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    // Interpolation between byte colours drops the fraction: 255 * 0.5 = 127.5 gives 127, where
    // the conversion from Color gives 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 10, 100, 255), 0.5f), Color32(127, 5, 50, 127));
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
}

TEST(ColorTests, ArithmeticLerpAndHsv) {
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 2.0f) == Color::white);
    // Without the clamp t = 2 runs past the end colour: 0 + 2 * 0.5 = 1 in each channel.
    EXPECT_TRUE(Color::LerpUnclamped(Color::clear, Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f) == Color::white);
    EXPECT_TRUE(Color::red * 0.5f == Color(0.5f, 0, 0, 0.5f));
    // Sums are not clamped, so the two alphas of 1 add up to 2.
    EXPECT_TRUE(Color::red + Color::blue == Color(1, 0, 1, 2));
    EXPECT_TRUE(Color(1, 1, 1, 1) == Color(1.000005f, 1, 1, 1));
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");

    struct Case { Color rgb; float h, s, v; };
    // Hue is a fraction of a full turn, so green is a third. Greys and black have no hue and
    // report 0. For (0.5, 0.25, 0.25) the saturation is (0.5 - 0.25) / 0.5 = 0.5.
    const Case cases[] = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
        {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color::gray, 0.0f, 0.0f, 0.5f},
        {Color::black, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb.ToString();
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c.rgb) << c.rgb.ToString();
    }
    // Hue wraps round: 1 is the same red as 0.
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::red);
    // The last argument tells whether a value above 1 is kept; with false, 2 is cut to 1.
    EXPECT_TRUE(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false) == Color(1, 0, 0));
    EXPECT_TRUE(Color::HSVToRGB(0.0f, 1.0f, 2.0f, true) == Color(2, 0, 0));
}

TEST(RectTests, EdgesContainsAndOverlaps) {
    Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_TRUE(r.center().Equals(Vector2(2.5f, 4)));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_FALSE(r.Contains(Vector2(4, 3)));  // maximum edge excluded
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == r);
    // Moving the left edge keeps the right one at 4, so the width grows from 3 to 4.
    r.SetXMin(0);
    EXPECT_EQ(r.width, 4.0f);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(Rect(0, 0, 2, 2).Overlaps(Rect(2, 0, 2, 2)));  // touching only
    // A width of -2 from x = 3 covers 1 to 3. It counts as overlapping when the flag admits
    // inverted rectangles.
    EXPECT_FALSE(Rect(0, 0, 2, 2).Overlaps(Rect(3, 0, -2, 2)));
    EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(3, 0, -2, 2), true));
    EXPECT_TRUE(Rect(2, 2, -2, -2).Contains(Vector3(1, 1, 0), true));
    EXPECT_EQ(Rect(0, 0, 1, 1).ToString(), "(x:0.00, y:0.00, width:1.00, height:1.00)");
}

TEST(BoundsTests, EncapsulateExpandAndIntersect) {
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(b.min().Equals(Vector3(-1, -1, -1)));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(b.min().Equals(Vector3(-1, -1, -1)));
    EXPECT_TRUE(b.max().Equals(Vector3(3, 1, 1)));
    EXPECT_TRUE(b.center.Equals(Vector3(1, 0, 0)));
    // The added box spans y from 4 to 6, which lifts the maximum y from 1 to 6.
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(2, 2, 2)));
    EXPECT_TRUE(b.max().Equals(Vector3(3, 6, 1)));
    // The amount is added to the full size, not to each side: (4, 7, 2) becomes (6, 9, 4).
    b.Expand(2.0f);
    EXPECT_TRUE(b.size().Equals(Vector3(6, 9, 4)));
    // Bounds include their maximum faces, unlike Rect, which leaves out its maximum edges.
    EXPECT_TRUE(b.Contains(b.max()));
    EXPECT_FALSE(b.Contains(b.max() + Vector3(0.01f, 0, 0)));
    Bounds unit(Vector3::zero, Vector3::one);
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(1, 0, 0), Vector3::one)));  // faces touch
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(1.01f, 0, 0), Vector3::one)));
    Bounds m;
    m.SetMinMax(Vector3(1, 1, 1), Vector3(3, 5, 7));
    EXPECT_TRUE(m.center.Equals(Vector3(2, 3, 4)));
    EXPECT_TRUE(m.extents.Equals(Vector3(1, 2, 3)));
    EXPECT_EQ(unit.ToString(), "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)");
}
