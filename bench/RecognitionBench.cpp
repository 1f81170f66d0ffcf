// The cloud recognizer's rework of a 5.9 s recording at 16 kHz (normalized and doubled, then a
// 0.5 s stereo phrase at 32 kHz put in front), and the request body written from the result.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/conversation/recognition/GoogleRecognitionManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Engine.h"
#include "platform/speech/CloudSpeechClient.h"

namespace {

using namespace Platform;

// Times the path from a recorded clip to a finished speech request, with the normalizing and
// doubling switched off (argument 0) or on (argument 1). Clip makes both inputs from a sine wave,
// with one value per frame and channel. Each iteration reworks the same recording, writes the body
// from the result and then gets rid of the reworked clip.
AudioClip& Clip(int frames, int channels, int frequency) {
    AudioClip& clip = AudioClip::Create("clip", frames, channels, frequency);
    std::vector<float> values(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = 0.3f * static_cast<float>(std::sin(0.17 * static_cast<double>(i)));
    clip.SetData(values, 0);
    return clip;
}

void RecognitionReworkAndBody(benchmark::State& state) {
    Engine::Reset();
    const AudioClip& talk = Clip(94400, 1, 16000);
    const AudioClip& phrase = Clip(16000, 2, 32000);
    Parlorama::RecognitionAbTestSettings settings;
    settings.TweakAudioForAlternativeLanguage = true;
    settings.TweakAudioNormalizeAndDuplicate = state.range(0) != 0;
    // Any requested name gets the one phrase built above, so no loading is timed. The lambda holds
    // a reference to that local and must not outlive it.
    const Parlorama::GoogleRecognitionManager::PhraseLoader loader = [&](const std::string&) { return &phrase; };
    const std::vector<std::vector<std::string>> hints{{"hello", "goodbye", "toothbrush"}};
    for (auto _ : state) {
        const AudioClip& sent = Parlorama::GoogleRecognitionManager::ReworkClip(talk, settings, loader);
        std::string body = CloudSpeechClient::WriteRequestBody(SpeechLanguageCode::en_GB, SpeechLanguageCode::ru_RU, hints, sent);
        benchmark::DoNotOptimize(body.data());
        // ReworkClip may hand back the recording itself. That one must survive for the next
        // iteration, so only a different clip is destroyed.
        if (&sent != &talk) EngineObject::Destroy(const_cast<AudioClip&>(sent));
        state.PauseTiming();
        Engine::RunFrame(0.0f);  // the destroyed clips go
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(RecognitionReworkAndBody)->Arg(0)->Arg(1);

}  // namespace
