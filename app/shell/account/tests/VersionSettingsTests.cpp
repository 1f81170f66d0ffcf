/*
 * Checks how settings sent by the server turn into a choice: the speech-to-text address for a
 * country, the two recording time-outs and the A/B option for a user. The records are made by
 * deserializing short JSON texts, so member names and the treatment of absent members are tested
 * along with the choice. The rows of each table are independent of one another and print their
 * input on failure. The last test scripts the random source, so that the draw for a new user is
 * predictable, and resets the engine before and after.
 */
#include "app/shell/account/VersionSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/storage/Json.h"

namespace Parlorama::Testing {
namespace {

using Brindlewick::Core::VersionSettings;
using Text = std::optional<std::string>;

// json is the raw value of the one member, either null or an array, so everything else in the
// record keeps its default.
RecognitionSettings WithUrls(const char* json) {
    return Platform::Json::Deserialize<RecognitionSettings>(std::string(R"({"speechToTextUrls": )") + json + "}");
}

TEST(RecognitionSettingsTest, TheAddressIsTheFirstListingTheCountryElseTheLastUnlistedEntryElseTheBuiltInOne) {
    const std::string builtIn(RecognitionSettings::defaultSpeechToTextUrl);
    struct Case {
        const char* urls;
        const char* country;
        std::string expected;
    };
    // A listed country wins wherever its entry stands, as A does for GB behind B. Entries without
    // a country list are fallbacks, and the last of them counts: for DE, A does not match, B is
    // passed by, E has an empty list and is no fallback, and C is the answer. Codes compare by
    // exact case, so gb does not serve GB.
    const std::vector<Case> cases = {
        {"null", "GB", builtIn},
        {"[]", "GB", builtIn},
        {R"([{"countries": [], "url": "empty"}])", "GB", builtIn},
        {R"([{"countries": ["GB"], "url": "A"}, {"url": "B"}])", "GB", "A"},
        {R"([{"countries": ["GB"], "url": "A"}, {"url": "B"}])", "FR", "B"},
        {R"([{"url": "B"}, {"countries": ["FR", "GB"], "url": "A"}, {"url": "C"}])", "GB", "A"},
        {R"([{"countries": ["GB"], "url": "A"}, {"url": "B"}, {"countries": [], "url": "E"}, {"url": "C"}])", "DE", "C"},
        {R"([{"countries": ["gb"], "url": "A"}])", "GB", builtIn},
    };
    for (const Case& c : cases) EXPECT_EQ(WithUrls(c.urls).GetUrlByCountry(c.country), c.expected) << c.urls << " " << c.country;
    EXPECT_EQ(RecognitionSettings{}.GetUrlByCountry("GB"), builtIn);
}

TEST(RecognitionSettingsTest, TimeoutsAreSecondsAndAValueThatIsNotPositiveGivesTheDefault) {
    struct Case {
        const char* json;
        float voice;
        float afterVoice;
    };
    // Milliseconds go in and seconds come out, so 2500 gives 2.5 and 1500 gives 1.5. Zero and
    // negative values end at the same 8 and 7 seconds as absent members.
    const std::vector<Case> cases = {
        {"{}", 8.0f, 7.0f},  // an absent voice time-out would end every recording at once
        {R"({"voiceDetectingTimoutMs": 2500, "recordingAfterDetectingTimoutMs": 1500})", 2.5f, 1.5f},
        {R"({"voiceDetectingTimoutMs": 0, "recordingAfterDetectingTimoutMs": 0})", 8.0f, 7.0f},
        {R"({"voiceDetectingTimoutMs": -5, "recordingAfterDetectingTimoutMs": -1})", 8.0f, 7.0f},
    };
    for (const Case& c : cases) {
        const auto settings = Platform::Json::Deserialize<RecognitionSettings>(c.json);
        EXPECT_FLOAT_EQ(settings.VoiceDetectingTimeoutSeconds(), c.voice) << c.json;
        EXPECT_FLOAT_EQ(settings.RecordingAfterDetectingTimeoutSeconds(), c.afterVoice) << c.json;
    }
    // The record itself keeps what the server sent.
    EXPECT_EQ(Platform::Json::Deserialize<RecognitionSettings>("{}").VoiceDetectingTimoutMs, 0.0f);
}

// T1 targets a language, T2 every country.
VersionSettings TwoTests(const char* extraTest = "") {
    // extraTest is spliced in behind the last test of set S, so a text that is not empty must
    // begin with a comma. The set Other comes first to show that a set is found by its name and
    // not by its position.
    return Platform::Json::Deserialize<VersionSettings>(std::string(R"({"testSettings": [
        {"testSetName": "Other", "tests": [{"countryCodes": ["Default"], "testOptions": ["Z"]}]},
        {"testSetName": "S", "tests": [
            {"languages": ["English"], "testOptions": ["L"]},
            {"countryCodes": ["Default"], "testOptions": ["X"]})") + extraTest + "]}]}");
}

TEST(AbTestChoiceTest, ACountryMatchComesFirstThenTheLanguageAndAnUnknownSetGivesNothing) {
    const VersionSettings settings = TwoTests();
    struct Case {
        Text country, language;
        const char* set;
        Text expected;
    };
    // An empty country counts like an absent one: neither reaches the Default entry, and only then
    // does the language decide, giving L for English and nothing for French.
    const std::vector<Case> cases = {
        {"FR", "English", "S", "X"},  // the "Default" country wins over the exact language
        {"", "English", "S", "L"},
        {std::nullopt, "English", "S", "L"},
        {"", "", "S", std::nullopt},
        {"", "French", "S", std::nullopt},
        {"FR", "English", "Missing", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.GetTestOption(c.set, c.country, c.language, std::nullopt), c.expected)
            << c.country.value_or("none") << " " << c.language.value_or("none") << " " << c.set;
    // With no sets at all the answer is nothing, and the old option A is not handed back either.
    EXPECT_EQ(VersionSettings{}.GetTestOption("S", "FR", "English", "A"), std::nullopt);
    ASSERT_NE(settings.GetTestSet("S"), nullptr);
    EXPECT_EQ(settings.GetTestSet("S")->Tests.size(), 2u);
    // Set names compare by exact case.
    EXPECT_EQ(settings.GetTestSet("s"), nullptr);
}

TEST(AbTestChoiceTest, AnOverrideMovesEveryoneARuleMovesAnOldOptionAndOtherwiseTheOldOneStays) {
    const auto settings = Platform::Json::Deserialize<VersionSettings>(R"({"testSettings": [
        {"testSetName": "Forced", "tests": [{"countryCodes": ["FR"], "overrideTestOption": "O", "testOptions": ["A"]}]},
        {"testSetName": "Moved", "tests": [{"countryCodes": ["FR"], "testOptions": ["B"],
            "selectiveReplaceTestOptions": [{"sourceTestOption": "A", "targetTestOption": "C"},
                                            {"sourceTestOption": "A", "targetTestOption": "D"}]}]},
        {"testSetName": "Kept", "tests": [{"countryCodes": ["FR"], "overrideTestOption": "", "testOptions": ["B"]}]},
        {"testSetName": "Empty", "tests": [{"countryCodes": ["FR"], "testOptions": []}]}]})");
    struct Case {
        const char* set;
        Text old;
        Text expected;
    };
    // The override is looked at first and also reaches a user without an option, so both Forced
    // rows give O. Next come the replacement rules: Moved has two for A, and the first one gives
    // C, while B has no rule and stays. In Kept the empty override counts as none, so A survives
    // although the options list only B. Empty has nothing to draw from.
    const std::vector<Case> cases = {
        {"Forced", "A", "O"}, {"Forced", std::nullopt, "O"}, {"Moved", "A", "C"},
        {"Moved", "B", "B"},  {"Kept", "A", "A"},            {"Empty", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(settings.GetTestOption(c.set, "FR", "English", c.old), c.expected) << c.set;
}

TEST(AbTestChoiceTest, ANewUserIsDrawnUniformlyOverTheOptionsAndAnEmptyOldOptionCountsAsNone) {
    Platform::Engine::Reset();
    // The test for FR stands behind the Default one that offers X, yet X is never drawn: a country
    // listed by name goes before Default.
    const VersionSettings settings = TwoTests(R"(, {"countryCodes": ["FR"], "testOptions": ["P", "Q", "R"]})");
    // Each integer is the index of the next draw, so 0, 1, 2 and 1 give P, Q, R and Q.
    const auto script = Platform::Random::Script({0, 1, 2, 1});
    std::vector<Text> drawn;
    for (int i = 0; i < 3; ++i) drawn.push_back(settings.GetTestOption("S", "FR", "English", std::nullopt));
    drawn.push_back(settings.GetTestOption("S", "FR", "English", ""));
    EXPECT_EQ(drawn, (std::vector<Text>{"P", "Q", "R", "Q"}));
    // Four calls used up four integers, so the call with the empty old option made a draw of its
    // own.
    EXPECT_EQ(script.remainingIntegers(), 0u);
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Parlorama::Testing
