#pragma once
// The onboarding tests' "Permanent" layer: the storage service and an account of the app's kind,
// the analytics hub with the standard tracker and a recording logger (started by the first
// frame, or left unstarted), and the onboarding service with the app's table of page ids.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/IUserUpdater.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {

// Keeps the completion of each forced user update.
class HeldUserUpdater : public Platform::Object, public virtual Playforge::Account::IUserUpdater {
public:
    std::vector<std::function<void()>> pending;
    void ForceUpdateUser(std::function<void()> done) override { pending.push_back(std::move(done)); }
    const std::string& Layer() const override { return layer; }
    void SetLayer(std::string value) override { layer = std::move(value); }
    void Initialize() override {}
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return std::nullopt; }
    std::string layer;
};

class OnBoardingTest : public ServicesTest {
protected:
    using Status = UI::OnBoardingStatus;
    using Type = UI::OnBoardingType;

    static UI::OnBoardingService::PageIds AppPageIds() {
        return {{0, "Undefined"}, {1, "Welcome"}, {2, "Age"},    {3, "Email"}, {4, "Skill"},
                {5, "Apps"},      {6, "Ending"},  {7, "Push"},   {8, "Level"}, {10, "Language"}};
    }

    void SetUp() override {
        ServicesTest::SetUp();
        RegisterFrameworkModules();
        Platform::Preferences::Open(folder.path());
        Platform::Preferences::DeleteAll();  // a table's case starts afresh in the same folder
        recorder = &Platform::DataAsset::Create<RecordingLogger>();
        standard = &Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>();
        auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
        account = std::make_shared<TestAccount>();
        layer.Add<Playforge::Account::AccountBase>(account);
        updater = std::make_shared<HeldUserUpdater>();
        layer.Add<Playforge::Account::IUserUpdater>(updater);
        hub = &Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
        hub->SetLoggers({recorder});
        hub->SetTrackers({standard});
        hub->UserInfo = account;
        layer.Add<Analytics::AnalyticService>(hub->AsService());
    }

    // Adds the service, initializes the layer and, when asked, lets analytics start.
    void Start(bool startAnalytics = true, UI::OnBoardingService::PageIds pageIds = AppPageIds()) {
        service = std::make_shared<UI::OnBoardingService>(std::move(pageIds));
        Kestrel::Service::ServiceContainer::PermanentServices().Add<UI::OnBoardingService>(service);
        Kestrel::Service::ServiceContainer::InitializeLayer(Kestrel::Service::ServiceContainer::PermanentLayerId);
        if (startAnalytics) Platform::Engine::RunFrame(0.02f);
    }

    void SetOption(const std::optional<std::string>& option) {
        account->SetAbTestSelectedOptionBySetName(UI::OnBoardingService::AbTestSetName, option);
    }

    // The server record carries the user property "OnBoardingType" with this text.
    void SetUserPropertyType(const std::string& text) {
        auto record = std::make_shared<TestUserData>();
        record->UserProperties.emplace();
        record->UserProperties->Set("OnBoardingType", text);
        account->UserServerData()->SetValue(record);
    }

    // The recorded calls that begin with this text.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& call : recorder->calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    RecordingLogger* recorder = nullptr;
    Analytics::StandardAnalyticTracker* standard = nullptr;
    Analytics::AnalyticService* hub = nullptr;
    std::shared_ptr<TestAccount> account;
    std::shared_ptr<HeldUserUpdater> updater;
    std::shared_ptr<UI::OnBoardingService> service;
};

}  // namespace Corvane::Testing
