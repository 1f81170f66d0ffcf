// Localization: the header read and one language's column read of a texts file of 3,000 rows
// in 12 languages, as the app does at start-up and at its first lookup.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Engine.h"

namespace {

using Kestrel::Engine::Localization::CsvLocalizatorTextsProvider;
using Kestrel::Engine::Localization::LanguageInfo;
using Kestrel::Engine::Localization::Localizator;

constexpr int Languages = 12;
constexpr int Rows = 3000;

// Header, tags and right-to-left rows, then 3,000 text ids with a text in each language; every
// seventh text is quoted with a comma and a line break.
std::string TextsFile() {
    std::string text = "Key";
    for (int l = 0; l < Languages; ++l) text += ",Language" + std::to_string(l);
    text += "\r\n";
    for (int l = 0; l < Languages; ++l) text += ",tag_" + std::to_string(l);
    text += "\r\n";
    for (int l = 0; l < Languages; ++l) text += l % 4 == 3 ? ",True" : ",";
    text += "\r\n";
    for (int row = 0; row < Rows; ++row) {
        text += "text_id_" + std::to_string(row);
        for (int l = 0; l < Languages; ++l) {
            if ((row + l) % 7 == 0) text += ",\"Line one, of " + std::to_string(row) + "\nline two<br>\"";
            else text += ",The text of row " + std::to_string(row) + " in language " + std::to_string(l);
        }
        text += "\r\n";
    }
    return text;
}

void LocalizationHeaderRead3000x12(benchmark::State& state) {
    Platform::Engine::Reset();
    const std::string text = TextsFile();
    for (auto _ : state) {
        Localizator::Reset();
        CsvLocalizatorTextsProvider::ReadHeaders("Key", text, true);
        benchmark::DoNotOptimize(Localizator::Languages());
    }
    Platform::Engine::Reset();
}
BENCHMARK(LocalizationHeaderRead3000x12);

void LocalizationLoadLanguage3000x12(benchmark::State& state) {
    Platform::Engine::Reset();
    const std::string text = TextsFile();
    for (auto _ : state) {
        LanguageInfo language("Language5", false, "tag_5");
        CsvLocalizatorTextsProvider::ReadColumn(language, text, "bench");
        language.MarkLoaded();
        benchmark::DoNotOptimize(language.GetString("text_id_1500"));
    }
    state.SetItemsProcessed(state.iterations() * Rows);
    Platform::Engine::Reset();
}
BENCHMARK(LocalizationLoadLanguage3000x12);

}  // namespace
