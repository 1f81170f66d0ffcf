/*
 * Checks the zone map, the two paint buffers and the placement of one colouring page. The tests
 * draw a border texture from a line predicate, put it on a renderer and build a DrawingCanvas over
 * it, with seed pixels and sometimes a stored picture. Masked paint goes into the target buffer,
 * and a fade then moves the shown buffer and the texture towards it; unmasked paint goes straight
 * to the shown buffer. The tests read these stages separately, so a change that merges them or
 * swaps their order fails here.
 */
#include "app/minigames/drawing/DrawingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/minigames/drawing/tests/DrawingTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Parlorama {
namespace {

using Platform::Color32;
using Platform::SpriteRenderer;
using Platform::Vector2Int;
using namespace Parlorama::Testing;

using DrawingCanvasTest = Platform::Testing::EngineTest;

// One seed in the corner pixel. Where that pixel is no line, its region becomes zone 1, the
// background; with NoLines that is the whole picture.
const std::vector<Vector2Int> kOrigin{Vector2Int(0, 0)};

// Full-height stripes: background x 0-3, region 2 at 6-9, 3 at 11-14, 4 at 16-19, 5 at 21-39;
// lines between them and one thick line from x 40 to the right edge.
bool StripeLine(int x, int) { return (x >= 4 && x <= 5) || x == 10 || x == 15 || x == 20 || x >= 40; }

// Zone numbers start at 1 and go to the seeds in their order, then to the regions still unnumbered
// as the scan meets them. A line pixel next to a region answers with that region's number, and
// line pixels deeper inside give -1. Renumbering would break callers that name a zone by its
// number.
TEST_F(DrawingCanvasTest, ZonesFollowSeedsThenTheColumnScan) {
    struct Case {
        std::string name;
        int width, height;
        LinePredicate isLine;
        std::vector<Vector2Int> seeds;
        int total;
        std::vector<std::pair<Vector2Int, int>> zones;  // pixel → zone
    };
    // In the stripes case seeds (0,0) and (3,7) share the stripe x 0-3, so the second adds no
    // zone, and (5,0) lies on a line and adds none either. That leaves the background plus four
    // scanned stripes, 5 in all. Region 5 ends at x 39, so line pixel 40 still gives 5 while 41
    // gives -1. In the diagonal case (2,2) and (3,3) touch by a corner and stay apart, so a fill
    // must not step diagonally.
    const std::vector<Case> cases{
        {"closed circle, seed outside", 64, 64, Ring(32, 32, 10, 14), kOrigin, 2,
         {{{0, 0}, 1}, {{63, 63}, 1}, {{32, 32}, 2}, {{42, 32}, 2}, {{46, 32}, 1}, {{44, 32}, -1}, {{32, 44}, -1}}},
        // Two squares meeting only corner to corner; the seed lies on a line, so the scan's first
        // region becomes the background.
        {"diagonal touch, seed on a line", 6, 6,
         [](int x, int y) { return !((x >= 1 && x <= 2 && y >= 1 && y <= 2) || (x >= 3 && x <= 4 && y >= 3 && y <= 4)); },
         kOrigin, 2, {{{1, 1}, 1}, {{2, 2}, 1}, {{3, 3}, 2}, {{4, 4}, 2}}},
        {"stripes, seeds shared and repeated", 64, 8, StripeLine, {Vector2Int(0, 0), Vector2Int(3, 7), Vector2Int(5, 0)}, 5,
         {{{0, 0}, 1}, {{4, 3}, 1}, {{5, 3}, 2}, {{6, 3}, 2}, {{11, 0}, 3}, {{16, 7}, 4}, {{30, 4}, 5}, {{40, 4}, 5}, {{41, 4}, -1}}},
        {"seed outside the picture is skipped", 8, 8, NoLines(), {Vector2Int(9, 1), Vector2Int(2, 2)}, 1, {{{7, 7}, 1}}},
    };
    for (const Case& c : cases) {
        Platform::RecordingLogSink log;
        SpriteRenderer& border = BorderRenderer(BorderTexture(c.width, c.height, c.isLine));
        DrawingCanvas canvas(border, nullptr, c.seeds);
        EXPECT_EQ(canvas.TotalZoneCount(), c.total) << c.name;
        for (const auto& [p, zone] : c.zones) EXPECT_EQ(canvas.GetZoneAtPoint(p.x, p.y), zone) << c.name << " at " << p.x << ";" << p.y;
    }
}

// A tap that misses a zone looks for one nearby, up to about 9 pixels away, so a finger on an
// outline still paints. A direct hit wins over any neighbour: x 3 stays background although region
// 2 begins close by.
TEST_F(DrawingCanvasTest, ATapFindsTheZoneToPaint) {
    DrawingCanvas canvas(BorderRenderer(BorderTexture(64, 64, StripeLine)), nullptr, kOrigin);
    struct Case {
        const char* name;
        int x, y, zone;
    };
    // Region 5 covers x 21-39 and its number reaches pixel 40. A tap at x 41 is one pixel off and
    // finds it, while x 55 is 15 pixels off and gives -1. The point may also lie outside the
    // picture: y -4 is near enough to row 0, y -20 is not.
    const Case cases[]{
        {"inside a region", 8, 30, 2},
        {"line pixel beside region 5", 41, 30, 5},
        {"line more than 9 px from any region", 55, 30, -1},
        {"background 2 px from a region", 3, 30, 1},
        {"outside the texture within 9 px of region 5", 30, -4, 5},
        {"far outside", 30, -20, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(canvas.SeekNearestDrawableZone(c.x, c.y), c.zone) << c.name;
    // Starts at 0, which is neither a zone nor the miss value, so the check for -1 proves that
    // GetZoneSafe writes its out parameter on a miss as well as returning -1.
    int zone = 0;
    EXPECT_EQ(canvas.GetZoneSafe(-1, 3, zone), -1);
    EXPECT_EQ(zone, -1);
    // On a picture 64 wide the last column is 63. Unlike GetZoneSafe, this lookup throws for a
    // point outside, so its callers must check the range first.
    EXPECT_THROW(canvas.GetZoneAtPoint(64, 0), Platform::ArgumentOutOfRangeException);
}

// Paint alpha falls off towards the picture's edges. The expected values fit a ramp over 20
// pixels: 10 pixels in gives 255 * 10 / 20 = 127.5, cut to 127, and from 20 pixels on the paint
// keeps its full alpha.
TEST_F(DrawingCanvasTest, PaintFadesAlongTheEdgesAndBlendsByItsAlpha) {
    DrawingCanvas canvas(BorderRenderer(BorderTexture(512, 512, NoLines())), nullptr, kOrigin);
    const Color32 red(255, 0, 0, 255);
    struct Case {
        int x, y;
        std::uint8_t alpha;
    };
    // The two sides are not symmetric: column 0 has distance 0 and alpha 0, while column 511
    // counts 512 - 511 = 1 and gets 12.75, cut to 12. Row 492 is exactly 20 from the top end and
    // is already opaque.
    for (const Case c : {Case{0, 10, 0}, Case{10, 256, 127}, Case{256, 256, 255}, Case{511, 256, 12}, Case{256, 492, 255}}) {
        canvas.MarkPixelToChange(c.x, c.y, red, true);
        const Color32 target = canvas.TargetPixels()[static_cast<std::size_t>(canvas.GetIndexInBuffer(c.x, c.y))];
        EXPECT_EQ(target, Color32(255, 0, 0, c.alpha)) << c.x << ";" << c.y;
        // Masked: the shown pixel is the old target until a fade.
        EXPECT_EQ(canvas.ShownPixels()[static_cast<std::size_t>(canvas.GetIndexInBuffer(c.x, c.y))], DrawingCanvas::InitialColor);
    }
    // Without the mask the colour is blended into the shown pixel at once and the target stays as
    // it was. Alpha 128 weighs 128/255, about 0.502: red goes 249 + (10 - 249) * 0.502 = 129, and
    // blue 216 + (30 - 216) * 0.502 = 122.6, cut to 122. The result is opaque although the initial
    // colour has alpha 0.
    canvas.MarkPixelToChange(300, 300, Color32(10, 20, 30, 128), false);
    const auto i = static_cast<std::size_t>(canvas.GetIndexInBuffer(300, 300));
    EXPECT_EQ(canvas.ShownPixels()[i], Color32(129, 130, 122, 255));
    EXPECT_EQ(canvas.TargetPixels()[i], DrawingCanvas::InitialColor);
    EXPECT_THROW(canvas.MarkPixelToChange(512, 0, red, true), Platform::ArgumentOutOfRangeException);
}

// ApplyFade moves each shown channel by the given share of its distance to the target, alpha
// included, and cuts the fraction.
TEST_F(DrawingCanvasTest, AFadeClosesTheGapAndUploadsEachStep) {
    DrawingCanvas canvas(BorderRenderer(BorderTexture(64, 64, NoLines())), nullptr, kOrigin);
    Platform::Texture2D& texture = *canvas.DrawingTexture();
    // Taken before the mark, so the later total of two more uploads also proves that marking a
    // masked pixel uploads nothing by itself.
    const int uploads = texture.uploadCount();
    // This pixel is at least 30 away from the edges, beyond the edge ramp, so the target keeps
    // alpha 255 and the numbers below come from the fade alone.
    canvas.MarkPixelToChange(30, 30, Color32(0, 100, 200, 255), true);
    const auto i = static_cast<std::size_t>(canvas.GetIndexInBuffer(30, 30));
    canvas.ApplyFade(0.5f);
    // 249 + (0 - 249) * 0.5 = 124.5, cut to 124; 241 → 170.5 → 170; 216 → 208; 0 → 127.5 → 127.
    EXPECT_EQ(canvas.ShownPixels()[i], Color32(124, 170, 208, 127));
    canvas.ApplyFade(2.0f);  // clamped to 1: the target exactly
    EXPECT_EQ(canvas.ShownPixels()[i], Color32(0, 100, 200, 255));
    EXPECT_EQ(texture.PixelAt(30, 30), Color32(0, 100, 200, 255));
    EXPECT_EQ(texture.uploadCount(), uploads + 2);

    // Clearing needs no fade after it: the texture and the target buffer are both back at the
    // initial colour when the call returns.
    canvas.Clear();
    EXPECT_EQ(texture.PixelAt(30, 30), DrawingCanvas::InitialColor);
    EXPECT_EQ(canvas.TargetPixels()[i], DrawingCanvas::InitialColor);
}

// The paint layer is a renderer of its own, a sibling of the border one sorting step lower, so the
// outlines stay visible over the paint. Moving the page must move both, hence the shared parent.
TEST_F(DrawingCanvasTest, PaintLayerSitsBelowTheBorderAndMapsWorldToPixels) {
    Platform::SceneNode& page = Platform::SceneNode::Create("page");
    page.transform().SetPosition({1, 2, 0});
    // 64 x 32 pixels at 32 per unit: 2 x 1 units around (1, 2).
    SpriteRenderer& border = BorderRenderer(BorderTexture(64, 32, NoLines()), &page.transform(), 32.0f);
    DrawingCanvas canvas(border, nullptr, kOrigin);
    SpriteRenderer* layer = canvas.DrawingSpriteRenderer();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer, &border);
    EXPECT_EQ(layer->transform().parent(), &page.transform());
    EXPECT_EQ(layer->sortingOrder(), border.sortingOrder() - 1);
    ASSERT_NE(canvas.DrawingSprite(), nullptr);
    EXPECT_EQ(canvas.DrawingSprite()->texture(), canvas.DrawingTexture());

    const Platform::Vector2 p = canvas.GetCurrentTexturePosition({1, 2, 0});
    EXPECT_FLOAT_EQ(p.x, 32.0f);
    EXPECT_FLOAT_EQ(p.y, 16.0f);
    EXPECT_TRUE(Platform::Testing::Near(canvas.GetPixelPosition(canvas.GetIndexInBuffer(32, 16)), {1, 2, 0}));
    // A pixel maps to its lower left corner, not its centre. The picture spans x 0 to 2 and y 1.5
    // to 2.5, so index 0 lands on (0, 1.5), and pixel (32, 16) lands exactly on the page's centre.
    EXPECT_TRUE(Platform::Testing::Near(canvas.GetPixelPosition(0), {0, 1.5f, 0}));
}

// A stored picture fills the target and the shown buffer together, so a reopened page needs no
// fade. Pixels sit row by row, at x + y * width.
TEST_F(DrawingCanvasTest, AStoredPictureOfTheRightSizeRestoresBothBuffers) {
    Platform::Texture2D& borderTexture = BorderTexture(64, 64, Ring(32, 32, 10, 14));
    Platform::Texture2D& stored = Platform::Texture2D::Create(64, 64);
    std::vector<Color32> pixels(64 * 64, DrawingCanvas::InitialColor);
    pixels[32 + 32 * 64] = Color32(1, 2, 3, 255);  // inside: zone 2
    stored.WritePixels(pixels);
    DrawingCanvas canvas(BorderRenderer(borderTexture), &stored, kOrigin);
    EXPECT_EQ(canvas.TargetPixels()[32 + 32 * 64], Color32(1, 2, 3, 255));
    EXPECT_EQ(canvas.ShownPixels()[32 + 32 * 64], Color32(1, 2, 3, 255));
    // One pixel that differs from the initial colour is enough to count its zone as drawn; the
    // untouched background is left out.
    EXPECT_EQ(canvas.GetDrawnZones(), std::vector<int>{2});

    Platform::RecordingLogSink log;
    // Half the width with the right height: a single wrong dimension rejects the picture. The page
    // then opens empty and logs a warning instead of throwing, so an unsuitable file does not keep
    // the child from painting.
    Platform::Texture2D& other = Platform::Texture2D::Create(32, 64);
    other.Fill(Platform::Color(1, 0, 0, 1));
    DrawingCanvas fresh(BorderRenderer(borderTexture), &other, kOrigin);
    EXPECT_TRUE(fresh.GetDrawnZones().empty());
    EXPECT_EQ(fresh.ShownPixels()[0], DrawingCanvas::InitialColor);
    EXPECT_TRUE(log.Contains(Platform::LogType::Warning, "does not fit the page 64x64"));
}

// No fade runs here, so the blue pixel in the photo can only come from the target buffer; a share
// in the middle of a fade therefore shows the finished colour.
TEST_F(DrawingCanvasTest, ThePhotoPictureShowsEmptyZonesWhiteAndChangesNothing) {
    DrawingCanvas canvas(BorderRenderer(BorderTexture(64, 64, Ring(32, 32, 10, 14))), nullptr, kOrigin);
    canvas.MarkPixelToChange(0, 32, Color32(0, 0, 255, 255), true);  // background: alpha 0 at the edge
    canvas.MarkPixelToChange(32, 32, Color32(0, 0, 255, 255), true);
    // Copied out before the call, so the comparison below is made against the old values and not
    // against the live buffer.
    const std::vector<Color32> before(canvas.TargetPixels().begin(), canvas.TargetPixels().end());
    Platform::Sprite& photo = canvas.GetSpriteWithWhiteZones();
    const Platform::Texture2D& t = *photo.texture();
    EXPECT_EQ(t.PixelAt(32, 32), Color32(0, 0, 255, 255));      // painted
    // White is chosen pixel by pixel: zone 2 already has paint at (32, 32), and its unpainted
    // neighbour still turns white.
    EXPECT_EQ(t.PixelAt(33, 32), Color32(255, 255, 255, 255));  // empty zone 2
    EXPECT_EQ(t.PixelAt(5, 5), DrawingCanvas::InitialColor);    // background keeps its colour
    EXPECT_EQ(t.PixelAt(44, 32), DrawingCanvas::InitialColor);  // line
    EXPECT_EQ(std::vector<Color32>(canvas.TargetPixels().begin(), canvas.TargetPixels().end()), before);
    // A repeated call hands back the same sprite object, so callers share it.
    EXPECT_EQ(&canvas.GetSpriteWithWhiteZones(), &photo);
}

// Zones are found by reading the border's pixels, so a texture that cannot be read must stop the
// constructor. The error names the texture, which tells a content author what to change.
TEST_F(DrawingCanvasTest, AnUnreadableBorderCannotOpen) {
    Platform::Texture2D& texture = BorderTexture(8, 8, NoLines(), "locked-border");
    texture.SetReadable(false);
    SpriteRenderer& border = BorderRenderer(texture);
    try {
        DrawingCanvas canvas(border, nullptr, kOrigin);
        FAIL() << "opened";
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("locked-border"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Parlorama
