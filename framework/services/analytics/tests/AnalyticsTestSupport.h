#pragma once
// The analytics tests' launch of the app's "Permanent" layer: storage, the engine-event proxy,
// the reachability checker, the account and the analytics hub (two recording loggers sharing one
// journal, the standard tracker and a probe tracker), initialized and started by a frame.
// Relaunch starts over on the same stored preferences, as a second launch of the app.

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {

// Notes its initialization in the journal.
class ProbeTracker : public Platform::DataAssetT<ProbeTracker, Analytics::AnalyticTracker> {
    PLATFORM_CLASS(ProbeTracker, "Corvane.Testing")

public:
    ProbeTracker() = default;
    ProbeTracker(const ProbeTracker&) = default;

    std::shared_ptr<std::vector<std::string>> journal;
    void Initialize(Analytics::AnalyticService& service) override {
        journal->push_back("tracker Probe");
        AnalyticTracker::Initialize(service);
    }
};

class AnalyticsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Platform::Preferences::Open(folder.path());
    }

    void Launch() {
        using Kestrel::Service::ServiceContainer;
        journal = std::make_shared<std::vector<std::string>>();
        first = &Platform::DataAsset::Create<RecordingLogger>();
        first->SetName("L1");
        first->journal = journal;
        second = &Platform::DataAsset::Create<RecordingLogger>();
        second->SetName("L2");
        second->journal = journal;
        auto& probe = Platform::DataAsset::Create<ProbeTracker>();
        probe.journal = journal;
        standard = &Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>();

        auto& layer = ServiceContainer::PermanentServices();
        layer.Add<Services::EngineEventProxy>(std::make_shared<Services::EngineEventProxy>());
        layer.Add<Services::InternetReachabilityCheckerService>(std::make_shared<Services::InternetReachabilityCheckerService>());
        account = std::make_shared<TestAccount>();
        layer.Add<Playforge::Account::AccountBase>(account);
        hub = &Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
        hub->SetLoggers({first, second});
        hub->SetTrackers({standard, &probe});
        hub->UserInfo = account;
        hub->Started.Add([this] { journal->push_back("started"); });
        layer.Add<Analytics::AnalyticService>(hub->AsService());
        AddServices(layer);
        ServiceContainer::InitializeLayer(ServiceContainer::PermanentLayerId);
        Platform::Engine::RunFrame(0.02f);
    }

    void Relaunch() {
        using Kestrel::Service::ServiceContainer;
        log.reset();
        ServiceContainer::Reset();
        Platform::Engine::Reset();
        log = std::make_unique<Platform::RecordingLogSink>();
        Platform::Preferences::Open(folder.path());
        ServiceContainer::PermanentServices().Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
        Launch();
    }

    // More services of the "Permanent" layer, added last at each launch.
    virtual void AddServices(Kestrel::Service::ServiceContainerLayer&) {}

    std::shared_ptr<std::vector<std::string>> journal;
    RecordingLogger* first = nullptr;
    RecordingLogger* second = nullptr;
    Analytics::StandardAnalyticTracker* standard = nullptr;
    std::shared_ptr<TestAccount> account;
    Analytics::AnalyticService* hub = nullptr;
};

}  // namespace Corvane::Testing
