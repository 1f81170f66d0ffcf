#include "framework/services/account/AuthInfoProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/backend/BackendEndpoints.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Services {
namespace {

using ::testing::ElementsAre;

class AuthInfoProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Kestrel::Service::ServiceContainer::Reset();
        Platform::DeviceDescription device;
        device.uniqueIdentifier = "engine-id";
        Platform::DeviceInfo::Set(device);
        Kestrel::Service::ServiceContainer::PermanentServices().Add<Kestrel::Storage::IStorageService>(
            std::make_shared<Kestrel::Storage::StorageService>());
    }
    void TearDown() override {
        Platform::Engine::Reset();
        Kestrel::Service::ServiceContainer::Reset();
    }
    std::shared_ptr<AuthInfoProvider> MakeProvider() {
        auto provider = std::make_shared<AuthInfoProvider>();
        Kestrel::Service::ServiceContainer::PermanentServices().Add<AuthInfoProvider>(provider);
        Kestrel::Service::ServiceContainer::PermanentServices().Initialize();
        return provider;
    }
};

TEST_F(AuthInfoProviderTest, TheInstallIdFallsThroughIdsThatCountAsEmpty) {
    struct Case {
        const char* androidId;
        std::optional<std::string> adid;
        const char* installId;
    };
    const Case cases[] = {
        {"a1", "ad1", "a1"},
        {"", "ad1", "ad1"},
        {"00000000-0000-0000-0000-000000000000", "ad1", "ad1"},
        {"", "00000000-0000-0000-0000-000000000000", "engine-id"},
        {"", std::nullopt, "engine-id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installId);
        Platform::PhoneBridge::SetAndroidId(std::string(c.androidId));
        Platform::PhoneBridge::SetAdvertisingId(c.adid);
        EXPECT_EQ(AuthInfoProvider::MakeInstallId(), c.installId);
    }
    // A stored one is kept.
    Platform::Preferences::SetString(BackendEndpoints::ApplicationId() + "_install_token", "\"i0\"");
    EXPECT_EQ(MakeProvider()->InstallId(), "i0");
}

TEST_F(AuthInfoProviderTest, AnEmptyStoredDeviceIdIsReplacedOnReadAndAnotherOneIsKept) {
    Platform::PhoneBridge::SetAdvertisingId(std::optional<std::string>("ad-7"));
    Platform::Preferences::SetString("Account.DeviceId", "\"00000000-0000-0000-0000-000000000000\"");
    auto provider = MakeProvider();
    EXPECT_EQ(provider->DeviceId(), "ad-7");
    EXPECT_EQ(Platform::Preferences::GetString("Account.DeviceId"), "\"ad-7\"");

    Platform::Preferences::SetString("Account.DeviceId", "\"d1\"");
    auto reread = std::make_shared<AuthInfoProvider>();
    EXPECT_EQ(reread->DeviceId(), "d1");
    reread->ResetAccountAuthInfo();
    EXPECT_EQ(reread->DeviceId(), "d1");
}

TEST_F(AuthInfoProviderTest, TheEmailRaisesItsChangeOncePerNewValueAndTheResetClearsTheAccountPart) {
    auto provider = MakeProvider();
    std::vector<std::optional<std::string>> changes;
    provider->AccountEmailChanged.Add([&](const std::optional<std::string>& email) { changes.push_back(email); });
    provider->SetAccountEmail("kid@family.test");
    provider->SetAccountEmail("kid@family.test");
    EXPECT_TRUE(provider->LoggedIn());
    provider->SetAccountEmail(std::string());
    EXPECT_FALSE(provider->LoggedIn());
    provider->SetAccountEmail("kid@family.test");

    provider->SetRefreshToken("r1");
    provider->AccessTokens = AccessTokensCollection{"a", "i", 5};
    provider->JwtAccessToken = "jwt";
    provider->SetEmailChallengeSessionData("s1", "u1");
    provider->ResetAccountAuthInfo();
    EXPECT_THAT(changes, ElementsAre("kid@family.test", "", "kid@family.test", std::nullopt));
    EXPECT_FALSE(provider->RefreshToken().has_value());
    EXPECT_FALSE(Platform::Preferences::HasKey("Account.RefreshToken"));
    EXPECT_FALSE(provider->AccessTokens.has_value());
    EXPECT_FALSE(provider->EmailChallengeSession.has_value());
    EXPECT_EQ(provider->LastEmailChallengeRequestTime, 0.0f);
    EXPECT_EQ(provider->JwtAccessToken, "jwt");
}

}  // namespace
}  // namespace Corvane::Services
