/*
 * These tests check the account's server settings as plain records: comparing versions, turning
 * milliseconds into dates, choosing promo code settings by country, and reading JSON. The first
 * groups build their records in code and need no services. The JSON tests run on the services
 * fixture, because one of them also counts log lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "framework/services/account/ServerSettings.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Json.h"

namespace Corvane::Testing {
namespace {

using namespace Playforge::Account;

TEST(VersionSettingsTest, ComparesWithVersionTexts) {
    const VersionSettings version{1, 2, 3};
    struct Case {
        const char* text;
        int sign;
    };
    for (const Case& c : {Case{"1.2.4", -1}, Case{"1.2.3", 0}, Case{"1.2", 1}, Case{"1.2.3.0", -1}, Case{"0.9.9.9", 1}, Case{"2.0", -1},
                          Case{"1.10.0", -1}}) {
        const int result = version.CompareToVersion(c.text);
        // Only the sign of the result is relied on: 7 becomes 1, -7 becomes -1 and 0 stays 0.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.text;
    }
}

TEST(VersionSettingsTest, MalformedTextsRaiseFormatErrorsNamingThem) {
    const VersionSettings version{1, 2, 3};
    // A text needs two to four parts, each made of digits alone. Signs, spaces, empty parts and a
    // trailing dot are refused, and so is 99999999999, which is more than a 32-bit integer can
    // hold.
    for (const char* text : {"1.x", "1", "", "1..2", "1.2.3.4.5", "-1.2", "1.2.", " 1.2", "99999999999.1"}) {
        try {
            version.CompareToVersion(text);
            // This records a failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const Platform::FormatException& error) {
            // The quotes are part of the search, so the message has to show the exact text,
            // including any leading space.
            EXPECT_NE(std::string(error.what()).find("'" + std::string(text) + "'"), std::string::npos) << error.what();
        }
    }
}

LocalizationUpdateDetails At(std::int64_t millis) {
    LocalizationUpdateDetails details;
    details.DateLong = millis;
    return details;
}

TEST(LocalizationUpdateDetailsTest, DateIsTheEpochPlusMillisecondsAndRefusesOutOfRange) {
    EXPECT_EQ(At(0).Date(), Kestrel::TimeUtil::UnixEpoch);
    // 86,400,000 is 24 * 60 * 60 * 1000, one day in milliseconds.
    EXPECT_EQ(At(86'400'000).Date() - Kestrel::TimeUtil::UnixEpoch, std::chrono::hours(24));
    // Both limits lie about 292 million years from the epoch. They must raise an error that names
    // the field instead of wrapping round to a plausible date.
    for (const std::int64_t millis : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        try {
            static_cast<void>(At(millis).Date());
            ADD_FAILURE() << millis;
        } catch (const Platform::ArgumentOutOfRangeException& error) {
            EXPECT_NE(std::string(error.what()).find("DateLong"), std::string::npos) << error.what();
        }
    }
}

TEST(PromoCodeItemSettingsTest, CountrySettingsFallBackToDefaultOnly) {
    PromoCodeItemSettings card;
    card.CountrySettings = {{{"RU"}, "ru-code", "https://ru.example"}, {{"Default"}, "any-code", "https://any.example"}};
    // The null checks are assertions that end the test, because the next line dereferences the
    // pointer.
    ASSERT_NE(card.GetCountrySettings("RU"), nullptr);
    EXPECT_EQ(card.GetCountrySettings("RU")->Promocode, "ru-code");
    ASSERT_NE(card.GetCountrySettings("GB"), nullptr);
    EXPECT_EQ(card.GetCountrySettings("GB")->Promocode, "any-code");
    // This removes the "Default" entry. The "RU" entry remains but must not be handed to "GB", so
    // the lookup gives null.
    card.CountrySettings.pop_back();
    EXPECT_EQ(card.GetCountrySettings("GB"), nullptr);
}

class RecordsJsonTest : public ServicesTest {};

TEST_F(RecordsJsonTest, MissingOrWrongKindMembersKeepDefaultsWithAWarning) {
    const auto window = Platform::Json::Deserialize<NewVersionAvailableWindowSettings>(R"({"sessionsBetweenShow": 4})");
    EXPECT_FALSE(window.Enabled);
    EXPECT_EQ(window.SessionsBetweenShow, 4);

    const auto survey = Platform::Json::Deserialize<SurveySettings>(
        R"({"intervalDaysIfRejected": "seven", "link": "https://example.org/s", "askWhenParentSectionOpened": true})");
    // Text where a number belongs leaves the default 0, and the members after it are still read.
    EXPECT_EQ(survey.IntervalDaysIfRejected, 0);
    EXPECT_EQ(survey.Link, "https://example.org/s");
    EXPECT_TRUE(survey.AskWhenParentSectionOpened);
    // At least one log line must name the refused member; further lines are allowed.
    EXPECT_GE(Lines("intervalDaysIfRejected"), 1);
}

TEST_F(RecordsJsonTest, WireNamesAndProgramOnlyFields) {
    const auto app = Platform::Json::Deserialize<CrossPromoApp>(R"({"appID": "a1", "bundleId": "com.example.a", "iosurlScheme": "ex://", "IconPath": "/tmp/x", "appURLInPlayMarket": "https://play.example/a"})");
    EXPECT_EQ(app.AppId, "a1");
    // Wire names need not match field names: "iosurlScheme" fills IOSUrlScheme, and "appID" fills
    // AppId.
    EXPECT_EQ(app.IOSUrlScheme, "ex://");
    EXPECT_EQ(app.IconPath, "") << "local files are never read from the wire";
    const std::string written = Platform::Json::Serialize(app);
    EXPECT_EQ(written.find("IconPath"), std::string::npos);
    EXPECT_EQ(app.GetUrl(), "https://play.example/a");

    const auto rateUs = Platform::Json::Deserialize<RateUsSettings>(R"({"userStatus": "paid", "askAfterEmailSharing": true})");
    EXPECT_EQ(rateUs.UserStatus, "paid");
    EXPECT_TRUE(rateUs.AskAfterEmailSharing);

    const auto view = Platform::Json::Deserialize<AccountViewSettings>(R"({"tabsShowSettings": {"Promo": {"enabled": true, "enabledAbTest": "PromoTab"}}, "promoCodes": [{"id": "c1", "countrySettings": [{"countries": ["Default"], "promocode": "X"}]}]})");
    ASSERT_TRUE(view.TabsShowSettings.ContainsKey("Promo"));
    EXPECT_EQ(view.TabsShowSettings["Promo"].EnabledAbTest, "PromoTab");
    ASSERT_EQ(view.PromoCodes.size(), 1u);
    // "FR" is not listed, so the entry for "Default" answers, as it does for records built in
    // code.
    EXPECT_EQ(view.PromoCodes[0].GetCountrySettings("FR")->Promocode, "X");
}

}  // namespace
}  // namespace Corvane::Testing
