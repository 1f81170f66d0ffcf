// Hierarchy walks of the engine utilities over a tree of scene nodes.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace {

using Platform::SceneNode;

// range(0) nodes, each under the one whose index is (i - 1) / 4: a tree five levels deep for 1,000.
SceneNode& MakeTree(int count) {
    std::vector<SceneNode*> nodes{&SceneNode::Create("root")};
    for (int i = 1; i < count; ++i) {
        SceneNode& node = SceneNode::Create("node");
        node.transform().SetParent(&nodes[static_cast<std::size_t>((i - 1) / 4)]->transform(), false);
        nodes.push_back(&node);
    }
    return *nodes.front();
}

void ForAllObjects(benchmark::State& state) {
    Platform::Engine::Reset();
    const SceneNode& root = MakeTree(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int visited = 0;
        Kestrel::Engine::EngineUtil::ForAllObjects(root, [&visited](SceneNode&) { ++visited; }, false);
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Platform::Engine::Reset();
}
BENCHMARK(ForAllObjects)->Arg(1000);

}  // namespace
