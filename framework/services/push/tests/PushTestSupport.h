#pragma once
// A launch of the "Permanent" layer on the UI root of the window tests (push, notification and
// e-mail tests): storage on the preference store, the engine-event proxy, an account with notification
// settings, the analytics hub (standard tracker, one recording logger), the notification and
// push services, and a fake mobile backend kit. Launch(session) runs as the session-th launch.

#include <memory>

#include "foundation/engine/storage/StorageService.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/push/FirebaseService.h"
#include "framework/services/push/NotificationService.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "platform/kits/FakeMobileBackendKit.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {

using Kestrel::Service::ServiceContainer;

class PushAccount : public TestAccount {
public:
    std::shared_ptr<const Playforge::Account::NotificationSettings> notificationSettings =
        std::make_shared<Playforge::Account::NotificationSettings>();
    std::shared_ptr<const Playforge::Account::EmailSharingSettings> emailSharingSettings;
    std::string email;

    std::shared_ptr<const Playforge::Account::NotificationSettings> NotificationSettings() const override {
        return notificationSettings;
    }
    std::shared_ptr<const Playforge::Account::EmailSharingSettings> EmailSharingSettings() const override {
        return emailSharingSettings;
    }
    bool EmailShader() const override { return !email.empty(); }
    void SetEmail(const std::string& address) override { email = address; }
    std::string PrivacyPolicyUrl() const override { return "https://privacy.test/"; }
};

class PushTest : public UI::Testing::UiRootTest {
protected:
    void SetUp() override {
        UiRootTest::SetUp();
        Platform::Preferences::Open(folder.path());
        ConfirmTemplate("Blueprints/UI/Views/ConfirmView");
        ui->RegisterDefaultInformerSource<UI::ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView");
        kit = Platform::FakeMobileBackendKit::Install();
    }

    // The layer made and initialized; frames run until the kit's answer was handled.
    void Launch(int session = 1, int frames = 3) {
        auto& layer = ServiceContainer::PermanentServices();
        layer.Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
        layer.Add<Services::EngineEventProxy>(std::make_shared<Services::EngineEventProxy>());
        layer.Add<Services::InternetReachabilityCheckerService>(std::make_shared<Services::InternetReachabilityCheckerService>());
        account = std::make_shared<PushAccount>();
        layer.Add<Playforge::Account::AccountBase>(account);
        hub = &Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
        logger = &Platform::DataAsset::Create<RecordingLogger>();
        hub->SetLoggers({logger});
        hub->SetTrackers({&Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>()});
        hub->UserInfo = account;
        layer.Add<Analytics::AnalyticService>(hub->AsService());
        hub->SessionCounter()->SetValue(session - 1);
        notifications = std::make_shared<Services::NotificationService>();
        layer.Add<Services::NotificationService>(notifications);
        firebase = std::make_shared<Services::FirebaseService>();
        layer.Add<Services::FirebaseService>(firebase);
        AddServices(layer);
        InitializeLayer();
        Frames(frames);
    }
    // More services of a derived fixture, before the layer is initialized.
    virtual void AddServices(Kestrel::Service::ServiceContainerLayer&) {}

    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) Platform::Engine::RunFrame(dt);
    }

    // The confirm window shown now, or null.
    static UI::ConfirmWindowController* Window() {
        auto* informer = Platform::EngineObject::FindFirst<UI::ConfirmWindowInformer>();
        return informer == nullptr ? nullptr : informer->Controller().get();
    }

    int LogLines(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log.entries())
            if (entry.message.find(text) != std::string::npos) ++count;
        return count;
    }
    // The logger's calls holding text.
    int Sent(const std::string& text) const {
        int count = 0;
        for (const std::string& call : logger->calls)
            if (call.find(text) != std::string::npos) ++count;
        return count;
    }

    std::shared_ptr<Platform::FakeMobileBackendKit> kit;
    std::shared_ptr<PushAccount> account;
    Analytics::AnalyticService* hub = nullptr;
    RecordingLogger* logger = nullptr;
    std::shared_ptr<Services::NotificationService> notifications;
    std::shared_ptr<Services::FirebaseService> firebase;
};

}  // namespace Corvane::Testing
