// The recognition-log viewer's heaviest answer: one full operation holding 30 s of 16 kHz audio
// in Base64, parsed from the wire and its audio decoded back into a clip.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/shell/qa/RecognitionLogRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/storage/Json.h"

namespace {

// Times the reading of one stored operation, from its JSON text to a playable clip.
// OperationWithAudio builds the text once, before the loop: it makes a sine clip, encodes it into
// a request and wraps that request in a record. Each iteration then parses the text, decodes the
// audio and destroys the clip it got.
std::string OperationWithAudio() {
    Platform::AudioClip& clip = Platform::AudioClip::Create("said", 30 * 16000, 1, 16000);
    std::vector<float> samples(30 * 16000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.4f * static_cast<float>(std::sin(0.17 * static_cast<double>(i)));
    clip.SetData(samples, 0);
    Platform::Json::Value request = Platform::Json::Parse(
        R"({"config": {"languageCode": "en-GB", "alternativeLanguageCodes": ["ru-RU"], "sampleRate": 16000, "channels": 1}})");
    // At two bytes a sample, 480,000 samples make 960,000 bytes, which Base64 turns into about
    // 1,280,000 characters; nearly all of the answer is this string.
    request["audio"]["content"] = Platform::ClipToPcm16Base64(clip);
    // The request is dumped to text and stored as a string, so the record holds JSON inside JSON.
    // The outer dump escapes the quotes of the inner text, and the audio can only be reached by
    // parsing that text as well.
    const Platform::Json::Value record = {
        {"key", "op-1"},
        {"operation",
         {{"client", {{"platform", "Android"}, {"language", "Russian"}}},
          {"properties", {{"clientDate", 1714640400000}, {"answerTids", Platform::Json::Value::array({"Word_Cat"})}, {"status", 4}, {"checkAnswer", 2}}},
          {"request", {{"time", 1714640400000}, {"body", request.dump()}}},
          {"response", {{"time", 1714640401000}, {"body", R"({"results":[{"alternatives":[{"transcript":"cat"}]}]})"}}}}}};
    return record.dump();
}

void RecognitionLogOperationWithAudio(benchmark::State& state) {
    Platform::Engine::Reset();
    const std::string answer = OperationWithAudio();
    for (auto _ : state) {
        const Parlorama::OperationRecord record = Parlorama::RecognitionLog::ParseOperation(answer);
        Platform::AudioClip* clip = Parlorama::RecognitionLog::DecodeAudio(record.Operation, record.Key);
        benchmark::DoNotOptimize(clip);
        // Destroyed at once because the loop runs no engine frames; the cost of this call is part
        // of the measured time.
        Platform::EngineObject::DestroyImmediate(clip);
    }
    // Throughput counts the length of the JSON text, not the decoded samples.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(answer.size()));
    Platform::Engine::Reset();
}
BENCHMARK(RecognitionLogOperationWithAudio)->Unit(benchmark::kMillisecond);

}  // namespace
