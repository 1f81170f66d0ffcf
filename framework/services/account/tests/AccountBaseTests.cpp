/*
 * Checks the account's stored settings, tester flags and game language, and what is left to a
 * concrete account. Each fixture test gets a new TestAccount, registered in the permanent services
 * under its base type. Tests that need more surroundings build them first: a registered
 * configuration for the debug buttons, or a language list and an analytics chain for the language.
 * That order matters, because the account call that follows is expected to act on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/storage/StoredSettingUtil.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/config/Config.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Testing {
namespace {

using Kestrel::Engine::Localization::LanguageInfo;
using Kestrel::Engine::Localization::Localizator;
using Strings = std::vector<std::string>;

class AccountBaseTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        account = std::make_shared<TestAccount>();
        Kestrel::Service::ServiceContainer::PermanentServices().Add<Playforge::Account::AccountBase>(account);
    }

    std::shared_ptr<TestAccount> account;
};

// Nothing is written before the reads, so each expected value is the default of its setting. These
// defaults differ by kind: numbers start at 0 or -1, texts at none rather than "", and the two
// lists at a null pointer rather than an empty list, so a reader must test the pointer before
// using the list.
TEST_F(AccountBaseTest, AFreshInstallReadsTheDefaults) {
    EXPECT_TRUE(account->IsSoundEnabled()->Value());
    // Starts at -1 where the session settings below start at 0, so session 0 can be told from "not
    // shown yet".
    EXPECT_EQ(account->PushNotificationLastSessionShowNumber()->Value(), -1);
    for (const auto& setting : {account->CrossPromoAppsWindowNextSession(), account->NextSessionToShowNewVersionAvailableWindow(),
                                account->EmailSharingNextSession()})
        EXPECT_EQ(setting->Value(), 0) << setting->Key();
    EXPECT_FALSE(account->SurveyWasAccepted()->Value());
    // The earliest date stands in for "no time set", so any real time compares as later.
    EXPECT_EQ(account->NextTimeToShowSurvey()->Value(), Kestrel::TimeUtil::MinDate);
    for (const auto& setting : {account->GameLanguage(), account->ApplicationVersion(), account->DynamicLink(),
                                account->AppsFlyerId(), account->FirebaseMessagingToken()})
        EXPECT_EQ(setting->Value(), std::nullopt) << setting->Key();
    EXPECT_EQ(account->ABTestSelectedOptions()->Value(), nullptr);
    EXPECT_EQ(account->CrossPromoApps()->Value(), nullptr);
    EXPECT_EQ(account->UserID(), "0");
    EXPECT_EQ(account->Language(), std::nullopt) << "no current language counts as none";
    EXPECT_EQ(account->GetTestSet("Onboarding"), std::nullopt);
}

TEST_F(AccountBaseTest, StoredSettingsAreFoundByTheResetInTheirOrder) {
    account->SurveyWasAccepted()->SetValue(true);
    account->GameLanguage()->SetValue(std::string("English"));
    // Both settings were moved off their defaults above, one flag and one text, so a reset that
    // skipped either would show in the next two checks.
    Kestrel::Engine::Settings::StoredSettingUtil::ResetAllSettings(*account);
    EXPECT_FALSE(account->SurveyWasAccepted()->Value());
    EXPECT_EQ(account->GameLanguage()->Value(), std::nullopt);

    // Compared by position with the accessors listed below, so a new setting needs its key and its
    // accessor at the same place in both lists. One key departs from its accessor's name:
    // NotificationItems uses "Account.NotificationItemsV2".
    const Strings expected{"Account.GameLanguage", "Account.ApplicationVersion", "Account.DynamicLink", "Account.AppsFlyerId",
                           "Account.IsSoundEnabled", "Account.CrossPromoApps", "Account.CrossPromoAppsWindowNextSession",
                           "Account.FirebaseMessagingToken", "Account.PushNotificationLastSessionShowNumber",
                           "Account.NotificationItemsV2", "Account.NextTimeToShowSurvey", "Account.NextTimeToShowRateUs",
                           "Account.SurveyWasAccepted", "Account.NextSessionToShowNewVersionAvailableWindow",
                           "Account.ABTestSelectedOptions", "Account.EmailSharingNextSession"};
    const Strings keys{account->GameLanguage()->Key(), account->ApplicationVersion()->Key(), account->DynamicLink()->Key(),
                       account->AppsFlyerId()->Key(), account->IsSoundEnabled()->Key(), account->CrossPromoApps()->Key(),
                       account->CrossPromoAppsWindowNextSession()->Key(), account->FirebaseMessagingToken()->Key(),
                       account->PushNotificationLastSessionShowNumber()->Key(), account->NotificationItems()->Key(),
                       account->NextTimeToShowSurvey()->Key(), account->NextTimeToShowRateUs()->Key(),
                       account->SurveyWasAccepted()->Key(), account->NextSessionToShowNewVersionAvailableWindow()->Key(),
                       account->ABTestSelectedOptions()->Key(), account->EmailSharingNextSession()->Key()};
    EXPECT_EQ(keys, expected);

    int resets = 0;
    // Counts the calls, so that a second notification from one Reset would fail as surely as a
    // missing one.
    account->OnReset.Add([&resets] { ++resets; });
    account->Reset();
    EXPECT_EQ(resets, 1);
}

// The two flags are independent. "internal_tester" alone sets just the internal one, "auto_tester"
// just the autotester one, and "external_tester" beside "internal_tester" gives both. The text
// joins tags with a comma and no blank, and keeps an empty list ("") apart from no list (none).
TEST_F(AccountBaseTest, TagsDecideTesterStates) {
    struct Case {
        std::optional<Strings> tags;
        bool autotester;
        bool internal;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {std::nullopt, false, false, std::nullopt},
        {Strings{"internal_tester"}, false, true, "internal_tester"},
        {Strings{"external_tester", "internal_tester"}, true, true, "external_tester,internal_tester"},
        {Strings{"auto_tester"}, true, false, "auto_tester"},
        {Strings{}, false, false, ""},
    };
    for (const Case& c : cases) {
        account->tags = c.tags;
        // One account serves all cases, so the flag is cleared each time; otherwise the true left
        // by the third case could leak into the fourth, which expects false.
        account->IsInternalTester = false;
        account->UpdateInternalTesterState();
        const std::string label = c.text.value_or("<none>");
        EXPECT_EQ(account->IsAutotester(), c.autotester) << label;
        EXPECT_EQ(account->IsInternalTester, c.internal) << label;
        EXPECT_EQ(account->TagsText(), c.text) << label;
        EXPECT_EQ(account->UserHasTag(Playforge::Account::UserTags::internal_tester), c.internal) << label;
    }
}

// No tag is set here, so the flag can come from the environment alone. The configuration must be
// registered under Config::Filename before the update, which is when the flag is worked out.
TEST_F(AccountBaseTest, DebugButtonsOfTheEnvironmentMakeEveryoneAnInternalTester) {
    auto& env = Platform::DataAsset::Create<Services::EnvSpecificConfig>();
    env.enableDebugButtons = true;
    auto& config = Platform::DataAsset::Create<Services::Config>();
    config.envConfig = &env;
    Platform::Resources::Register(std::string(Services::Config::Filename), config);
    account->UpdateInternalTesterState();
    EXPECT_TRUE(account->IsInternalTester);
}

TEST_F(AccountBaseTest, TheGameLanguageSwitchesTheInterfaceAndIsReportedOnce) {
    Localizator::SetLanguageList(Localizator::LanguageList{std::make_shared<LanguageInfo>("English", false, "en"),
                                                           std::make_shared<LanguageInfo>("Russian", false, "ru")});
    // Starting from English makes the later switch to Russian a real change.
    Localizator::SetForcedLanguage(Localizator::FindLanguage("English"));

    auto& logger = Platform::DataAsset::Create<RecordingLogger>();
    auto& tracker = Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>();
    auto& hub = Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
    // The recording logger is the hub's sole logger, so its calls list is a full account of what
    // was reported.
    hub.SetLoggers({&logger});
    tracker.Initialize(hub);

    // Runs once the languages and the analytics chain are ready and before the first change, so
    // the list compared below also shows that starting up in English reported no language.
    account->Initialize();
    account->SetGameLanguage("Russian");
    // Stops the test on null, because the next line reads through the pointer.
    ASSERT_NE(Localizator::CurrentLanguage(), nullptr);
    EXPECT_EQ(Localizator::CurrentLanguage()->Name, "Russian");
    EXPECT_EQ(account->Language(), "Russian");
    EXPECT_EQ(logger.calls, Strings{"set Language=Russian"});
    // Setting the same language again must add no entry: the list stays at one.
    account->SetGameLanguage("Russian");
    EXPECT_EQ(logger.calls.size(), 1u) << "an unchanged language is no change";
}

// Bare passes GetTestOption straight to AccountBase, stepping over the version TestAccount has.
// CheckAbTestOption reaches it by virtual call, so the exception shows that the base offers no
// choice of its own and that a concrete account has to override the method before options can be
// checked.
TEST_F(AccountBaseTest, TheBaseLeavesTheChoiceToTheConcreteAccount) {
    struct Bare : TestAccount {
        Text GetTestOption(std::string_view a, const Text& b, const Text& c, const Text& d) override {
            return AccountBase::GetTestOption(a, b, c, d);
        }
    } bare;
    EXPECT_THROW(bare.CheckAbTestOption("S"), Platform::NotImplementedException);
}

}  // namespace
}  // namespace Corvane::Testing
