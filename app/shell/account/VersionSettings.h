#pragma once
// The version settings the backend's settings command returns: speech, A/B tests, the remote
// bundle address, localization updates, the video theaters and the account window. Plain JSON
// records; an absent member keeps its default, and a missing record reads as nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/services/account/AbTests.h"
#include "framework/services/account/ServerSettings.h"
#include "platform/storage/Json.h"

namespace Parlorama {

// The remote asset bundles.
struct UpdateSettings {
    // Base address of the remote asset bundles.
    std::string UpdateURL;
    // Read by nothing.
    bool NewVersionAvaliableInAppStore = false;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("updateURL", &UpdateSettings::UpdateURL),
                          Member("newVersionAvaliableInAppStore", &UpdateSettings::NewVersionAvaliableInAppStore)};
    }
    friend bool operator==(const UpdateSettings&, const UpdateSettings&) = default;
};

// The limits of the rest mode.
struct RecognitionPeriodSettings {
    std::int32_t MaxRecognitionsPerPeriod = 0;
    std::int32_t PeriodDurationSeconds = 0;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("maxRecognitionsPerPeriod", &RecognitionPeriodSettings::MaxRecognitionsPerPeriod),
                          Member("periodDurationSeconds", &RecognitionPeriodSettings::PeriodDurationSeconds)};
    }
    friend bool operator==(const RecognitionPeriodSettings&, const RecognitionPeriodSettings&) = default;
};

// A speech-service address for some countries.
struct SpeechRecognitionServiceUrl {
    // Country codes as the server user record writes them; absent: the entry serves every country.
    std::optional<std::vector<std::string>> Countries;
    std::string Url;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("countries", &SpeechRecognitionServiceUrl::Countries), Member("url", &SpeechRecognitionServiceUrl::Url)};
    }
    friend bool operator==(const SpeechRecognitionServiceUrl&, const SpeechRecognitionServiceUrl&) = default;
};

struct RecognitionSettings {
    // The public address of the cloud speech service's synchronous recognize method.
    static constexpr std::string_view defaultSpeechToTextUrl = "https://speech.googleapis.com/v1/speech:recognize";
    // What a time-out that is not positive stands for.
    static constexpr float DefaultVoiceDetectingTimeoutSeconds = 8.0f;
    static constexpr float DefaultRecordingAfterDetectingTimeoutSeconds = 7.0f;

    std::optional<Parlorama::RecognitionPeriodSettings> RecognitionPeriodSettings;
    // Milliseconds.
    float VoiceDetectingTimoutMs = 0;
    // Milliseconds.
    float RecordingAfterDetectingTimoutMs = 7000;
    std::string RecognitionResultUploadUrl;
    std::optional<std::vector<SpeechRecognitionServiceUrl>> SpeechToTextUrls;

    // The first entry listing the country, else the last entry without a list, else the
    // built-in address (also without entries). An empty list never serves as the fallback.
    std::string GetUrlByCountry(std::string_view country) const;
    // The time-outs in seconds; a value that is not positive (an absent one included) gives the
    // default, since a zero time-out would end every recording at once.
    float VoiceDetectingTimeoutSeconds() const;
    float RecordingAfterDetectingTimeoutSeconds() const;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("recognitionPeriod", &RecognitionSettings::RecognitionPeriodSettings),
                          Member("voiceDetectingTimoutMs", &RecognitionSettings::VoiceDetectingTimoutMs),
                          Member("recordingAfterDetectingTimoutMs", &RecognitionSettings::RecordingAfterDetectingTimoutMs),
                          Member("recognitionResultUploadUrl", &RecognitionSettings::RecognitionResultUploadUrl),
                          Member("speechToTextUrls", &RecognitionSettings::SpeechToTextUrls)};
    }
    friend bool operator==(const RecognitionSettings&, const RecognitionSettings&) = default;
};

}  // namespace Parlorama

namespace Brindlewick::Core {

struct VersionSettings {
    // The wildcard of the A/B tests' country and language lists.
    static constexpr std::string_view Default = "Default";

    std::optional<Parlorama::UpdateSettings> UpdateSettings;
    std::optional<Parlorama::RecognitionSettings> RecognitionSettings;
    std::optional<std::vector<Corvane::Playforge::Account::LocalizationUpdateDetails>> LocalizationUpdateDetails;
    std::optional<std::vector<Corvane::Playforge::Account::ABTestSet>> TestSettings;
    // The video theaters' records, kept as the backend sent them until the theater reads them.
    std::optional<Platform::Json::Value> CartoonsSettings;
    std::optional<Platform::Json::Value> SongsSettings;
    std::optional<Corvane::Playforge::Account::AccountViewSettings> AccountViewSettings;

    // The option of the set for this user: the set's test for the country, else for the
    // language; its override; a random option for a new user; else the old option or its
    // replacement. Nothing without the set or a matching test.
    std::optional<std::string> GetTestOption(std::string_view testName, const std::optional<std::string>& countryCode,
                                             const std::optional<std::string>& language,
                                             const std::optional<std::string>& oldValue) const;
    // The first set of that name; null without one.
    const Corvane::Playforge::Account::ABTestSet* GetTestSet(std::string_view testSetName) const;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("updateSettings", &VersionSettings::UpdateSettings),
                          Member("recognitionSettings", &VersionSettings::RecognitionSettings),
                          Member("localizationUpdateDetails", &VersionSettings::LocalizationUpdateDetails),
                          Member("testSettings", &VersionSettings::TestSettings),
                          Member("cartoonsSettings", &VersionSettings::CartoonsSettings),
                          Member("songsSettings", &VersionSettings::SongsSettings),
                          Member("accountViewSettings", &VersionSettings::AccountViewSettings)};
    }
};

}  // namespace Brindlewick::Core
