// Matching a long recognized text (2,000 characters of words) against a turn's answers: the
// accepted answers by the whole-word rule and by containment, and the sound-alike words.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "app/conversation/steps/ListeningSteps.h"
#include "platform/runtime/Dictionary.h"

namespace {

std::string LongText() {
    std::string text;
    for (int i = 0; text.size() < 2000; ++i) text += "Word" + std::to_string(i % 97) + (i % 7 == 6 ? ". " : " ");
    return text.substr(0, 2000);
}

// Answers that never match, so every one is tried.
std::vector<std::optional<std::string>> Answers() {
    std::vector<std::optional<std::string>> answers;
    for (int i = 0; i < 100; ++i) answers.emplace_back(i % 2 == 0 ? "answer" + std::to_string(i) : "two words" + std::to_string(i));
    return answers;
}

void BM_CheckResultExactEntry(benchmark::State& state) {
    const std::string text = LongText();
    const auto answers = Answers();
    for (auto _ : state) benchmark::DoNotOptimize(Parlorama::ConversationListeningStep::CheckResult(text, answers, state.range(0) != 0));
}
BENCHMARK(BM_CheckResultExactEntry)->Arg(1)->Arg(0);

void BM_CheckSoundLike(benchmark::State& state) {
    const std::string text = LongText();
    Platform::Dictionary<std::string, int> soundsLike;
    for (int i = 0; i < 200; ++i) soundsLike.Add("sound" + std::to_string(i), i % 100);
    for (auto _ : state) benchmark::DoNotOptimize(Parlorama::ConversationListeningStep::CheckSoundLike(text, soundsLike));
}
BENCHMARK(BM_CheckSoundLike);

}  // namespace
