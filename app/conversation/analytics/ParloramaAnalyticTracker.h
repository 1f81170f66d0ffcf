#pragma once
// The app's speech analytics: microphone permission, each request to the speech service, each
// attempt of the child to say a word, the avatar's rest mode and the user's recognition A/B
// group. A tracker asset of the analytics service's template: the service initializes it at
// start, which makes it the instance. The static operations need that service (before it they
// throw, as every tracker's entry points do). Engine::Reset forgets the instance.

#include <string>
#include <string_view>

#include "app/conversation/recognition/RecognitionRecords.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// The values of the "Result" property of "AttemptToSayWord".
struct AttemptToSayWordResult {
    static constexpr std::string_view Success = "Success";
    static constexpr std::string_view SuccessNative = "SuccessNative";
    static constexpr std::string_view FailedNoVoiceDetectedByClient = "FailedNoVoiceDetectedByClient";
    static constexpr std::string_view FailedNoVoiceDetectedByService = "FailedNoVoiceDetectedByService";
    static constexpr std::string_view FailedNetworkError = "FailedNetworkError";
    static constexpr std::string_view FailedServiceError = "FailedServiceError";
    static constexpr std::string_view FailedWordNotRecognized = "FailedWordNotRecognized";
    static constexpr std::string_view FailedUnknown = "FailedUnknown";
};

class ParloramaAnalyticTracker : public Platform::DataAssetT<ParloramaAnalyticTracker, Corvane::Analytics::AnalyticTracker> {
    PLATFORM_CLASS(ParloramaAnalyticTracker, "Parlorama")

public:
    ParloramaAnalyticTracker() = default;
    ParloramaAnalyticTracker(const ParloramaAnalyticTracker&) = default;

    // Becomes the instance, then stores the service.
    void Initialize(Corvane::Analytics::AnalyticService& service) override;
    // The initialized tracker; null before.
    static ParloramaAnalyticTracker* Instance() noexcept;

    // "MicrophoneAccessRequested" {Result: "Granted" | "Deny"}.
    static void TrackMicrophoneAccessRequested(bool result);
    // "GoogleSpeechAPIRequested" {RequestDuration: float seconds, Where: the request's tag}.
    static void TrackGoogleSpeechApiRequested(float durationSec, const std::string& whereTag);
    // "AttemptToSayWord" {Word, Language: the current interface language, Result, RecordDuration: float}.
    static void TrackAttemptToSayWord(const std::string& word, std::string_view result, float recordDuration);
    // An attempt whose result follows from the error's type.
    static void TrackFailedAttemptToSayWord(const std::string& word, const RecognitionError& error);
    // "SleepModeActivated", with no property map.
    static void TrackSleepModeActivated();
    // The user property "RecognitionAbTest".
    void SetRecognitionAbTestId(const std::string& abTestId);

    static std::string_view GetAttemptToSayWordResultByErrorType(RecognitionErrorType errorType) noexcept;
};

}  // namespace Parlorama
