// The geometry hit effect's pieces: one frame of 500 pieces run by the task host, each a pooled
// effect with its rigid body stepped by the 3D physics.

#include <benchmark/benchmark.h>

#include "foundation/core/tasks/TaskHost.h"
#include "foundation/engine/StaticPool.h"
#include "foundation/engine/effects/GeometryHitEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector3.h"
#include "platform/physics3d/Physics.h"

namespace {

using namespace Platform;
using Kestrel::Engine::Effects::GeometryHitEffect;

void GeometryPiecesFrame(benchmark::State& state) {
    constexpr int kPieces = 500;
    Engine::Reset();
    Kestrel::Pooling::StaticPool::Initialize();
    // Drifting sideways without gravity: no piece sinks or ends however long the benchmark runs.
    Physics::SetGravity(Vector3::zero);
    GeometryHitEffect& blueprint = SceneNode::CreateTemplate("Piece").AddComponent<GeometryHitEffect>();
    blueprint.SpawnMin = blueprint.SpawnMax = kPieces;
    blueprint.Ellipsoid = Vector3(1.0f, 0.5f, 1.0f);
    blueprint.VelocityRandom = Vector3(0.5f, 0.0f, 0.5f);
    blueprint.AngularVelocityRandom = Vector3(1.0f, 1.0f, 1.0f);
    blueprint.SleepTime = 1e9f;
    blueprint.Emit(Vector3(0.0f, 10.0f, 0.0f));
    for (auto _ : state) Engine::RunFrame(0.02f);
    benchmark::DoNotOptimize(Vask::TaskHost::Main().Tasks().size());
    state.SetItemsProcessed(state.iterations() * kPieces);
    Engine::Reset();
}
BENCHMARK(GeometryPiecesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
