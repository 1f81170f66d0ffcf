// The choice of a run's words: 5,000 known words needing 100, and a walk that uses all its
// 100,000 steps (two known words whose skip counts never run out).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/minigames/frame/ItemSelectHelper.h"
#include "app/minigames/frame/LevelItemWithWord.h"
#include "app/minigames/frame/WordDescription.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/IStorageService.h"
#include "foundation/engine/storage/StorageService.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Preferences.h"

namespace Parlorama {

// Writes word statistics to a temporary preferences folder, builds one level item for each word,
// and times ItemSelectHelper::Select over them. The statistics and the items meet through the text
// id: the same "Word_<i>" is a key in the stored JSON and the name of the item's word. Words does
// this set-up and must be built before the timed loop, and its destructor undoes it. Both
// benchmarks swap in a silent log sink first and put the old one back last.
class BenchLevelItem final : public Platform::DataAssetT<BenchLevelItem, LevelItemWithWord> {
    PLATFORM_CLASS(BenchLevelItem, "Parlorama.Bench", PLATFORM_BASE(LevelItemWithWord))

public:
    BenchLevelItem() = default;
    BenchLevelItem(const BenchLevelItem&) = default;
};

namespace {

// Drops the selection's log lines, as a device build's log would cost nothing here.
class QuietSink final : public Platform::ILogSink {
public:
    void Write(Platform::LogType, const std::string&, const Platform::EngineObject*) override {}
};

// Items of known words "Word_<i>" whose skip counts are skip(i), stored before the provider reads them.
struct Words {
    // The steps depend on each other: the preferences are opened before the statistics are stored,
    // and the storage service is registered before the provider is made and asked for its first
    // word.
    template <class Skip>
    Words(int count, Skip skip) {
        // The count is part of the name, so the runs with 5,000 and with 2 words use separate
        // folders.
        folder = std::filesystem::temp_directory_path() / ("parlorama-bench-words-" + std::to_string(count));
        std::filesystem::create_directories(folder);
        Platform::AppPaths::SetPreferencesPath(folder);
        Platform::Preferences::Open(folder);
        std::string statistics = "{";
        for (int i = 0; i < count; ++i) {
            const std::string tid = "Word_" + std::to_string(i);
            // Builds one JSON object by hand, with a comma before every entry but the first. For
            // two words it ends as {"Word_0": {"SkipCount": 60000}, "Word_1": {"SkipCount":
            // 60000}}, the last brace being added when the string is stored.
            statistics += (i ? ", \"" : "\"") + tid + "\": {\"SkipCount\": " + std::to_string(skip(i)) + "}";
            auto& word = Platform::DataAsset::Create<WordDescription>();
            word.NameTextIds = {tid};
            auto& item = Platform::DataAsset::Create<BenchLevelItem>();
            item.Word = Platform::Ref<WordDescription>(&word);
            items.emplace_back(&item);
        }
        Platform::Preferences::SetString(WordStatisticProvider::StatisticsKey, statistics + "}");
        Kestrel::Service::ServiceContainer::Reset();
        Kestrel::Service::ServiceContainer::PermanentServices().Add<Kestrel::Storage::IStorageService>(
            std::make_shared<Kestrel::Storage::StorageService>());
        statisticsProvider = std::make_shared<WordStatisticProvider>();
        statisticsProvider->IsNew("Word_0");  // reads the stored map once, before timing
    }
    // Services are dropped before their folder is deleted. The error_code overload reports a
    // failed removal instead of throwing, since an exception leaving a destructor would end the
    // program.
    ~Words() {
        Kestrel::Service::ServiceContainer::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::vector<Platform::Ref<BenchLevelItem>> items;
    std::shared_ptr<WordStatisticProvider> statisticsProvider;
};

void BM_Select100Of5000KnownWords(benchmark::State& state) {
    QuietSink quiet;
    // The sink is a local object, so the previous one must be restored before the function
    // returns, or Debug would keep a pointer to a destroyed sink.
    Platform::ILogSink* previous = Platform::Debug::SetSink(&quiet);
    // Skip counts cycle through 0, 1, 2 and 3, giving 1,250 words of each.
    Words words(5000, [](int i) { return i % 4; });
    for (auto _ : state) {
        auto result = ItemSelectHelper().Select(words.items, *words.statisticsProvider, 100, 2500, 1);
        benchmark::DoNotOptimize(result.NextIndex);
    }
    Platform::Debug::SetSink(previous);
}
BENCHMARK(BM_Select100Of5000KnownWords);

void BM_SelectWalkOfAllItsSteps(benchmark::State& state) {
    QuietSink quiet;
    Platform::ILogSink* previous = Platform::Debug::SetSink(&quiet);
    // The two counts add up to 120,000, above the walk's limit of 100,000 steps. If MaxSteps is
    // raised past that sum, raise these too, or the walk may end before its limit.
    Words words(2, [](int) { return 60000; });
    for (auto _ : state) {
        auto result = ItemSelectHelper().Select(words.items, *words.statisticsProvider, 1, 0, 0);
        benchmark::DoNotOptimize(result.NextIndex);
    }
    // Counts steps rather than calls, so the reported rate is steps per second. It holds only
    // while each walk really uses MaxSteps.
    state.SetItemsProcessed(state.iterations() * ItemSelectHelper::MaxSteps);
    Platform::Debug::SetSink(previous);
}
BENCHMARK(BM_SelectWalkOfAllItsSteps);

}  // namespace
}  // namespace Parlorama
