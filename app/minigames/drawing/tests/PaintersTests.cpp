/*
 * Drives the fill painter and the brush painter with pointer events over a 64 x 64 border picture
 * that holds one closed ring. The ring splits the picture into the background, zone 1, and the
 * inside, zone 2. Events raised on the fixture's proxy reach the painter, which changes the target
 * colours at once and lets the shown colours fade towards them as frames run. The tests compare
 * these two buffers and count the Draw and EndDraw reports.
 */
#include "app/minigames/drawing/Painters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/minigames/drawing/tests/DrawingServicesSupport.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace Parlorama {
namespace {

using Platform::Color;
using Platform::Color32;
using Platform::Vector2Int;
using namespace Parlorama::Testing;

// This point lies outside the ring, in the background, where a tap paints nothing.
const std::vector<Vector2Int> kOrigin{Vector2Int(0, 0)};

class PaintersTest : public DrawingServicesTest {
protected:
    // The base goes first: it resets the engine and sets up the camera through which screen points
    // are turned into border pixels.
    void SetUp() override {
        DrawingServicesTest::SetUp();
        // Pixels 10 to 14 from (32, 32) are line, nearer ones are the inside region and farther
        // ones the background. At 6.4 pixels per unit the 64 pixels span 10 units, the height of
        // the view, as ScreenOfPixel needs.
        border = &BorderRenderer(BorderTexture(64, 64, Ring(32, 32, 10, 14)), nullptr, PixelsPerUnit);
        zone = &Platform::SceneNode::Create("DrawingZone").AddComponent<PointerEventProxyComponent>();
    }
    // The handlers write into the fixture's lists, so reports add up over all painters made in one
    // test. A test holds its painter as a local, which ends before the fixture is torn down.
    std::unique_ptr<FillPainter> MakePainter() {
        auto painter = std::make_unique<FillPainter>(*border, *zone, nullptr, kOrigin);
        painter->Draw.Add([this](float volume) { draws.push_back(volume); });
        painter->EndDraw.Add([this](const std::vector<int>& zones, const std::vector<Platform::Vector3>& points) {
            endDraws.push_back(zones);
            lastPoints = points.size();
        });
        return painter;
    }
    // A fill needs only the press; no release is sent. Pixel (32, 32) becomes the screen point
    // (325, 325), the middle of its 10 x 10 square.
    void Tap(int x, int y) {
        Platform::PointerEventData e;
        e.position = ScreenOfPixel(x, y);
        zone->PointerDown.Invoke(e);
    }
    // A pattern is a single pixel, so it has the same colour wherever it is sampled and the
    // expected result does not depend on the position in the zone.
    static DrawingPencil Pencil(Color color, std::optional<Color32> pattern = std::nullopt, bool sparkles = false) {
        DrawingPencil pencil;
        pencil.Color = color;
        pencil.HasSparkles = sparkles;
        if (pattern) {
            Platform::Texture2D& texture = Platform::Texture2D::Create(1, 1, "pattern");
            texture.WritePixels(std::vector<Color32>{*pattern});
            pencil.Pattern = texture;
        }
        return pencil;
    }
    // Reads the colour the pixel will end up with, fade or no fade. The index comes from the
    // canvas, so the tests do not assume the layout of its buffer.
    static Color32 Target(const FillPainter& painter, int x, int y) {
        return painter.Canvas().TargetPixels()[static_cast<std::size_t>(painter.Canvas().GetIndexInBuffer(x, y))];
    }
    // Reads the colour visible at this moment, which lags behind Target while a fade runs.
    static Color32 Shown(const FillPainter& painter, int x, int y) {
        return painter.Canvas().ShownPixels()[static_cast<std::size_t>(painter.Canvas().GetIndexInBuffer(x, y))];
    }

    Platform::SpriteRenderer* border = nullptr;
    PointerEventProxyComponent* zone = nullptr;
    std::vector<float> draws;
    // One entry for each finished fill, holding the zones it reported; a tap that paints nothing
    // adds none.
    std::vector<std::vector<int>> endDraws;
    std::size_t lastPoints = 0;
};

TEST_F(PaintersTest, AFillColoursTheZoneByPencilAndPattern) {
    struct Case {
        std::string name;
        std::optional<DrawingPencil> before;
        DrawingPencil pencil;
        Color32 expected;
    };
    // A plain pencil loses its alpha: 0.3 still paints 255. A tint multiplies each channel: (200,
    // 100, 50) by (1, 0, 0.2) gives (200, 0, 10). A sparkle pencil skips the tint, so its green
    // does not show. Where the pattern's alpha is 0 the zone keeps the colour laid before.
    const Color32 pattern(200, 100, 50, 255);
    const std::vector<Case> cases{
        {"plain pencil", std::nullopt, Pencil(Color(1, 0, 0, 0.3f)), Color32(255, 0, 0, 255)},
        {"pattern tinted", std::nullopt, Pencil(Color(1, 0, 0.2f, 1), pattern), Color32(200, 0, 10, 255)},
        {"sparkle pencil keeps the pattern's colours", std::nullopt, Pencil(Color(0, 1, 0, 1), pattern, true), pattern},
        {"pattern alpha 0 keeps the old colour, opaque", Pencil(Color(0, 0, 1, 1)), Pencil(Color::white, Color32(200, 100, 50, 0)),
         Color32(0, 0, 255, 255)},
    };
    for (const Case& c : cases) {
        // A new painter starts from an unpainted canvas, so the case that keeps an old colour has
        // to lay that colour first.
        auto painter = MakePainter();
        if (c.before) {
            painter->SetPencil(*c.before);
            Tap(32, 32);
        }
        painter->SetPencil(c.pencil);
        Tap(32, 32);
        EXPECT_EQ(Target(*painter, 32, 32), c.expected) << c.name;
        EXPECT_EQ(Target(*painter, 30, 35), c.expected) << c.name;
        EXPECT_EQ(Target(*painter, 5, 5), DrawingCanvas::InitialColor) << c.name;  // the background is untouched
    }
}

TEST_F(PaintersTest, ATapReportsItsZoneAndFadesInHalfASecond) {
    auto painter = MakePainter();
    painter->SetPencil(Pencil(Color(1, 0, 0, 1)));
    // On the ring's line, two pixels from the inside region: the region is filled.
    Tap(44, 32);
    ASSERT_EQ(endDraws.size(), 1u);
    // (44, 32) is 12 from the centre, on the line itself, which belongs to no region; the tap is
    // taken for the nearby inside, zone 2.
    EXPECT_EQ(endDraws[0], std::vector<int>{2});
    EXPECT_EQ(lastPoints, painter->Canvas().GetZoneWorldPoints(2).size());
    EXPECT_EQ(draws, std::vector<float>{1.0f});
    EXPECT_EQ(Shown(*painter, 32, 32), DrawingCanvas::InitialColor);  // the old colour until the fade runs

    Platform::Engine::RunFrames(10, 0.03f);  // 0.3 s: part of the way
    const Color32 midway = Shown(*painter, 32, 32);
    EXPECT_GT(midway.r, 249);
    EXPECT_LT(midway.g, 241);
    // Ten more frames make 0.6 s in all, past the half second, so the colour has to be exact by
    // now, in the buffer and in the texture alike.
    Platform::Engine::RunFrames(10, 0.03f);
    EXPECT_EQ(Shown(*painter, 32, 32), Color32(255, 0, 0, 255));
    EXPECT_EQ(painter->DrawingTexture()->PixelAt(32, 32), Color32(255, 0, 0, 255));
}

TEST_F(PaintersTest, ATapThatFindsNoRegionSnapsTheFadeAndPaintsNothing) {
    Platform::RecordingLogSink log;
    auto painter = MakePainter();
    painter->SetPencil(Pencil(Color(0, 0, 1, 1)));
    Tap(32, 32);
    Tap(3, 3);  // the background: the running fade completes first
    EXPECT_EQ(Shown(*painter, 32, 32), Color32(0, 0, 255, 255));
    EXPECT_EQ(Target(*painter, 3, 3), DrawingCanvas::InitialColor);
    // Draw is raised for each tap that is let through, even one that finds nothing to paint;
    // EndDraw only for the first tap, which filled a zone.
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(endDraws.size(), 1u);
    EXPECT_EQ(painter->CurrentDrawingZone(), 1);
    EXPECT_TRUE(log.Contains(Platform::LogType::Log, "Zone = 1 Point 3;3"));

    painter->SetLocked(true);
    Tap(32, 32);
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(endDraws.size(), 1u);

    painter->Dispose();
    // Unlocked again, so that the silence after the next tap can only come from Dispose and not
    // from the lock.
    painter->SetLocked(false);
    Tap(32, 32);  // unsubscribed
    EXPECT_EQ(draws.size(), 2u);
}

TEST_F(PaintersTest, APencilWithoutPatternPaintsThroughAWhiteMadeUpOne) {
    auto painter = MakePainter();
    painter->SetPencil(Pencil(Color(0.5f, 0.5f, 0.5f, 1)));
    ASSERT_NE(painter->PencilTexture(), nullptr);
    EXPECT_EQ(painter->PencilTexture()->width(), 2);
    EXPECT_EQ(painter->PencilTexture()->filter(), Platform::FilterMode::Point);
    for (const Color32 p : painter->PencilTextureBuffer()) EXPECT_EQ(p, Color32(255, 255, 255, 255));
    // 0.5 x 255 is 127.5, rounded up to 128. White leaves a tint unchanged, so a pencil without a
    // pattern paints its plain colour.
    EXPECT_EQ(painter->CurrentColor(), Color32(128, 128, 128, 255));
}

// The brush lays its pattern around the point, only inside the zone the stroke began in.
TEST_F(PaintersTest, ABrushStrokeStaysInsideItsZoneAndReportsIt) {
    Painter painter(*border, *zone, nullptr, kOrigin);
    // The brush is not made by MakePainter, so its reports are gathered here and not in the
    // fixture's lists.
    std::vector<std::vector<int>> ended;
    int drawn = 0;
    painter.Draw.Add([&](float) { ++drawn; });
    painter.EndDraw.Add([&](const std::vector<int>& zones, const std::vector<Platform::Vector3>&) { ended.push_back(zones); });
    painter.SetPencil(Pencil(Color(1, 0, 0, 1)));
    const auto target = [&](int x, int y) {
        return painter.Canvas().TargetPixels()[static_cast<std::size_t>(painter.Canvas().GetIndexInBuffer(x, y))];
    };

    Platform::PointerEventData e;
    e.position = ScreenOfPixel(32, 32);
    e.pressPosition = e.position;
    // The press alone already lays paint and raises Draw, without any movement.
    zone->PointerDown.Invoke(e);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(target(32, 32), Color32(255, 0, 0, 255));
    EXPECT_EQ(target(5, 5), DrawingCanvas::InitialColor);
    // The brush reports its zone when the drag ends, unlike the fill, which reports on the press.
    zone->EndDrag.Invoke(e);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], std::vector<int>{2});

    painter.SetLocked(true);
    zone->PointerDown.Invoke(e);
    zone->EndDrag.Invoke(e);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
}  // namespace Parlorama
