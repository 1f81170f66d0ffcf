// The older collector's logging: one event into a stored waiting queue of 1,000, which rewrites
// the queue file each time (the newest 1,000 are kept, so the queue stays that long).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/FileStorageService.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/ServicesModule.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/BrindleAnalyticLogger.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"

namespace {

using Corvane::Analytics::AnalyticProperties;
using Corvane::Analytics::BrindleAnalyticLogger;

// The waiting queue is seeded through the storage file, not by logging 1,000 events, so the setup
// costs one save and the first timed LogEvent already meets a full queue. The services, the paths
// and the file have to be in place before the logger is initialized.
void BM_OneEventIntoAStoredQueueOfAThousand(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "parlorama-bench-collector";
    std::filesystem::create_directories(folder);
    // The engine and the service container are process-wide, so both are reset here and again
    // after the loop. Otherwise services or nodes of one benchmark would be present in the next.
    Platform::Engine::Reset();
    Kestrel::Service::ServiceContainer::Reset();
    Corvane::RegisterServicesModule();
    // All three storage locations point into the benchmark's own folder before any file is opened
    // there, and remove_all deletes that folder at the end.
    Platform::AppPaths::SetPersistentDataPath(folder);
    Platform::AppPaths::SetPreferencesPath(folder);
    Platform::Preferences::Open(folder);
    Kestrel::Service::ServiceContainer::PermanentServices().Add<Kestrel::Storage::IStorageService>(
        std::make_shared<Kestrel::Storage::StorageService>());
    Corvane::Services::FrameworkSecrets::Set({.analyticsHost = "collector.bench", .analyticsKey = "bench-key"});
    {
        std::vector<BrindleAnalyticLogger::AnalyticEvent> events(BrindleAnalyticLogger::MaxStoredEvents);
        for (auto& event : events) {
            event.Payload.Name = "LoadingFinished";
            event.Payload.SuperProperties.Add("EventDate", "14/11/2023");
            event.Payload.SuperProperties.Add("Platform", "GooglePlay");
        }
        // The store lives only inside this block, so it is gone before the logger opens the same
        // file name.
        Code::Lib::Kestrel::Storage::FileStorageService store("bench_events.json");
        // Written under the logger's own key and from its own event type, so the queue has the
        // form the logger reads back.
        store.Set(BrindleAnalyticLogger::WaitingKey, Platform::Json::Serialize(events));
        store.Save();
    }
    auto& hub = Platform::SceneNode::Create().AddComponent<Corvane::Analytics::AnalyticService>();
    auto& logger = Platform::DataAsset::Create<BrindleAnalyticLogger>();
    // Must equal the store's file name above and be set before Initialize. With another name the
    // logger would not find the seeded events.
    logger._storedAnalyicEventsFileName = "bench_events.json";
    logger.Initialize(hub);
    // Built once and shared by all iterations, which keeps its construction out of the measured
    // time.
    auto properties = std::make_shared<AnalyticProperties>();
    properties->Add("ElapsedSeconds", Platform::Any(12));

    for (auto _ : state) {
        logger.LogEvent("LoadingFinished", properties);
        benchmark::DoNotOptimize(logger.WaitingCount());
    }
    state.SetItemsProcessed(state.iterations());
    Kestrel::Service::ServiceContainer::Reset();
    Platform::Engine::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OneEventIntoAStoredQueueOfAThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
