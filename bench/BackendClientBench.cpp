// The backend client's queue: 100 V3 commands through its 5 places, answered a frame after they
// are sent by a transport that answers at once; and a 500-key user-properties record written,
// saved as JSON, read back and read out.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/ServicesModule.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/account/UserData.h"
#include "framework/services/backend/RemoteCommandV3Base.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/config/Config.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/net/Http.h"
#include "platform/net/IHttpTransport.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Preferences.h"

namespace {

using namespace Corvane::Services;

// Answers every request with 200 "{}" at the next pump.
class AnsweringTransport : public Platform::IHttpTransport {
public:
    // Only holds the request. Answering here would report back to the caller while it is still
    // inside Begin.
    void Begin(const std::shared_ptr<Platform::HttpRequest>& request) override { pending_.push_back(request); }
    // Finds the request by address, since the caller passes a reference and not the shared
    // pointer. A request that was already answered is no longer held, and then nothing is erased.
    void End(Platform::HttpRequest& request) noexcept override {
        std::erase_if(pending_, [&](const auto& held) { return held.get() == &request; });
    }
    void Pump() override {
        std::vector<std::shared_ptr<Platform::HttpRequest>> due;
        // Takes the whole list before answering. A report may lead to Begin or End being called,
        // which then change pending_ and not the vector being walked. Requests begun meanwhile
        // wait for the next pump, and due keeps the ones being answered alive.
        due.swap(pending_);
        for (const auto& request : due) {
            // Headers, body and finish are reported in the order of a real reply, and the finish
            // comes last because it completes the request.
            request->ReportHeaders(200, "OK", {{"Content-Type", "application/json"}});
            request->ReportBody("{}");
            request->ReportFinished(true);
        }
    }

private:
    std::vector<std::shared_ptr<Platform::HttpRequest>> pending_;
};

// The smallest command that still passes through the queue: one GET request and no work on the
// answer, so the time measured is the client's own.
class BenchCommand : public RemoteCommandV3Base {
    PLATFORM_CLASS(BenchCommand, "Bench")

protected:
    void CreateRequest() override {
        // Without an endpoint no request is set. The benchmark's environment config supplies one.
        if (auto uri = EndpointWithPath("/bench")) SetRequest(CreateHttpRequest(*uri, Platform::HttpMethod::Get, true, false));
    }
    void ProcessCommand() override {}
};

// Fills in the user-related operations with empty bodies, leaving the inherited command queue as
// the part that works.
class BenchService : public RemoteService {
    PLATFORM_CLASS(BenchService, "Bench", PLATFORM_BASE(RemoteService))

public:
    void ForceUpdateUser(IRemoteCommand::Callback) override {}
    Platform::Routine ForceUpdateUserAndWait(IRemoteCommand::Callback) override { return nullptr; }
    void ProcessUserPropertiesUpdate() override {}
    void SendCustomProperty(const std::string&, const std::string&) override {}
    void SendUserProperty(const std::string&, const std::string&) override {}
};

// Builds a permanent layer with storage, login tokens and the service, then times batches of 100
// commands from creation until the last one is done. The service and its queue are kept across
// iterations, while the commands are new in each.
void BM_HundredQueuedCommandsThroughFivePlaces(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "parlorama-bench-backend";
    std::filesystem::create_directories(folder);
    Platform::Engine::Reset();
    Kestrel::Service::ServiceContainer::Reset();
    Corvane::RegisterServicesModule();
    Platform::AppPaths::SetPersistentDataPath(folder);
    Platform::AppPaths::SetPreferencesPath(folder);
    Platform::Preferences::Open(folder);
    // Installed before the service exists, so its requests are answered in-process and none goes
    // to the network.
    Platform::Http::SetTransport(std::make_shared<AnsweringTransport>());
    auto& env = Platform::DataAsset::Create<EnvSpecificConfig>();
    env.remoteServiceEndPoints = {"https://backend.bench/api/"};
    auto& application = Platform::DataAsset::Create<ApplicationConfig>();
    application.ApplicationId = "bench";
    auto& config = Platform::DataAsset::Create<Config>();
    config.envConfig = &env;
    config.applicationConfig = &application;
    // Registered under the config's own file name, so a load of that resource gets this object
    // with its environment and application parts already attached.
    Platform::Resources::Register(std::string(Config::Filename), config);
    auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
    layer.Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
    auto auth = std::make_shared<AuthInfoProvider>();
    layer.Add<AuthInfoProvider>(auth);
    auto service = std::make_shared<BenchService>();
    layer.Add<RemoteService>(service);
    // Runs after all three services are added, so each can find the others while the layer is
    // initialized.
    Kestrel::Service::ServiceContainer::InitializeLayer(Kestrel::Service::ServiceContainer::PermanentLayerId);
    auth->AccessTokens = AccessTokensCollection{"bench-access", "bench-id", 60};
    // Started once, after the tokens are set. Every iteration then feeds the same running queue.
    service->ProcessCommandQueueV3Async();

    for (auto _ : state) {
        std::vector<std::shared_ptr<BenchCommand>> commands;
        commands.reserve(100);
        for (int i = 0; i < 100; ++i) commands.push_back(service->CreateAndStartRemoteCommand<BenchCommand>({}, {}));
        int frames = 0;
        // With 5 places and an answer per frame, 100 commands need at least 20 frames. The limit
        // of 1,000 ends the iteration if the last command never finishes, so a stalled queue
        // cannot hang the run.
        while (!commands.back()->IsDone() && frames < 1000) {
            Platform::Engine::RunFrame(0.02f);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetItemsProcessed(state.iterations() * 100);
    // Drops the local references first, so they do not keep the services alive past the
    // container's reset, which comes while the engine still stands.
    service.reset();
    auth.reset();
    Kestrel::Service::ServiceContainer::Reset();
    Platform::Engine::Reset();
}
BENCHMARK(BM_HundredQueuedCommandsThroughFivePlaces)->Unit(benchmark::kMillisecond);

// The keys are made once outside the loop, so an iteration covers only the record: filling,
// writing, parsing and reading.
void BM_UserPropertiesRoundTrip500Keys(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < 500; ++i) keys.push_back("Model." + std::to_string(i));
    for (auto _ : state) {
        Corvane::Playforge::Account::UserProperties properties;
        // The value is itself a small JSON text with the key's length: Model.0 gives {"value": 7}
        // and Model.499 gives {"value": 9}.
        for (const std::string& key : keys) properties.SetString(key, "{\"value\": " + std::to_string(key.size()) + "}");
        const std::string json = Platform::Json::Serialize(properties);
        const auto read = Platform::Json::Deserialize<Corvane::Playforge::Account::UserProperties>(json);
        std::size_t total = 0;
        // Summing the lengths uses every value read. Each value has 12 characters, so a complete
        // round trip totals 6,000.
        for (const std::string& key : keys) total += read.GetString(key).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_UserPropertiesRoundTrip500Keys);

}  // namespace
