// Endless tiles: one fill pass of a generator whose camera sees 200 cells, scrolled back and
// forth by one cell so that each pass fills (or reuses a tile for) the cell that came into view.

#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/components/tiles/TileGenerators.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"

namespace {

using namespace Platform;
using Corvane::Lib::TileGenerator::SceneNodeHorizontalTileGenerator;

void TileFillPass(benchmark::State& state) {
    constexpr int kCells = 200;
    Engine::Reset();
    Screen::SetResolution(1000, 1000);
    SceneNode& cameraNode = SceneNode::Create("Camera");
    cameraNode.transform().SetPosition({kCells / 2.0f, 0, -10});
    Camera& camera = cameraNode.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(kCells / 2.0f);

    SceneNode& blueprint = SceneNode::CreateTemplate("Ground");
    auto& setup = blueprint.AddComponent<SceneNodeHorizontalTileGenerator>();
    for (const char* name : {"A", "B", "C", "D"}) setup.Tiles.emplace_back(&SceneNode::CreateTemplate(name));
    setup.TileSize = {1, 1};
    auto& generator = *EngineObject::Instantiate(blueprint).GetComponent<SceneNodeHorizontalTileGenerator>();
    bool shifted = false;
    for (auto _ : state) {
        shifted = !shifted;
        generator.transform().SetPosition({shifted ? -1.0f : 0.0f, 0, 0});
        generator.Fill();
    }
    benchmark::DoNotOptimize(generator.CurrentTiles().size());
    state.SetItemsProcessed(state.iterations() * kCells);
    Engine::Reset();
    Screen::Reset();
}
BENCHMARK(TileFillPass)->Unit(benchmark::kMicrosecond);

}  // namespace
