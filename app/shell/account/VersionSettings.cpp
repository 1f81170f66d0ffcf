/*
 * Derives the values callers need from the version settings: a speech address for a country,
 * time-outs in seconds, and an A/B option or set by name. The methods leave the records unchanged,
 * and missing settings end in a default, an empty optional or null.
 */
#include "app/shell/account/VersionSettings.h"

#include <algorithm>

namespace Parlorama {

std::string RecognitionSettings::GetUrlByCountry(std::string_view country) const {
    if (!SpeechToTextUrls || SpeechToTextUrls->empty()) return std::string(defaultSpeechToTextUrl);
    const SpeechRecognitionServiceUrl* fallback = nullptr;
    for (const SpeechRecognitionServiceUrl& entry : *SpeechToTextUrls) {
        if (!entry.Countries) {
            // Overwritten by each later entry without a list, and the loop goes on because a
            // country match further down still wins. With entries (any, u1), (GB, u2), (any, u3),
            // GB gets u2 and FR gets u3.
            fallback = &entry;
            continue;
        }
        if (std::find(entry.Countries->begin(), entry.Countries->end(), country) != entry.Countries->end()) return entry.Url;
    }
    return fallback != nullptr ? fallback->Url : std::string(defaultSpeechToTextUrl);
}

float RecognitionSettings::VoiceDetectingTimeoutSeconds() const {
    // 3000 gives 3.0 seconds; 0 gives 8.0.
    return VoiceDetectingTimoutMs > 0 ? VoiceDetectingTimoutMs / 1000.0f : DefaultVoiceDetectingTimeoutSeconds;
}

float RecognitionSettings::RecordingAfterDetectingTimeoutSeconds() const {
    // An absent value already stands at 7000 and gives 7.0, so the default steps in only for a
    // zero or negative number that was sent.
    return RecordingAfterDetectingTimoutMs > 0 ? RecordingAfterDetectingTimoutMs / 1000.0f : DefaultRecordingAfterDetectingTimeoutSeconds;
}

}  // namespace Parlorama

namespace Brindlewick::Core {

std::optional<std::string> VersionSettings::GetTestOption(std::string_view testName, const std::optional<std::string>& countryCode,
                                                          const std::optional<std::string>& language,
                                                          const std::optional<std::string>& oldValue) const {
    if (!TestSettings) return std::nullopt;
    // An empty old option is no option: the user is drawn anew.
    const std::optional<std::string> old = oldValue && !oldValue->empty() ? oldValue : std::nullopt;
    return Corvane::Playforge::Account::ABTestSet::ChooseOption(*TestSettings, testName, countryCode, language, old);
}

const Corvane::Playforge::Account::ABTestSet* VersionSettings::GetTestSet(std::string_view testSetName) const {
    if (!TestSettings) return nullptr;
    const auto found = std::find_if(TestSettings->begin(), TestSettings->end(),
                                    [&](const Corvane::Playforge::Account::ABTestSet& set) { return set.TestSetName == testSetName; });
    // Points into TestSettings, so the result is valid only while that vector lives unchanged.
    return found != TestSettings->end() ? &*found : nullptr;
}

}  // namespace Brindlewick::Core
