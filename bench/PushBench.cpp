// The notification service's text and record work: action texts of push data and the stored
// item list read back at start-up.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/services/push/NotificationItem.h"
#include "framework/services/push/NotificationService.h"
#include "platform/storage/Json.h"

namespace {

// Times two conversions of the notification code, each at two sizes. Inputs are prepared before
// the loops, so only ParseActions with its result lookup, or the rebuilding of the item vector, is
// measured. Both report items per second from the benchmark's argument.
void BM_ParseActions(benchmark::State& state) {
    std::string text;
    // Three items give open_mode=0&open_mode=1&open_mode=2: the separator goes before every pair
    // but the first, and all pairs share one key.
    for (int i = 0; i < state.range(0); ++i) text += (i ? "&" : "") + std::string("open_mode=") + std::to_string(i);
    Corvane::Services::NotificationService service;
    for (auto _ : state) {
        service.ParseActions(text);
        benchmark::DoNotOptimize(service.GetActions().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseActions)->Arg(8)->Arg(256);

void BM_NotificationItemsFromStorage(benchmark::State& state) {
    std::vector<Corvane::Services::NotificationItem> items(static_cast<std::size_t>(state.range(0)));
    for (auto& item : items) {
        item.Message = "Come back and play";
        item.Actions = "open_mode=Menu";
        item.Flags = Corvane::Services::NotificationItemFlags::Push;
    }
    // The items become a JSON value once, outside the loop. The loop reads from that value, so
    // parsing of JSON text is not part of the figure.
    const Platform::Json::Value stored = Platform::Json::ToValue(items);
    for (auto _ : state) {
        auto back = Platform::Json::FromValue<std::vector<Corvane::Services::NotificationItem>>(stored);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NotificationItemsFromStorage)->Arg(16)->Arg(256);

}  // namespace
