// The app's settings reply: reading one with 50 A/B test sets and 200 promoted apps into the
// reply record, then choosing an option of the last set.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/shell/backend/RemoteCommandGetSettings.h"
#include "platform/storage/Json.h"

namespace {

// Joins raw string pieces around the running number. The commas are written before every element
// but the first, so zero sets or zero apps still give valid JSON with empty arrays.
std::string SettingsReply(int testSets, int apps) {
    std::string text = R"({"platform": "Android", "version": "1.2.3", "versionSettings": {"updateSettings": {"updateURL": "https://cdn.example/bundles/"},
        "recognitionSettings": {"voiceDetectingTimoutMs": 8000, "recordingAfterDetectingTimoutMs": 7000,
            "recognitionResultUploadUrl": "https://upload.example", "recognitionPeriod": {"maxRecognitionsPerPeriod": 100, "periodDurationSeconds": 3600},
            "speechToTextUrls": [{"countries": ["RU", "BY"], "url": "https://speech-ru.example"}, {"url": "https://speech.example"}]},
        "testSettings": [)";
    for (int i = 0; i < testSets; ++i) {
        const std::string id = std::to_string(i);
        if (i > 0) text += ',';
        // A bracket followed by a quote ends a raw string piece and is not part of the JSON: for
        // id 49 the text reads Set49, A49_1, B49_2. Each set has three tests, one by country, one
        // by language and one for Default, and the Default test alone has a replacement list.
        text += R"({"testSetName": "Set)" + id + R"(", "tests": [
            {"countryCodes": ["RU", "BY", "KZ"], "testOptions": ["A)" + id + R"(_1", "B)" + id + R"(_2"]},
            {"languages": ["Portuguese", "SpanishMexico"], "overrideTestOption": "P)" + id + R"(_1"},
            {"countryCodes": ["Default"], "testOptions": ["A)" + id + R"(_1", "B)" + id + R"(_2", "C)" + id + R"(_3"],
             "selectiveReplaceTestOptions": [{"sourceTestOption": "Old)" + id + R"(", "targetTestOption": "C)" + id + R"(_3"}]}]})";
    }
    // Closes testSettings and versionSettings, so crossPromoApps becomes a member of the reply
    // itself, beside versionSettings.
    text += R"(]}, "crossPromoApps": [)";
    for (int i = 0; i < apps; ++i) {
        const std::string id = std::to_string(i);
        if (i > 0) text += ',';
        text += R"({"appID": "app)" + id + R"(", "bundleId": "com.example.app)" + id + R"(", "appIcon": "https://cdn.example/icons/)" + id +
                R"(.png", "appURLInPlayMarket": "https://play.example/store/apps/details?id=com.example.app)" + id +
                R"(", "coverImage": "https://cdn.example/covers/)" + id + R"(.png", "name": "App )" + id +
                R"(", "description": "A game about words and the sounds they make, number )" + id + R"(", "button": "Play"})";
    }
    text += R"(], "platformSettings": {"newVersionAvailableInAppStore": false,
        "updateSettings": {"appUriInPlayMarket": "https://play.example/store/apps/details?id=com.example.parlorama"},
        "globalPlatformSettings": {"updatePlatformSettings": {"newsUrl": "https://news.example", "nextUpdateDate": 1735689600000},
            "crossPromoSettings": [{"countryCodes": ["Default"], "appIDs": ["app1", "app2"]}]}}})";
    return text;
}

// The text is built once outside the loop. An iteration covers parsing, the choice of the option
// and the release of the whole reply record.
void BM_ReadSettingsReplyThenChooseATestOption(benchmark::State& state) {
    const std::string json = SettingsReply(50, 200);
    for (auto _ : state) {
        auto reply = Platform::Json::Deserialize<Parlorama::RemoteCommandGetSettings::ResponseData>(json);
        // The ids run from 0 to 49, so Set49 is the last set. FR and English are named by neither
        // its country test nor its language test, which leaves the Default test, where Old49 is
        // listed as a source with C49_3 as its target. VersionSettings and CrossPromoApps are
        // dereferenced unchecked, so the reply text must keep both members.
        auto option = reply.VersionSettings->GetTestOption("Set49", std::string("FR"), std::string("English"), std::string("Old49"));
        benchmark::DoNotOptimize(option);
        benchmark::DoNotOptimize(reply.CrossPromoApps->data());
    }
    // Throughput is counted in bytes of the reply text, so changing the number of sets or apps
    // keeps the rate comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ReadSettingsReplyThenChooseATestOption);

}  // namespace
