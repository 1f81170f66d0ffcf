/*
 * Drives the account through its stored records: a test builds settings or a user record from JSON
 * text, stores it with SetValue and checks what the account's read methods then give. The fixture
 * supplies the account, the clock and the warning count. Launch comes before the reads through
 * account, while Account() also reaches the stored values before the launch. The rows of a case
 * table that store records run in order on one account, so what one row stores is still there for
 * the next.
 */
#include "app/shell/account/ParloramaAccount.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/account/tests/ShellAccountTestSupport.h"
#include "foundation/engine/device/VersionInfo.h"
#include "platform/storage/Json.h"

namespace Parlorama::Testing {
namespace {

using Brindlewick::Core::VersionSettings;
using Corvane::Playforge::Account::ABTestOptionId;
using Text = std::optional<std::string>;

// Going through the deserializer puts the JsonMembers keys and the field defaults under test too:
// "{}" gives a record that is present but holds only defaults, which is not the same as storing
// null.
std::shared_ptr<VersionSettings> Versions(const std::string& json) {
    return std::make_shared<VersionSettings>(Platform::Json::Deserialize<VersionSettings>(json));
}
std::shared_ptr<PlatformSettings> Platforms(const std::string& json) {
    return std::make_shared<PlatformSettings>(Platform::Json::Deserialize<PlatformSettings>(json));
}
std::shared_ptr<UserData> User(const std::string& json) { return std::make_shared<UserData>(Platform::Json::Deserialize<UserData>(json)); }

using ParloramaAccountTest = ShellAccountTest;

TEST_F(ParloramaAccountTest, ANameIsKeptWhenAFlagCarriesItElsePortugueseAndSpanishHaveTheirVariantsAndTheRestIsEnglish) {
    struct Case {
        const char* name;
        const char* withFlags;
        const char* withoutFlags;
    };
    // The lowercase row shows that names are compared with their case: "portuguese" gives English,
    // not a Portuguese variant. Spanish changes in both columns, so the flags used here carry no
    // plain Spanish.
    const std::vector<Case> cases = {
        {"Portuguese", "Portuguese", "PortugueseBrazilian"},
        {"English", "English", "English"},
        {"Spanish", "SpanishMexico", "SpanishMexico"},
        {"French", "English", "English"},
        {"portuguese", "English", "English"},
        {"", "English", "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParloramaAccount::GetCorrectedLanguage(c.name), c.withFlags) << c.name;
        // A null in place of the flags leaves only the fixed rules, so even Portuguese turns into
        // its variant.
        EXPECT_EQ(ParloramaAccount::GetCorrectedLanguage(c.name, nullptr), c.withoutFlags) << c.name;
    }
}

TEST_F(ParloramaAccountTest, WithoutRecordsEveryReadGivesNothingAndTheDefaults) {
    Launch();
    EXPECT_EQ(account->UserId(), 0);
    EXPECT_EQ(account->Country(), std::nullopt);
    EXPECT_EQ(account->Tags(), std::nullopt);
    EXPECT_EQ(account->ActualCampaignId(), "");
    EXPECT_EQ(account->InternalCampaignId(), "");
    EXPECT_FALSE(account->IsUpdateAvailable());
    EXPECT_EQ(account->NewsServerUrl(), "");
    EXPECT_EQ(account->UpdateUrl(), "");
    EXPECT_EQ(account->BundlesUpdateUrl(), "");
    EXPECT_EQ(account->PrivacyPolicyUrl(), "");
    EXPECT_EQ(account->MaxDayTillUpdateShown(), 0);
    // Twenty days is the answer when no date is known. A zero would say that the update is due
    // now.
    EXPECT_EQ(account->TimeToNextUpdate(), std::chrono::hours(24 * 20));
    EXPECT_EQ(account->NotificationSettings(), nullptr);
    EXPECT_EQ(account->CrossPromoSettings(), nullptr);
    EXPECT_EQ(account->CrossPromoAppsWindowSettings(), nullptr);
    EXPECT_EQ(account->EmailSharingSettings(), nullptr);
    EXPECT_EQ(account->LocalizationUpdateDetails(), nullptr);
    EXPECT_EQ(account->AccountViewSettings(), nullptr);
    EXPECT_EQ(account->GetTestSet("Onboarding"), std::nullopt);
    EXPECT_FALSE(account->EmailShader());
    EXPECT_EQ(account->GetUserPropertyIntValue("Level", 0), 0);

    // No stored recognition settings: the defaults, with time-outs that let a child speak.
    const RecognitionSettings recognition = account->CurrentRecognitionSettings();
    EXPECT_EQ(recognition.RecognitionPeriodSettings, std::nullopt);
    EXPECT_EQ(recognition.SpeechToTextUrls, std::nullopt);
    EXPECT_EQ(recognition.RecognitionResultUploadUrl, "");
    // The two defaults come about differently: the detecting time-out is 0 in an empty record and
    // is replaced by 8, while the recording one starts at 7000 ms and is simply converted to 7.
    EXPECT_FLOAT_EQ(recognition.VoiceDetectingTimeoutSeconds(), 8.0f);
    EXPECT_FLOAT_EQ(recognition.RecordingAfterDetectingTimeoutSeconds(), 7.0f);
}

TEST_F(ParloramaAccountTest, ReadsFollowTheStoredRecordsAndSharedPartsOutliveTheirReplacement) {
    Launch();
    account->PlatformSettings()->SetValue(Platforms(R"({"newVersionAvailableInAppStore": true,
        "updateSettings": {"appUriInPlayMarket": "play://app", "appUriInAmazonStore": "amazon://app"},
        "globalPlatformSettings": {"updatePlatformSettings": {"newsUrl": "https://news.test", "hideUpdateIfMoreDays": 3},
            "parentalAreaSettings": {"privacyPolicyUrl": "https://privacy.test"},
            "notificationSettings": {"sendNotificationAfterOfflineMin": [60, 120]},
            "crossPromoSettings": [{"countryCodes": ["GB"], "appIDs": ["a1"]}]}})"));
    account->VersionSettings()->SetValue(Versions(R"({"updateSettings": {"updateURL": "https://bundles.test/"},
        "recognitionSettings": {"voiceDetectingTimoutMs": 3000, "recognitionResultUploadUrl": "https://upload.test"},
        "localizationUpdateDetails": [{"id": "loc", "url": "https://loc.test", "date": 5}]})"));
    // The id is 2^53 + 1, the first whole number a double cannot hold. Read by way of a double it
    // would end in 992 instead of 993.
    account->UserServerData()->SetValue(User(R"({"userLongId": 9007199254740993, "country": "GB", "tags": ["t"],
        "analytics": {"extraMetaData": {"actualInternalCampaignId": "camp"}}})"));

    EXPECT_EQ(account->UserId(), 9007199254740993);
    EXPECT_EQ(account->Country(), "GB");
    EXPECT_EQ(account->Tags(), (std::vector<std::string>{"t"}));
    EXPECT_EQ(account->ActualCampaignId(), "camp");
    EXPECT_TRUE(account->IsUpdateAvailable());
    // Expecting the Play page means that the test counts on ShopUtil::IsAmazon() being false.
    EXPECT_EQ(account->UpdateUrl(), "play://app");
    EXPECT_EQ(account->NewsServerUrl(), "https://news.test");
    EXPECT_EQ(account->MaxDayTillUpdateShown(), 3);
    EXPECT_EQ(account->PrivacyPolicyUrl(), "https://privacy.test");
    EXPECT_EQ(account->BundlesUpdateUrl(), "https://bundles.test/");
    EXPECT_FLOAT_EQ(account->CurrentRecognitionSettings().VoiceDetectingTimeoutSeconds(), 3.0f);
    EXPECT_EQ(account->CurrentRecognitionSettings().RecognitionResultUploadUrl, "https://upload.test");

    // Both parts are fetched before their records are replaced by null below. The pointers must
    // keep the parts alive by themselves; a bare pointer into the record would dangle once
    // SetValue drops it.
    const auto notifications = account->NotificationSettings();
    const auto details = account->LocalizationUpdateDetails();
    ASSERT_NE(notifications, nullptr);
    ASSERT_NE(details, nullptr);
    account->PlatformSettings()->SetValue(nullptr);
    account->VersionSettings()->SetValue(nullptr);
    EXPECT_EQ(notifications->SendNotificationAfterOfflineMin, (std::vector<std::int32_t>{60, 120}));
    EXPECT_EQ(details->at(0).Url, "https://loc.test");
    // Only the pointer held from before still sees the old part; a new read follows the store.
    EXPECT_EQ(account->NotificationSettings(), nullptr);
}

TEST_F(ParloramaAccountTest, ANewBuildVersionRemovesBothSettingsRecordsAndStoresTheVersion) {
    // The version has to be registered before Launch, because the launch compares it with the
    // stored one. Number "1" and build 4 make "1.4".
    auto& version = Platform::DataAsset::Create<Kestrel::Engine::VersionInfo>();
    version.VersionNumber = "1";
    version.BuildNumber = 4;
    Platform::Resources::Register("VersionInfo", version);
    // Stored ahead of the launch, as if a former build had run: "1.3" differs from "1.4", so both
    // settings records must go.
    Account().ApplicationVersion()->SetValue("1.3");
    Account().VersionSettings()->SetValue(Versions("{}"));
    Account().PlatformSettings()->SetValue(Platforms("{}"));
    Launch();
    EXPECT_EQ(account->VersionSettings()->Value(), nullptr);
    EXPECT_EQ(account->PlatformSettings()->Value(), nullptr);
    // The keys are checked as well as the values, since a null in memory would not prove that the
    // saved copy is gone.
    EXPECT_FALSE(Platform::Preferences::HasKey("Account.VersionSettingsV5"));
    EXPECT_FALSE(Platform::Preferences::HasKey("Account.PlatformSettings"));
    EXPECT_EQ(account->ApplicationVersion()->Value(), "1.4");

    // The same build keeps what the settings command stores.
    account->VersionSettings()->SetValue(Versions("{}"));
    // The stored version is now "1.4" and equals the build's, so this second call must leave the
    // records alone.
    account->UpdateApplicationVersion();
    EXPECT_NE(account->VersionSettings()->Value(), nullptr);
}

TEST_F(ParloramaAccountTest, TheTimeToTheNextUpdateIsTwentyDaysWithoutADateNegativeOncePastAndADateOutOfRangeCountsAsNone) {
    Launch();
    // Read once and used for all rows. The expected spans are compared exactly, so the test clock
    // must stand still, and its time must have no part finer than the millisecond the JSON
    // carries.
    const auto now = clock.UtcNow();
    const auto milliseconds = [](std::chrono::system_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    };
    struct Case {
        std::string updateSettings;
        std::chrono::system_clock::duration expected;
        int warnings;
    };
    // A present record without a date, and one with a null date, both count as having none. The
    // last row holds the largest 64-bit number: the conversion throws, NextUpdateDate logs one
    // warning and gives no date, and the account falls back to 480 hours.
    const std::vector<Case> cases = {
        {"{}", std::chrono::hours(24 * 20), 0},
        {R"({"nextUpdateDate": null})", std::chrono::hours(24 * 20), 0},
        {R"({"nextUpdateDate": )" + std::to_string(milliseconds(now + std::chrono::hours(5))) + "}", std::chrono::hours(5), 0},
        {R"({"nextUpdateDate": )" + std::to_string(milliseconds(now - std::chrono::hours(1))) + "}", -std::chrono::hours(1), 0},
        {R"({"nextUpdateDate": 9223372036854775807})", std::chrono::hours(24 * 20), 1},
    };
    for (const Case& c : cases) {
        // The count runs on across the rows, so only the difference belongs to this row. Expecting
        // exactly 1 also means that storing the record and reading it once convert the date no
        // more than once.
        const int before = Warnings("nextUpdateDate");
        account->PlatformSettings()->SetValue(
            Platforms(R"({"globalPlatformSettings": {"updatePlatformSettings": )" + c.updateSettings + "}}"));
        EXPECT_EQ(account->TimeToNextUpdate(), c.expected) << c.updateSettings;
        EXPECT_EQ(Warnings("nextUpdateDate") - before, c.warnings) << c.updateSettings;
    }
}

TEST_F(ParloramaAccountTest, EachNewUserRecordSetsTheServersLanguageCorrectedAndOneWithoutALanguageLeavesItAlone) {
    Launch();
    int infoChanges = 0;
    // Added before SetGameLanguage, so the final count would also include an event raised by that
    // call.
    account->UserInfoChanged.Add([&](Corvane::Analytics::IUserInfo&) { ++infoChanges; });
    account->SetGameLanguage("English");
    struct Case {
        const char* record;
        const char* expected;
    };
    // The order of the rows matters: the second and third expect "Portuguese" only because the
    // first one set it. "Klingon" shows that an unknown name is not ignored but corrected to
    // English, while an empty or absent one changes nothing.
    const std::vector<Case> cases = {
        {R"({"language": "Portuguese"})", "Portuguese"},
        {R"({"language": ""})", "Portuguese"},
        {R"({"country": "GB"})", "Portuguese"},
        {R"({"language": "Klingon"})", "English"},
        {R"({"language": "Spanish"})", "SpanishMexico"},
    };
    for (const Case& c : cases) {
        account->UserServerData()->SetValue(User(c.record));
        EXPECT_EQ(account->GameLanguage()->Value(), c.expected) << c.record;
    }
    // One event for each record, also for the two that leave the language alone, and none for the
    // direct SetGameLanguage call.
    EXPECT_EQ(infoChanges, static_cast<int>(cases.size()));
}

TEST_F(ParloramaAccountTest, NewVersionSettingsRaiseNewsSettingsChangedOnceEachAndTheTesterTagCounts) {
    Launch();
    int raised = 0;
    account->NewsSettingsChanged().Add([&] { ++raised; });
    account->VersionSettings()->SetValue(Versions("{}"));
    EXPECT_EQ(raised, 1);
    account->VersionSettings()->SetValue(nullptr);
    EXPECT_EQ(raised, 2);
    // Null over null is no change, so the count stays at 2; the step from a record to null above
    // did count.
    account->VersionSettings()->SetValue(nullptr);
    EXPECT_EQ(raised, 2);

    EXPECT_FALSE(account->IsInternalTester);
    // The flag follows the user record as soon as it is stored; no new launch is needed.
    account->UserServerData()->SetValue(User(R"({"tags": ["internal_tester"]})"));
    EXPECT_TRUE(account->IsInternalTester);
}

TEST_F(ParloramaAccountTest, WithoutVersionSettingsTheOldOptionIsKeptAndASetMissingFromStoredOnesGivesNothing) {
    Launch();
    // Without version settings nothing can be said about the test, so the user keeps the option
    // already held, and a user without one gets none.
    EXPECT_EQ(account->GetTestOption("Recognition", "GB", "English", "A"), "A");
    EXPECT_EQ(account->GetTestOption("Recognition", "GB", "English", std::nullopt), std::nullopt);
    account->SetAbTestSelectedOptionBySetName("Recognition", "R_1");
    EXPECT_FALSE(account->CheckAbTestOption("Recognition"));
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Recognition"), "R_1");
    // The id is the part of the selected option before the underscore: "R_1" gives "R".
    EXPECT_EQ(account->GetAbTestId("Recognition"), "R");

    // "Default" is the wildcard in the country list, so this test also applies to GB.
    account->VersionSettings()->SetValue(
        Versions(R"({"testSettings": [{"testSetName": "Onboarding", "tests": [{"countryCodes": ["Default"], "testOptions": ["B"]}]}]})"));
    // The same call gave "A" above. Now that sets are stored, a set missing from them is a known
    // absence, and the old option no longer counts.
    EXPECT_EQ(account->GetTestOption("Recognition", "GB", "English", "A"), std::nullopt);
    // The old option is kept although the test lists only "B": options are drawn for new users,
    // and this test names no replacement for "A".
    EXPECT_EQ(account->GetTestOption("Onboarding", "GB", "English", "A"), "A");
    ASSERT_TRUE(account->GetTestSet("Onboarding").has_value());
    EXPECT_EQ(account->GetTestSet("Onboarding")->Tests.at(0).TestOptions, (std::vector<std::string>{"B"}));
}

TEST_F(ParloramaAccountTest, AnEmailIsAUserPropertyAndIntegerPropertiesReadTheirNumberOrTheDefault) {
    Launch();
    account->SetEmail("parent@example.test");
    EXPECT_TRUE(account->EmailShader());
    Text value;
    EXPECT_TRUE(account->TryGetUserProperty("Email", value));
    EXPECT_EQ(value, "parent@example.test");
    account->StoreUserProperty("Level", "12");
    // The whole text must be a number: the leading 1 of "1x" is not taken, and the caller's
    // default 5 comes back.
    account->StoreUserProperty("Bad", "1x");
    account->StoreUserProperty("Empty", "");
    EXPECT_EQ(account->GetUserPropertyIntValue("Level", 0), 12);
    EXPECT_EQ(account->GetUserPropertyIntValue("Bad", 5), 5);
    EXPECT_EQ(account->GetUserPropertyIntValue("Empty", 5), 5);
    // A property stored with an empty value reads as absent, which is also why its integer read
    // gives the default.
    EXPECT_FALSE(account->TryGetUserProperty("Empty", value));
    // Stored at once.
    EXPECT_NE(Platform::Preferences::GetString("Account.UserProperties").find("parent@example.test"), std::string::npos);
}

TEST_F(ParloramaAccountTest, AResetReturnsEveryStoredSettingToItsDefaultAndRaisesTheFrameworksReset) {
    Launch();
    int resets = 0;
    // The handler is added before Reset and must run exactly once, although the reset clears
    // several stored values.
    account->OnReset.Add([&] { ++resets; });
    // Each value checked below is first moved away from its default; otherwise the checks after
    // Reset would pass even if it did nothing.
    account->VersionSettings()->SetValue(Versions("{}"));
    account->PlatformSettings()->SetValue(Platforms("{}"));
    account->DebugEndConfigEnabled()->SetValue(true);
    account->UserServerData()->SetValue(User(R"({"userLongId": 3})"));
    account->StoreUserProperty("Email", "x@example.test");
    account->SetGameLanguage("Portuguese");
    account->Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(account->VersionSettings()->Value(), nullptr);
    EXPECT_EQ(account->PlatformSettings()->Value(), nullptr);
    EXPECT_FALSE(account->DebugEndConfigEnabled()->Value());
    EXPECT_EQ(account->UserServerData()->Value(), nullptr);
    EXPECT_EQ(account->UserProperties()->Value(), nullptr);
    // The language goes back to none, not to English, so a reset account can be told from one
    // whose language was set.
    EXPECT_EQ(account->GameLanguage()->Value(), std::nullopt);
    // The id is read from the user record, so it falls back to 0 from 3 once that record is gone.
    EXPECT_EQ(account->UserId(), 0);
}

}  // namespace
}  // namespace Parlorama::Testing
