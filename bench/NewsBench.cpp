// The news list as the bell and the window read it: 1,000 stored items filtered by country and
// language and ordered, pinned first, then newest first.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/services/news/NewsProvider.h"

namespace {

using Corvane::Services::NewsData;
using Corvane::Services::NewsProvider;

void BM_FilterAndSortThousandNews(benchmark::State& state) {
    std::vector<NewsData> stored(1000);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        NewsData& item = stored[i];
        item.Id = "news" + std::to_string(i);
        item.DateString = "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-" +
                          std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
        item.Pinned = i % 50 == 0;
        // A third for the country, a third for the language, a third for everyone.
        if (i % 3 == 0) item.Country = "FR,DE,IT";
        else if (i % 3 == 1) item.Language = "ru,en";
    }
    const std::optional<std::string> country = "DE";
    const std::optional<std::string> language = "en";
    for (auto _ : state) {
        auto shown = NewsProvider::FilterNews(stored, country, language);
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stored.size()));
}
BENCHMARK(BM_FilterAndSortThousandNews);

}  // namespace
