// The drawing book's canvas: building the zones of a 1024 x 1024 page of 200 regions (a grid of
// 20 x 10 cells), and filling a zone that covers the page with its half-second fade (30 frames).

#include <benchmark/benchmark.h>

#include <vector>

#include "app/minigames/drawing/DrawingCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Texture2D.h"

namespace {

using namespace Platform;

// Paints a square picture from a line test, opaque black on lines and transparent elsewhere, and
// wraps it in the sprite renderer a drawing canvas is built from. One benchmark builds a whole
// canvas in every iteration to time the zone search. The other builds a single canvas up front and
// repeats the marking, applying and fading of one large zone.
SpriteRenderer& Border(int size, bool (*isLine)(int x, int y)) {
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels[static_cast<std::size_t>(x + y * size)] = isLine(x, y) ? Color32(0, 0, 0, 255) : Color32(0, 0, 0, 0);
    Texture2D& texture = Texture2D::Create(size, size, "border");
    texture.WritePixels(pixels);
    SpriteRenderer& renderer = SceneNode::Create("Borders").AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprite::Create(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), Vector2(0.5f, 0.5f)));
    return renderer;
}

// Lines two pixels thick start at every 52nd column and 103rd row, which leaves cells of 50 x 101.
// The last column is 34 wide and the last row 95 high, cut off by the picture's edge.
bool Grid(int x, int y) { return x % 52 < 2 || y % 103 < 2; }
// The far edge is fixed at 1023, so this test fits only a picture of side 1024.
bool Frame(int x, int y) { return x == 0 || y == 0 || x == 1023 || y == 1023; }

void DrawingCanvasZones(benchmark::State& state) {
    Engine::Reset();
    SpriteRenderer& border = Border(1024, Grid);
    const std::vector<Vector2Int> seeds{Vector2Int(0, 0)};
    int zones = 0;
    for (auto _ : state) {
        Parlorama::DrawingCanvas canvas(border, nullptr, seeds);
        zones = canvas.TotalZoneCount();
        benchmark::DoNotOptimize(zones);
    }
    state.counters["zones"] = zones;
    Engine::Reset();
}
BENCHMARK(DrawingCanvasZones)->Unit(benchmark::kMillisecond);

void DrawingCanvasFillWithFade(benchmark::State& state) {
    Engine::Reset();
    Parlorama::DrawingCanvas canvas(Border(1024, Frame), nullptr, std::vector<Vector2Int>{Vector2Int(0, 0)});
    // The span views memory owned by the canvas, so it must not outlive it.
    const std::span<const int> zones = canvas.Zones();
    bool red = false;
    for (auto _ : state) {
        // Switching colours makes each fill change the pixels. With one colour, later iterations
        // would repaint what is already there.
        red = !red;
        const Color32 color = red ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (zones[static_cast<std::size_t>(canvas.GetIndexInBuffer(x, y))] == 1) canvas.MarkPixelToChange(x, y, color, true);
        // Marks are gathered over the whole page and applied once. The fade then steps from 1/30
        // to exactly 1, so it is complete before the next fill.
        canvas.ApplyMarkedPixelChanges();
        for (int frame = 1; frame <= 30; ++frame) canvas.ApplyFade(static_cast<float>(frame) / 30.0f);
    }
    benchmark::DoNotOptimize(canvas.ShownPixels().data());
    Engine::Reset();
}
BENCHMARK(DrawingCanvasFillWithFade)->Unit(benchmark::kMillisecond);

}  // namespace
