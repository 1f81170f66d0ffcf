/*
 * These tests drive the provider of install id, device id, e-mail and tokens against preferences
 * kept in a test folder and ids planted in the phone bridge. A test first sets the platform ids
 * and any stored values, then calls Launch to register and initialize the services, and then
 * compares what the provider returns with what the preferences hold. Stored strings are JSON text,
 * so an id appears there with its quotes, as "\"i0\"". Two kinds of reset are kept apart: the
 * provider's own and the account's, which clears more.
 */
#include "framework/services/account/AuthInfoProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/config/Config.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Resources.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Services {
namespace {

using ::testing::ElementsAre;

class AuthInfoProviderTest : public Corvane::Testing::ServicesTest {
protected:
    // The base fixture is set up first and the preferences are opened before a provider exists,
    // because providers read stored ids from them. The registered configuration supplies the
    // application id "app1", which becomes the front of the install id's key,
    // "app1_install_token".
    void SetUp() override {
        ServicesTest::SetUp();
        Platform::Preferences::Open(folder.path());
        Platform::DeviceDescription device;
        // This is the last choice for an install id, used when neither the Android id nor the
        // advertising id will do.
        device.uniqueIdentifier = "engine-id";
        Platform::DeviceInfo::Set(device);
        auto& application = Platform::DataAsset::Create<ApplicationConfig>();
        application.ApplicationId = "app1";
        auto& config = Platform::DataAsset::Create<Config>();
        config.applicationConfig = &application;
        Platform::Resources::Register(std::string(Config::Filename), config);
    }
    // The provider, then the account, as the app registers them.
    std::shared_ptr<AuthInfoProvider> Launch() {
        // Both services are in the layer before it is initialized. The fixture keeps its own
        // pointer to the account, so a test can reset it even after the layer has been disposed.
        auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
        auto provider = std::make_shared<AuthInfoProvider>();
        layer.Add<AuthInfoProvider>(provider);
        account = std::make_shared<Corvane::Testing::TestAccount>();
        layer.Add<Playforge::Account::AccountBase>(account);
        layer.Initialize();
        return provider;
    }
    std::shared_ptr<Corvane::Testing::TestAccount> account;
};

// The order of choice is the Android id, then the advertising id, then the engine's identifier.
// With "a1" and "ad1" both present the result is "a1"; with no usable Android id and no
// advertising id it is "engine-id".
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
        // MakeInstallId is static and follows the bridge on each call, so the loop needs no
        // provider and no stored value influences it.
        EXPECT_EQ(AuthInfoProvider::MakeInstallId(), c.installId);
    }
    // A stored one, under the application id's key, is kept.
    Platform::Preferences::SetString("app1_install_token", "\"i0\"");
    // The bridge still holds the ids of the last case, which would produce "engine-id", so "i0"
    // can only have come from the preferences.
    EXPECT_EQ(Launch()->InstallId(), "i0");
}

TEST_F(AuthInfoProviderTest, AnEmptyStoredDeviceIdIsReplacedOnReadAndAnotherOneSurvivesResets) {
    Platform::PhoneBridge::SetAdvertisingId(std::optional<std::string>("ad-7"));
    Platform::Preferences::SetString("Account.DeviceId", "\"00000000-0000-0000-0000-000000000000\"");
    auto provider = Launch();
    // The read itself repairs the value: the advertising id is returned and also written back, as
    // the next check of the stored text shows.
    EXPECT_EQ(provider->DeviceId(), "ad-7");
    EXPECT_EQ(Platform::Preferences::GetString("Account.DeviceId"), "\"ad-7\"");

    Platform::Preferences::SetString("Account.DeviceId", "\"d1\"");
    // A second provider has read nothing yet, so it picks up the "d1" just written behind the
    // first one's back.
    auto reread = std::make_shared<AuthInfoProvider>();
    EXPECT_EQ(reread->DeviceId(), "d1");
    reread->ResetAccountAuthInfo();
    account->Reset();
    EXPECT_EQ(reread->DeviceId(), "d1");
    // The first provider answers from memory: it keeps the "ad-7" it read earlier although the
    // preference now says "d1".
    EXPECT_EQ(provider->DeviceId(), "ad-7");
}

TEST_F(AuthInfoProviderTest, TheEmailRaisesItsChangeOncePerNewValueAndTheResetClearsTheAccountPart) {
    auto provider = Launch();
    std::vector<std::optional<std::string>> changes;
    provider->AccountEmailChanged.Add([&](const std::optional<std::string>& email) { changes.push_back(email); });
    provider->SetAccountEmail("kid@family.test");
    provider->SetAccountEmail("kid@family.test");
    EXPECT_TRUE(provider->LoggedIn());
    // An empty e-mail is a new value and raises the change, yet it counts as logged out.
    provider->SetAccountEmail(std::string());
    EXPECT_FALSE(provider->LoggedIn());
    provider->SetAccountEmail("kid@family.test");

    provider->SetRefreshToken("r1");
    provider->AccessTokens = AccessTokensCollection{"a", "i", 5};
    provider->JwtAccessToken = "jwt";
    provider->SetEmailChallengeSessionData("s1", "u1");
    provider->ResetAccountAuthInfo();
    // Four set calls follow the first one's pattern of raising only on a difference: the repeated
    // address adds nothing, so they leave three entries. The reset adds the fourth, nullopt, which
    // is distinct from the empty text.
    EXPECT_THAT(changes, ElementsAre("kid@family.test", "", "kid@family.test", std::nullopt));
    EXPECT_FALSE(provider->RefreshToken().has_value());
    EXPECT_FALSE(Platform::Preferences::HasKey("Account.RefreshToken"));
    EXPECT_FALSE(provider->AccessTokens.has_value());
    EXPECT_FALSE(provider->EmailChallengeSession.has_value());
    EXPECT_EQ(provider->LastEmailChallengeRequestTime, 0.0f);
    // The provider's own reset leaves this token alone; the account's reset is what clears it.
    EXPECT_EQ(provider->JwtAccessToken, "jwt");
}

TEST_F(AuthInfoProviderTest, TheAccountsResetAlsoForgetsTheJwtTokenAndWritesAFreshInstallId) {
    Platform::PhoneBridge::SetAndroidId(std::string("a1"));
    auto provider = Launch();
    provider->SetAccountEmail("kid@family.test");
    provider->SetRefreshToken("r1");
    provider->JwtAccessToken = "jwt";
    // The id changes between launch and first read, so getting "a2" shows that launching did not
    // already fix the install id at "a1".
    Platform::PhoneBridge::SetAndroidId(std::string("a2"));
    EXPECT_EQ(provider->InstallId(), "a2");  // first read: made, not stored
    Platform::PhoneBridge::SetAndroidId(std::string("a3"));

    account->Reset();
    EXPECT_EQ(provider->JwtAccessToken, "");
    EXPECT_FALSE(provider->LoggedIn());
    EXPECT_FALSE(provider->RefreshToken().has_value());
    // The bridge said "a3" when the account was reset, so the id was made anew and not kept from
    // the earlier read. The stored text must agree with it.
    EXPECT_EQ(provider->InstallId(), "a3");
    EXPECT_EQ(Platform::Preferences::GetString("app1_install_token"), "\"a3\"");

    // Disposed with its layer, the provider no longer listens.
    Kestrel::Service::ServiceContainer::PermanentServices().Dispose();
    provider->JwtAccessToken = "kept";
    // The provider and the account both outlive the layer here, so an unchanged token means the
    // link between them was cut, not that one of them was gone.
    account->Reset();
    EXPECT_EQ(provider->JwtAccessToken, "kept");
}

}  // namespace
}  // namespace Corvane::Services
