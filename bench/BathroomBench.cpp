// The bathroom's per-frame work: one frame of the washing grid (a rinse of all 20 columns, the
// block counts, the foam spawn over a foamed body) and one bend of 20 hair locks.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomWashing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"

namespace {

using namespace Parlorama;

// Both benchmarks reset the engine before and after they run, so nodes made by one do not linger
// in the next. The washing benchmark keeps one grid and one particle system, and puts them back to
// their starting state with the clock stopped before each timed frame. The hair benchmark builds
// its locks once and then times nothing but their Refresh.
void BathroomWashingFrame(benchmark::State& state) {
    Platform::Engine::Reset();
    Platform::Random::InitState(3);
    FillBlocks blocks;
    blocks.BlockSize = {0.3f, 0.4f};
    blocks.BlockOffset = {-3.0f, -6.0f};
    Platform::SceneNode& node = Platform::SceneNode::Create("Foam");
    auto& ps = node.AddComponent<Platform::ParticleSystem>();
    FoamParticlesSpawnController foam(&ps, blocks, FillState::Foamed, 2.0f);
    std::vector<Platform::Vector2Int> touched;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this restore, later iterations would start from whatever the previous rinse left
        // behind, and the measured work would change with the iteration count.
        for (auto& column : blocks.Blocks)
            for (FillBlock& b : column) b = {FillState::Foamed, Platform::Color(1, 1, 1, 1)};
        ps.Clear();
        touched.clear();
        state.ResumeTiming();
        // The amount is a rate of 25 per second over one frame at 60 frames a second, about 0.417.
        blocks.Rinse(0, 19, 25.0f / 60.0f, touched);
        // Counted after the rinse, so the spawner works from the foam that is left. The wet count
        // feeds nothing, hence the guard that keeps it from being dropped.
        const int foamed = blocks.Count(FillState::Foamed);
        benchmark::DoNotOptimize(blocks.Count(FillState::Wet));
        foam.SetBlockCounts(foamed);
        foam.Spawn(1.0f / 60.0f);
    }
    Platform::Engine::Reset();
}
BENCHMARK(BathroomWashingFrame);

void BathroomHairBend20(benchmark::State& state) {
    Platform::Engine::Reset();
    std::vector<BathroomHairComponent*> locks;
    Platform::Sprite& sprite = Platform::Sprite::Create(Platform::Rect(0, 0, 64, 256), Platform::Vector2(0.5f, 0.0f));
    for (int i = 0; i < 20; ++i) {
        Platform::SceneNode& node = Platform::SceneNode::Create("Lock");
        node.AddComponent<Platform::MeshFilter>();
        node.AddComponent<Platform::MeshRenderer>();
        auto& hair = node.AddComponent<BathroomHairComponent>();
        hair._sprite = sprite;
        hair._angleDegrees = 20.0f;
        hair._curve = Platform::AnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
        // The remainder cycles through 0, 1 and 2, so seven locks get 0, seven get 1 and six get
        // 2.
        hair.SetCurved(static_cast<float>(i % 3));
        // A first Refresh here keeps any first-time work out of the timed loop.
        hair.Refresh();
        locks.push_back(&hair);
    }
    for (auto _ : state)
        for (BathroomHairComponent* lock : locks) lock->Refresh();
    Platform::Engine::Reset();
}
BENCHMARK(BathroomHairBend20);

}  // namespace
