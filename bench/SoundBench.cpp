// The sound player's instances: pooled tasks taken, started, run by the task host and handed back.

#include <benchmark/benchmark.h>

#include "foundation/engine/sound/SoundPlayer.h"
#include "foundation/engine/sound/tests/SoundPlayerTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Vector3.h"

namespace {

using namespace Platform;
using Kestrel::Sound::AudioInfo;
using Kestrel::Sound::SoundPlayer;

// 200 instances of a 0.5 s clip started over the first 80 of 120 frames; each has ended by the
// last frame, so the pool grows to the most at once and every later start reuses a task.
void SoundInstancesStartAndEnd(benchmark::State& state) {
    constexpr int kInstances = 200;
    constexpr int kStartFrames = 80;
    constexpr int kFrames = 120;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        Kestrel::Sound::Testing::CreateSoundPlayer();
        AudioClip& clip = AudioClip::Create("hit", 0.5f);
        state.ResumeTiming();
        int started = 0;
        AudioInfo last;
        for (int frame = 0; frame < kFrames; ++frame) {
            for (; started < kInstances && started * kStartFrames < (frame + 1) * kInstances; ++started)
                last = SoundPlayer::PlayInstance(&clip, Vector3(static_cast<float>(started), 0, 0));
            Engine::RunFrame(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(last.IsPlaying());
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
    Engine::Reset();
}
BENCHMARK(SoundInstancesStartAndEnd)->Unit(benchmark::kMillisecond);

}  // namespace
