// Frames of the engine's Animation phase: many small animators, and one full particle system.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace {

using namespace Platform;

constexpr float kFrame = 1.0f / 60.0f;

// Two states that hand over to each other at their exit times, with a trigger to test.
AnimatorController& TwoStates() {
    AnimatorController& c = DataAsset::Create<AnimatorController>();
    c.AddParameter("Go", AnimatorParameterType::Trigger);
    AnimatorControllerLayer& layer = c.AddLayer("Base");
    AnimatorState& idle = layer.AddState("Idle", &AnimationClip::Create("idle", 1.0f, true));
    AnimatorState& wave = layer.AddState("Wave", &AnimationClip::Create("wave", 0.5f));
    // Idle needs both the trigger and its exit time to leave, while Wave returns on its exit time
    // alone. A triggered animator therefore comes back to Idle without further input and can be
    // triggered again.
    idle.AddTransition("Wave").AddCondition(AnimatorConditionMode::If, "Go").exitTime = 1.0f;
    wave.AddTransition("Idle").exitTime = 1.0f;
    return c;
}

// All animators run on one controller, so the cost measured is that of their own playback state.
// An item is one animator in one frame: with Arg(500), each iteration counts 500.
void AnimatorsFrame(benchmark::State& state) {
    Engine::Reset();
    AnimatorController& controller = TwoStates();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        Animator& a = SceneNode::Create("animated").AddComponent<Animator>();
        a.SetController(&controller);
        animators.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        // One animator is triggered per frame, in turn. With 500 of them, the first gets Go at
        // frames 0, 500 and 1,000, about 8.3 s apart, so few are in transition at once. The modulo
        // needs at least one animator.
        animators[static_cast<std::size_t>(frame++) % animators.size()]->SetTrigger("Go");
        Engine::RunFrame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(AnimatorsFrame)->Arg(500);

void ParticlesFrame(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    ParticleSystem& system = SceneNode::Create("sparks").AddComponent<ParticleSystem>();
    system.SetMaxParticles(count);
    system.SetStartLifetime(1.0f);
    // Rate times lifetime gives the steady population: 1,000 births per second, each living 1 s,
    // keep 1,000 alive, with about 16.7 born per frame.
    system.SetEmissionRate(static_cast<float>(count));
    // Staggered lifetimes: as many expire each frame as are born, so the system stays full.
    system.Emit(count);
    std::vector<Particle> particles;
    system.ReadParticles(particles);
    // Counting from i + 1 spreads the lifetimes from 0.001 s to 1 s for 1,000 particles, none of
    // them zero. The first frame of 1/60 s outlasts the 16 shortest.
    for (std::size_t i = 0; i < particles.size(); ++i)
        particles[i].remainingLifetime = static_cast<float>(i + 1) / static_cast<float>(count);
    // The edited lifetimes are in a local vector and take effect only once written back.
    system.WriteParticles(particles);
    for (auto _ : state) {
        Engine::RunFrame(kFrame);
        benchmark::DoNotOptimize(system.particleCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}
BENCHMARK(ParticlesFrame)->Arg(1000);

}  // namespace
