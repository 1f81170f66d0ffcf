// The speech client's own work on a 6 s recording at 16 kHz: voice detection over it, and the
// request body (PCM, Base64, JSON) written from it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/speech/CloudSpeechClient.h"
#include "platform/speech/VoiceDetector.h"

namespace {

using namespace Platform;

std::vector<float> Recording() {
    std::vector<float> samples(6 * 16000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.4f * static_cast<float>(std::sin(0.17 * static_cast<double>(i))) * (i % 16000 < 9000 ? 1.0f : 0.0f);
    return samples;
}

void SpeechVoiceDetection(benchmark::State& state) {
    const std::vector<float> samples = Recording();
    std::vector<VoiceEvent> events;
    for (auto _ : state) {
        VoiceDetector detector(16000, {}, 0.0f);
        events.clear();
        // As the client reads it: one frame of 1/60 s at a time.
        for (std::size_t at = 0; at < samples.size(); at += 267)
            detector.Feed(std::span(samples).subspan(at, std::min<std::size_t>(267, samples.size() - at)), events);
        benchmark::DoNotOptimize(events.data());
    }
}
BENCHMARK(SpeechVoiceDetection);

void SpeechRequestBody(benchmark::State& state) {
    Engine::Reset();
    const std::vector<float> samples = Recording();
    AudioClip& clip = AudioClip::Create("talk", static_cast<int>(samples.size()), 1, 16000);
    clip.SetData(samples, 0);
    const std::vector<std::vector<std::string>> hints{{"hello", "goodbye", "toothbrush", "soap", "towel"}};
    for (auto _ : state) {
        std::string body = CloudSpeechClient::WriteRequestBody(SpeechLanguageCode::en_GB, SpeechLanguageCode::ru_RU, hints, clip);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(samples.size()) * 2);
    Engine::Reset();
}
BENCHMARK(SpeechRequestBody);

}  // namespace
