// The audio model's per-frame work: many sources and one-shots advancing, and spectrum reads.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace {

using namespace Platform;

// 200 sources on a mixer group, each playing a clip with a one-shot over it, run for 120 frames.
void AudioSourcesAdvance(benchmark::State& state) {
    // Each iteration rebuilds the scene with the timer paused, because the previous run has
    // already played its sources for 2 s. Only starting the sounds and running the frames are
    // timed.
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        AudioMixer& mixer = DataAsset::Create<AudioMixer>();
        AudioMixerGroup& fx = mixer.AddGroup("FX", mixer.master());
        // At 1/60 s per frame this clip lasts 60 frames and the one-shot 15, so the 120 frames run
        // past the length of both.
        AudioClip& clip = AudioClip::Create("clip", 1.0f);
        AudioClip& shot = AudioClip::Create("shot", 0.25f);
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 200; ++i) {
            AudioSource& s = SceneNode::Create("source").AddComponent<AudioSource>();
            s.SetOutputGroup(fx);
            s.SetClip(clip);
            sources.push_back(&s);
        }
        state.ResumeTiming();
        for (AudioSource* s : sources) {
            s->Play();
            s->PlayOneShot(shot);
        }
        Engine::RunFrames(120, 1.0f / 60.0f);
        benchmark::DoNotOptimize(sources.front()->playing());
    }
    // An item is one source in one frame, 24,000 per iteration.
    state.SetItemsProcessed(state.iterations() * 200 * 120);
}
BENCHMARK(AudioSourcesAdvance)->Unit(benchmark::kMillisecond);

void AudioSpectrumRead(benchmark::State& state) {
    Engine::Reset();
    // One channel of 44,100 samples at 44,100 Hz, which is 1 s of sound.
    AudioClip& clip = AudioClip::Create("tone", 44100, 1, 44100);
    std::vector<float> data(44100);
    // A square wave with a period of 100 samples, 441 Hz at this rate: 50 samples at 0.5, then 50
    // at -0.5.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = (i % 100) < 50 ? 0.5f : -0.5f;
    clip.SetData(data, 0);
    AudioSource& source = SceneNode::Create("source").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    std::array<float, AudioSpectrum::kBins> out{};
    // No frame is run between the reads, so the engine's time does not advance and each iteration
    // repeats the same read.
    for (auto _ : state) {
        source.ReadSpectrum(out, 0, SpectrumWindow::Rectangular);
        benchmark::DoNotOptimize(out.data());
    }
    Engine::Reset();
}
BENCHMARK(AudioSpectrumRead);

}  // namespace
