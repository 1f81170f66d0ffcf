// The labyrinth's maze at its largest sample size, 20 x 20: the walk and the distance fill,
// and the wall pictures of every cell switched on a drawn grid of cell hierarchies.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/minigames/items/labyrinth/LabyrinthCreator.h"
#include "app/minigames/items/labyrinth/LabyrinthWalls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"

namespace {

using namespace Parlorama;

// Times two stages of the maze separately: creating a new grid on each pass, and applying one
// finished grid to 400 cell hierarchies. The second benchmark creates its grid and its scene nodes
// before the loop, so only DrawWalls is measured. Each seeds the random generator first, so a run
// starts from the same sequence.
void LabyrinthCreate20x20(benchmark::State& state) {
    Platform::Engine::Reset();
    Platform::Random::InitState(1);
    int far = 0;
    for (auto _ : state) {
        LabyrinthGrid cells = LabyrinthCreator(20, 20, 9, 9).Create();
        // Summing a field of each grid gives the optimizer a result it must keep.
        far += cells.At(0, 0).DistanceFromStart;
        benchmark::DoNotOptimize(cells);
    }
    benchmark::DoNotOptimize(far);
    Platform::Engine::Reset();
}
BENCHMARK(LabyrinthCreate20x20);

void LabyrinthDrawWalls20x20(benchmark::State& state) {
    Platform::Engine::Reset();
    Platform::Random::InitState(2);
    const LabyrinthGrid cells = LabyrinthCreator(20, 20, 0, 0).Create();
    std::vector<LabyrinthCellHierarchy*> hierarchies;
    // One hierarchy for each cell of the 20 by 20 grid; a larger grid needs more, or the index in
    // the drawing loop runs past the end.
    for (int i = 0; i < 400; ++i) {
        Platform::SceneNode& node = Platform::SceneNode::Create("Cell");
        auto& h = node.AddComponent<LabyrinthCellHierarchy>();
        const auto child = [&node] {
            Platform::SceneNode& n = Platform::SceneNode::Create("Part");
            n.transform().SetParent(&node.transform());
            return Platform::Ref<Platform::SceneNode>(&n);
        };
        h.WallLeft = child();
        h.WallBottom = child();
        // Five groups of two parts, with the two single walls, make 12 children a cell and 4,800
        // in all.
        for (LabyrinthNodeGroup* group : {&h.StandardLeftWallVariants, &h.NoConnectionUpLeftWallVariants, &h.NoConnectionDownLeftWallVariants,
                                          &h.StandardBottomWallVariants, &h.BottomWallDecorVariants})
            *group = {child(), child()};
        hierarchies.push_back(&h);
    }
    // Cells are numbered column by column: x 3, y 5 uses hierarchy 65.
    for (auto _ : state)
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) LabyrinthWalls::DrawWalls(cells, *hierarchies[static_cast<std::size_t>(x * 20 + y)], x, y, 0.8f);
    Platform::Engine::Reset();
}
BENCHMARK(LabyrinthDrawWalls20x20);

}  // namespace
