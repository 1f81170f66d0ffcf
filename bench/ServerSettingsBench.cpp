// Server settings: reading the settings JSON the backend sends, with 200 promoted apps, into
// the framework's records.

#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/services/account/AbTests.h"
#include "framework/services/account/ServerSettings.h"
#include "platform/storage/Json.h"

namespace {

using namespace Corvane::Playforge::Account;

// The part of the app's settings the framework reads.
struct SettingsSample {
    std::vector<CrossPromoApp> crossPromoApps;
    std::vector<CrossPromoSettings> crossPromoSettings;
    CrossPromoAppsWindowSettings crossPromoAppsWindowSettings;
    std::vector<ABTestSet> abTests;
    AccountViewSettings accountViewSettings;
    VersionSettings version;

    // Pairs each JSON key with the field it fills. The keys must stay equal to those SettingsJson
    // writes, or the benchmark stops measuring that section.
    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        // A tuple and not an array, because pointers to members of different types are themselves
        // of different types.
        return std::tuple{Member("crossPromoApps", &SettingsSample::crossPromoApps),
                          Member("crossPromoSettings", &SettingsSample::crossPromoSettings),
                          Member("crossPromoAppsWindowSettings", &SettingsSample::crossPromoAppsWindowSettings),
                          Member("abTests", &SettingsSample::abTests),
                          Member("accountViewSettings", &SettingsSample::accountViewSettings),
                          Member("version", &SettingsSample::version)};
    }
};

// Builds the input by joining strings. Only the list of apps grows with the argument; the other
// five sections have a fixed size, so with 200 apps the list makes up nearly all of the text.
std::string SettingsJson(int apps) {
    std::string text = R"({"crossPromoApps": [)";
    for (int i = 0; i < apps; ++i) {
        const std::string id = std::to_string(i);
        // The comma goes before every app but the first, since JSON allows none after the last
        // element. With no apps the list comes out as a valid empty array.
        if (i > 0) text += ',';
        // Raw strings let the JSON quotes stand unescaped. The parenthesis before each closing
        // quote ends the raw string and is not part of the text: for i = 7 the name comes out as
        // "App 7".
        text += R"({"appID": "app)" + id + R"(", "bundleId": "com.example.app)" + id + R"(", "appIcon": "https://cdn.example/icons/)" + id +
                R"(.png", "appURLInPlayMarket": "https://play.example/store/apps/details?id=com.example.app)" + id +
                R"(", "appURLInAmazonStore": "https://amazon.example/dp/)" + id + R"(", "coverImage": "https://cdn.example/covers/)" + id +
                R"(.png", "name": "App )" + id + R"(", "description": "A game about words and the sounds they make, number )" + id +
                R"(", "button": "Play", "appIconSquare": "https://cdn.example/square/)" + id +
                R"(.png", "topBarTid": "top_bar_)" + id + R"(", "topBarButtonTid": "top_bar_button_)" + id + R"("})";
    }
    // Closes the app list and brings the comma before the next section. Each section up to the
    // view settings ends in a comma, while the version comes last, has none and closes the whole
    // object; a section added or moved must keep to this.
    text += R"(], "crossPromoSettings": [{"countryCodes": ["RU", "GB", "Default"], "appIDs": ["app1", "app2", "app3"]}],)";
    // The ids named here and in the section above, up to app7, are in the list only if at least
    // eight apps are written.
    text += R"("crossPromoAppsWindowSettings": {"enable": true, "sessionsCountToShow": 3, "startShowFromSession": 2, "timeToChangeApp": 4.5, "apps": ["app1", "app7"]},)";
    text += R"("abTests": [{"testSetName": "Onboarding", "tests": [{"countryCodes": ["Default"], "testOptions": ["A", "B"], "selectiveReplaceTestOptions": [{"sourceTestOption": "A", "targetTestOption": "C"}]}]}],)";
    text += R"("accountViewSettings": {"tabsShowSettings": {"Promo": {"enabled": true, "enabledAbTest": "PromoTab"}}, "promoCodes": []},)";
    text += R"("version": {"major": 2, "minor": 14, "patch": 3}})";
    return text;
}

void BM_ReadServerSettingsWith200PromotedApps(benchmark::State& state) {
    const std::string json = SettingsJson(200);
    for (auto _ : state) {
        // Starts from text each time, so parsing and filling the records are both measured, as is
        // the destruction of the settings at the end of the iteration.
        SettingsSample settings = Platform::Json::Deserialize<SettingsSample>(json);
        benchmark::DoNotOptimize(settings.crossPromoApps.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ReadServerSettingsWith200PromotedApps);

}  // namespace
