/*
 * Sets up the surroundings of each account and backend test in two stages. SetUp prepares the
 * engine state, the transport and the configuration assets but creates no service, so a test can
 * still change replies, the environment or stored values. Launch then creates the services, adds
 * them to the Permanent layer and initializes that layer. Account may be called between the two
 * and hands out the same object that Launch registers. The app's requests end in the backend
 * member, where a test reads what was sent.
 */
#pragma once
// The app account's and backend service's tests: a fresh engine and "Permanent" layer with the
// storage service (preferences in a temporary folder), a framework configuration whose endpoint
// is the in-process fake backend, an app configuration whose language flags are English and
// Portuguese, a manual clock, and the app's authentication info, account and backend service,
// initialized by Launch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/account/AccountModule.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/startup/AppConfig.h"
#include "foundation/components/localization/LocalizationConfig.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/config/Config.h"
#include "framework/services/testing/FakeBackend.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Parlorama::Testing {

class ShellAccountTest : public Corvane::Testing::ServicesTest {
protected:
    static constexpr const char* Endpoint = "https://backend.test/api/";
    // Given to the fake backend and to the application configuration alike; it is the first
    // segment of the app's request paths, as in /qzr-test/userservice/v3/user/.
    static constexpr const char* AppId = "qzr-test";
    static constexpr const char* PassPhrase = "abcdef0123456789";

    void SetUp() override {
        ServicesTest::SetUp();
        Platform::Preferences::Open(folder.path());
        RegisterAppShellAccountModule();
        // Held by pointer so that the manual clock is in force only from here, after the base
        // class has set up, until the end of TearDown.
        clockScope = std::make_unique<Platform::ScopedClock>(clock);
        Platform::Application::SetVersion("1.2.3");
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(backend));
        // The app side and the fake backend take the same pass phrase, so the two calls must
        // change together.
        Corvane::Services::FrameworkSecrets::Set({PassPhrase});
        backend.SetLoginPassPhrase(PassPhrase);

        flags = &Platform::DataAsset::Create<Brindlewick::Lib::Localization::LocalizationConfig>();
        flags->_flagsSprites.resize(2);
        flags->_flagsSprites[0].Language = "English";
        flags->_flagsSprites[1].Language = "Portuguese";
        env = &Platform::DataAsset::Create<Corvane::Services::EnvSpecificConfig>();
        env->remoteServiceEndPoints = {Endpoint};
        // Without additional end points, Endpoint is the only address this environment lists.
        env->additionalRemotePointSettings.remoteServiceEndPoints = {};
        auto& application = Platform::DataAsset::Create<Corvane::Services::ApplicationConfig>();
        application.ApplicationId = AppId;
        auto& config = Platform::DataAsset::Create<Corvane::Services::Config>();
        config.envConfig = env;
        config.applicationConfig = &application;
        Platform::Resources::Register(std::string(Corvane::Services::Config::Filename), config);
        auto& appConfig = Platform::DataAsset::Create<AppConfig>();
        appConfig._localizationSettings.Localization = flags;
        appConfig.Init();
    }
    // Drops the fixture's references to the service and the account before the base class tears
    // down. The clock goes last, so code that runs during the base teardown still sees the manual
    // time.
    void TearDown() override {
        remote.reset();
        account.reset();
        ServicesTest::TearDown();
        clockScope.reset();
    }

    // Made before Launch, so that a test can set stored values first.
    ParloramaAccount& Account() {
        // Made on first use and then kept, so values stored before Launch sit in the very object
        // that joins the layer.
        if (!account) account = std::make_shared<ParloramaAccount>();
        return *account;
    }
    // The authentication info, the account and the backend service, initialized.
    void Launch() {
        using Kestrel::Service::ServiceContainer;
        auto& layer = ServiceContainer::PermanentServices();
        auth = std::make_shared<Corvane::Services::AuthInfoProvider>();
        layer.Add<Corvane::Services::AuthInfoProvider>(auth);
        Account();
        layer.Add<ParloramaAccount>(account);
        remote = std::make_shared<ParloramaRemoteService>();
        layer.Add<ParloramaRemoteService>(remote);
        // Comes after every Add, because the backend service looks the account up in this layer
        // while it initializes and throws when there is none.
        ServiceContainer::InitializeLayer(ServiceContainer::PermanentLayerId);
    }

    // The warning lines that hold text.
    int Warnings(std::string_view text) const {
        int count = 0;
        for (const auto& entry : log->entries())
            if (entry.type == Platform::LogType::Warning && entry.message.find(text) != std::string::npos) ++count;
        return count;
    }

    // sys_days counts in UTC, so the tests start at noon UTC whatever the time zone of the
    // machine.
    Platform::ManualClock clock{std::chrono::sys_days(std::chrono::year(2024) / 3 / 1) + std::chrono::hours(12)};
    std::unique_ptr<Platform::ScopedClock> clockScope;
    Corvane::Services::Testing::FakeBackend backend{AppId};
    // Not owned by the fixture. SetUp fills both pointers, and a test may change what they point
    // to before Launch, as the offline test does with env.
    Brindlewick::Lib::Localization::LocalizationConfig* flags = nullptr;
    Corvane::Services::EnvSpecificConfig* env = nullptr;
    std::shared_ptr<Corvane::Services::AuthInfoProvider> auth;
    // Null until Account or Launch is called, and from Launch on shared with the Permanent layer.
    std::shared_ptr<ParloramaAccount> account;
    std::shared_ptr<ParloramaRemoteService> remote;
};

}  // namespace Parlorama::Testing
