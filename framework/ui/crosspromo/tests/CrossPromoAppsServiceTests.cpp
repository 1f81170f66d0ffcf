/*
 * Checks how the cross-promotion service picks apps: by region, by the text of an A/B option, and
 * by the session rule of the pop-up window. Each test fills the account's plain fields, calls the
 * service and compares the ids in order. Several also count log lines, which tells apart the
 * different reasons for an empty answer. Settings are changed in place between calls, so later
 * expectations depend on the earlier steps of the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/crosspromo/tests/CrossPromoFixture.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PhoneBridge.h"

namespace Corvane::Testing {
namespace {

using Playforge::Account::CrossPromoAppsWindowSettings;
using Playforge::Account::CrossPromoSettings;

// Reduces records to their ids so that a comparison covers both selection and order.
std::vector<std::string> Ids(const std::vector<Playforge::Account::CrossPromoApp>& apps) {
    std::vector<std::string> ids;
    for (const auto& app : apps) ids.push_back(app.AppId);
    return ids;
}

class CrossPromoApps : public CrossPromoTest {
protected:
    // Replaces the whole locale, leaving its other fields at their defaults.
    void SetRegion(const std::string& region) {
        Platform::LocaleInfo locale;
        locale.regionCode = region;
        Platform::DeviceLocale::Set(locale);
    }
};

// Region "de" matches the entry listing "DE" and "AT". Its id "missing" has no stored record and
// is dropped, so the logged count is 2, not 3. "US" matches nothing and takes the "default" entry
// in its own order, c before a.
TEST_F(CrossPromoApps, RegionMatchesIgnoringCaseElseTheDefaultEntry) {
    account->StoreApps({"a", "b", "c"});
    account->targeting = std::make_shared<std::vector<CrossPromoSettings>>(std::vector<CrossPromoSettings>{
        {{"FR"}, {"c"}}, {{"DE", "AT"}, {"a", "missing", "b"}}, {{"default"}, {"c", "a"}}});
    SetRegion("de");
    EXPECT_EQ(Ids(service->GetPromoApps(false, std::nullopt)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Lines("region: de | apps count: 2"), 1);
    SetRegion("US");
    EXPECT_EQ(Ids(service->GetPromoApps(false, std::nullopt)), (std::vector<std::string>{"c", "a"}));
    account->targeting->pop_back();
    // A new instance is asked, so nothing the first one may have kept can affect the answer once
    // the default entry is gone.
    UI::CrossPromoAppsService fresh;
    EXPECT_TRUE(fresh.GetPromoApps(false, std::nullopt).empty());
    account->targeting.reset();
    EXPECT_TRUE(fresh.GetPromoApps(false, std::nullopt).empty());
}

// The first argument decides whether installed apps are left out: with true, "com.a" on the device
// removes "a". With false, "a" stays although installed, and the id list narrows the result to it.
TEST_F(CrossPromoApps, InstalledAndUnavailableAppsAreLeftOut) {
    account->StoreApps({"a", "b"});
    account->targeting = std::make_shared<std::vector<CrossPromoSettings>>(std::vector<CrossPromoSettings>{{{"GB"}, {"a", "b"}}});
    Platform::PhoneBridge::SetInstalledPackages({"com.a"});
    EXPECT_EQ(Ids(service->GetPromoApps(true, std::nullopt)), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Ids(service->GetPromoApps(false, std::vector<std::string>{"a"})), (std::vector<std::string>{"a"}));
    EXPECT_EQ(UI::CrossPromoAppsService::GetConfigForApp("b").BundleId, "com.b");
    EXPECT_EQ(UI::CrossPromoAppsService::GetConfigForApp("zz").BundleId, "");
}

// Ids follow the underscore, either as a list in braces or as one bare id. Unknown ids such as
// "zz" are skipped, and an option without an id gives an empty list.
TEST_F(CrossPromoApps, AnOptionNamesAppsBetweenBraces) {
    account->StoreApps({"a", "b"});
    struct Case {
        const char* option;
        std::vector<std::string> ids;
    };
    for (const Case& c : std::vector<Case>{{"X_{a;zz;b}", {"a", "b"}}, {"X_b", {"b"}}, {"X", {}}, {"X_", {}}, {"", {}}})
        EXPECT_EQ(Ids(service->GetPromoAppsByAbTest(c.option)), c.ids) << c.option;
}

// The settings start at session 3 with a step of 5. Sessions 1 and 2 are too early, 3 shows and
// sets the next to 8, 4 to 7 are skipped, and 8 shows and sets 13.
TEST_F(CrossPromoApps, WindowFollowsItsSessionRule) {
    account->StoreApps({"a", "b"});
    account->window = std::make_shared<CrossPromoAppsWindowSettings>(CrossPromoAppsWindowSettings{true, 5, 3, 4.0f, {"a", "b"}});
    std::vector<int> shown;
    for (int session = 1; session <= 9; ++session) {
        SetSession(session);
        if (const auto apps = service->GetCrossPromoForWindow()) {
            EXPECT_EQ(Ids(*apps), (std::vector<std::string>{"a", "b"}));
            shown.push_back(session);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 8}));
    EXPECT_EQ(account->CrossPromoAppsWindowNextSession()->Value(), 13);
    EXPECT_EQ(Lines("GetCrossPromoForWindow: Skipped StartShowFromSession 3 SessionCounter 1"), 1);
    EXPECT_EQ(Lines("GetCrossPromoForWindow: Skipped CrossPromoAppsWindowNextSession 8 SessionCounter 4"), 1);
    // Two lines for two showings: the skipped sessions never get as far as looking up the apps.
    EXPECT_EQ(Lines("GetCrossPromoForWindow: appID a app == null False"), 2);
}

// Walks through the reasons for showing nothing: no settings, disabled, no ids, unknown ids, and
// an app already installed. None of them may use up the turn, so the next session stays 0.
TEST_F(CrossPromoApps, WindowWithoutAppsToShowLeavesTheNextSession) {
    account->StoreApps({"a", "b"});
    SetSession(4);
    EXPECT_FALSE(service->GetCrossPromoForWindow());
    account->window = std::make_shared<CrossPromoAppsWindowSettings>(CrossPromoAppsWindowSettings{false, 5, 1, 4.0f, {"a"}});
    EXPECT_FALSE(service->GetCrossPromoForWindow());
    EXPECT_EQ(Lines("GetCrossPromoForWindow: Skipped settings.Enable = False"), 1);
    account->window->Enable = true;
    account->window->AppIDs = {};
    EXPECT_FALSE(service->GetCrossPromoForWindow());
    EXPECT_EQ(Lines("GetCrossPromoForWindow: Skipped settings.AppIDs.Length = 0"), 1);
    account->window->AppIDs = {"x", "y"};
    EXPECT_FALSE(service->GetCrossPromoForWindow());
    // A shared keychain entry under the app's id is enough for "a" to count as installed.
    Platform::PhoneBridge::SetSharedKeychainValue("a", "1");
    account->window->AppIDs = {"a"};
    EXPECT_FALSE(service->GetCrossPromoForWindow());
    EXPECT_EQ(Lines("GetCrossPromoForWindow:  result.Count = 0"), 2);
    EXPECT_EQ(account->CrossPromoAppsWindowNextSession()->Value(), 0);
    EXPECT_FALSE(UI::CrossPromoAppsService::IsAppInstalledByAppId(""));
}

}  // namespace
}  // namespace Corvane::Testing
