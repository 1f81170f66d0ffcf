// Storage and data: reading a localization-sized CSV table and a list setting's round trip
// through its stored JSON text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/engine/storage/StorageService.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "platform/engine/Vector3.h"
#include "platform/storage/CsvReader.h"
#include "platform/storage/Json.h"

namespace {

// 3,000 rows of 12 cells, every fourth cell quoted with a comma, a quote and a line break.
std::string CsvTable() {
    std::string text;
    for (int row = 0; row < 3000; ++row) {
        for (int column = 0; column < 12; ++column) {
            if (column > 0) text += ',';
            if ((row + column) % 4 == 0) text += "\"cell, \"\"" + std::to_string(row) + "\"\"\nnext\"";
            else text += "text_" + std::to_string(row) + "_" + std::to_string(column);
        }
        text += "\r\n";
    }
    return text;
}

void CsvRead3000x12(benchmark::State& state) {
    const std::string text = CsvTable();
    for (auto _ : state) {
        Platform::CsvReader csv(text);
        std::size_t bytes = 0;
        while (csv.Read())
            for (int i = 0; i < csv.CellCount(); ++i) bytes += csv.Cell(i).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(CsvRead3000x12);

struct Entry {
    std::string word;
    int correct = 0;
    float score = 0;
    Platform::Vector3 pos;
    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("word", &Entry::word), Member("correct", &Entry::correct), Member("score", &Entry::score),
                          Member("pos", &Entry::pos)};
    }
};
using Entries = std::shared_ptr<std::vector<Entry>>;

// Written by one setting, read back by a fresh one as at the next launch.
void ListSettingRoundTrip1000(benchmark::State& state) {
    using Kestrel::Engine::Settings::StoredSetting;
    auto store = std::make_shared<Kestrel::Storage::StorageService>();
    auto entries = std::make_shared<std::vector<Entry>>();
    for (int i = 0; i < 1000; ++i)
        entries->push_back({"word" + std::to_string(i), i, static_cast<float>(i) * 0.1f, {1.0f, 2.5f, static_cast<float>(-i)}});
    for (auto _ : state) {
        StoredSetting<Entries> writer("Bench.Entries", Entries(), store);
        writer.SetValue(entries);
        StoredSetting<Entries> reader("Bench.Entries", Entries(), store);
        benchmark::DoNotOptimize(reader.Value()->size());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ListSettingRoundTrip1000);

}  // namespace
