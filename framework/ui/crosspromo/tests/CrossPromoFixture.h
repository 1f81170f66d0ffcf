/*
 * Gives tests a working permanent service layer whose inputs they can set directly and whose
 * analytics output they can read back. The account returns whatever its fields hold at the time of
 * the call, so a change made in the middle of a test is seen by the next read. Set-up creates the
 * account, hub and services, adds them to the layer and then initialises it. Tests set data
 * through the account and the session counter, and read results through the recorder and the gate.
 */
#pragma once
// The cross-promotion tests' "Permanent" layer: an account whose promoted apps, targeting,
// window and bar settings, A/B options and update data are plain fields, the analytics hub with
// the standard tracker and a recording logger, and the cross-promotion service.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "framework/ui/tests/HeldParentalGate.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {

// The pointers start out null, which stands for settings that are absent. They point to non-const
// objects although the getters return const ones, so a test can edit the settings in place while
// the services can only read them.
class PromoAccount : public TestAccount {
    PLATFORM_CLASS(PromoAccount, "Corvane.Testing", PLATFORM_BASE(TestAccount))

public:
    using Settings = Playforge::Account::CrossPromoSettings;
    std::shared_ptr<std::vector<Settings>> targeting;
    std::shared_ptr<Playforge::Account::CrossPromoAppsWindowSettings> window;
    std::shared_ptr<Playforge::Account::CrossPromoBottomBarSettings> bottomBar;
    std::shared_ptr<Playforge::Account::VersionSettings> storeVersion;
    std::shared_ptr<Playforge::Account::NewVersionAvailableWindowSettings> newVersion;
    std::string updateUrl;

    // Hands out the shared object itself, not a copy, so a caller that keeps the pointer also sees
    // later edits to it.
    std::shared_ptr<const std::vector<Settings>> CrossPromoSettings() const override { return targeting; }
    std::shared_ptr<const Playforge::Account::CrossPromoAppsWindowSettings> CrossPromoAppsWindowSettings() const override { return window; }
    std::shared_ptr<const Playforge::Account::CrossPromoBottomBarSettings> CrossPromoBottomBarSettings() const override {
        return bottomBar;
    }
    std::shared_ptr<const Playforge::Account::VersionSettings> LastVersionAvailableInAppStore() const override { return storeVersion; }
    std::shared_ptr<const Playforge::Account::NewVersionAvailableWindowSettings> NewVersionAvailableWindowSettings() const override {
        return newVersion;
    }
    std::string UpdateUrl() const override { return updateUrl; }

    // Stores records of these ids, each with bundle id "com.<id>" and store address "store/<id>".
    void StoreApps(const std::vector<std::string>& ids) {
        // Builds a complete new list, so a second call replaces the earlier apps instead of adding
        // to them.
        auto apps = std::make_shared<std::vector<Playforge::Account::CrossPromoApp>>();
        for (const auto& id : ids) {
            Playforge::Account::CrossPromoApp app;
            app.AppId = id;
            app.BundleId = "com." + id;
            app.AppURLInPlayMarket = "store/" + id;
            app.Name = "name_" + id;
            app.TopBarTid = "top_" + id;
            apps->push_back(app);
        }
        // Goes through the account's stored value rather than a plain field, so the apps are set
        // and saved together.
        CrossPromoApps()->AssignAndSave(apps);
    }
};

// Registers the real promotion service, while the gate and the logger are test versions that hold
// or record what they get.
class CrossPromoTest : public ServicesTest {
protected:
    // The order matters: the base and module registration come first, then storage, then the
    // services, and initialisation last.
    void SetUp() override {
        ServicesTest::SetUp();
        RegisterFrameworkModules();
        // Opened before the account and services are built, so whatever they load or save through
        // preferences uses this test's own folder.
        Platform::Preferences::Open(folder.path());
        using Kestrel::Service::ServiceContainer;
        recorder = &Platform::DataAsset::Create<RecordingLogger>();
        auto& standard = Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>();
        auto& layer = ServiceContainer::PermanentServices();
        account = std::make_shared<PromoAccount>();
        // Registered under the base type, because that is the type production code asks for.
        layer.Add<Playforge::Account::AccountBase>(account);
        hub = &Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
        hub->SetLoggers({recorder});
        hub->SetTrackers({&standard});
        // The hub and the layer share one account object, so both see the same data.
        hub->UserInfo = account;
        layer.Add<Analytics::AnalyticService>(hub->AsService());
        layer.Add<Services::EngineEventProxy>(std::make_shared<Services::EngineEventProxy>());
        layer.Add<Services::InternetReachabilityCheckerService>(std::make_shared<Services::InternetReachabilityCheckerService>());
        service = std::make_shared<UI::CrossPromoAppsService>();
        layer.Add<UI::CrossPromoAppsService>(service);
        gate = std::make_shared<HeldGate>();
        // The gate takes the place of the parental gate service, so a protected action waits until
        // the test calls Solve.
        layer.Add<Services::CallParentsService>(gate);
        // All services are in the layer by now, so one that looks up another while initialising
        // can find it.
        ServiceContainer::InitializeLayer(ServiceContainer::PermanentLayerId);
        // Lets the hub, a scene component, live through its first frame before the test body
        // starts.
        Platform::Engine::RunFrame(0.02f);
    }

    // Sets the counter on the hub, which lets a test jump to a session without restarting the app.
    void SetSession(int session) { hub->SessionCounter()->AssignAndSave(session); }

    // The recorded events whose line begins with this text.
    std::vector<std::string> Events(const std::string& name) const {
        // The match is anchored at the start of the line but open at the end, so a name also finds
        // longer event names that begin with it.
        std::vector<std::string> found;
        for (const auto& call : recorder->calls)
            if (call.rfind("event " + name, 0) == 0) found.push_back(call);
        return found;
    }

    RecordingLogger* recorder = nullptr;
    Analytics::AnalyticService* hub = nullptr;
    std::shared_ptr<PromoAccount> account;
    std::shared_ptr<UI::CrossPromoAppsService> service;
    std::shared_ptr<HeldGate> gate;
};

}  // namespace Corvane::Testing
