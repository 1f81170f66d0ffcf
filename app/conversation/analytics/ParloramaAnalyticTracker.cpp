/*
 * Turns what happens around speech recognition into named analytics events. Each static operation
 * fills a fresh property map and passes it to the inherited TrackEvent, while failed attempts
 * first have their error type translated into a result name and then take the same path as other
 * attempts. Initialize records the tracker as the shared instance, which an engine reset clears;
 * the static operations do not read that instance, but setting the A/B group needs the object.
 */
#include "app/conversation/analytics/ParloramaAnalyticTracker.h"

#include <memory>

#include "foundation/engine/localization/Localizator.h"
#include "framework/services/analytics/AnalyticLogger.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"

namespace Parlorama {

namespace {

using Corvane::Analytics::AnalyticProperties;
using Corvane::Analytics::AnalyticTracker;

Platform::Ref<ParloramaAnalyticTracker> instance;

void ForgetInstanceOnReset() {
    // The static initializer runs once per process, so repeated calls of Initialize add a single
    // reset hook. The comma expression only gives the call a value to store.
    static const bool hooked = (Platform::FrameHooks::AddReset([] { instance = nullptr; }), true);
    static_cast<void>(hooked);
}

std::string CurrentLanguageName() {
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    // With no current language the property is still sent, with an empty name.
    return language ? language->Name : std::string();
}

}  // namespace

void ParloramaAnalyticTracker::Initialize(Corvane::Analytics::AnalyticService& service) {
    ForgetInstanceOnReset();
    instance = this;
    AnalyticTracker::Initialize(service);
}

ParloramaAnalyticTracker* ParloramaAnalyticTracker::Instance() noexcept { return instance.Get(); }

void ParloramaAnalyticTracker::TrackMicrophoneAccessRequested(bool result) {
    auto properties = std::make_shared<AnalyticProperties>();
    // Wrapped as std::string so that the Any holds text and not a character pointer.
    properties->Add("Result", Platform::Any(std::string(result ? "Granted" : "Deny")));
    TrackEvent("MicrophoneAccessRequested", std::move(properties));
}

void ParloramaAnalyticTracker::TrackGoogleSpeechApiRequested(float durationSec, const std::string& whereTag) {
    auto properties = std::make_shared<AnalyticProperties>();
    properties->Add("RequestDuration", Platform::Any(durationSec));
    properties->Add("Where", Platform::Any(whereTag));
    TrackEvent("GoogleSpeechAPIRequested", std::move(properties));
}

void ParloramaAnalyticTracker::TrackAttemptToSayWord(const std::string& word, std::string_view result, float recordDuration) {
    auto properties = std::make_shared<AnalyticProperties>();
    properties->Add("Word", Platform::Any(word));
    properties->Add("Language", Platform::Any(CurrentLanguageName()));
    // The view is copied into a string, so the property does not depend on the caller's memory.
    properties->Add("Result", Platform::Any(std::string(result)));
    properties->Add("RecordDuration", Platform::Any(recordDuration));
    TrackEvent("AttemptToSayWord", std::move(properties));
}

void ParloramaAnalyticTracker::TrackFailedAttemptToSayWord(const std::string& word, const RecognitionError& error) {
    // A Network error with a RecordDuration of 1.5 is sent as "FailedNetworkError" with 1.5.
    TrackAttemptToSayWord(word, GetAttemptToSayWordResultByErrorType(error.ErrorType()), error.RecordDuration);
}

void ParloramaAnalyticTracker::TrackSleepModeActivated() { TrackEvent("SleepModeActivated", nullptr); }

void ParloramaAnalyticTracker::SetRecognitionAbTestId(const std::string& abTestId) { SetUserProperty("RecognitionAbTest", abTestId); }

// FailedWordNotRecognized is not produced here, as no error type maps to it. The returned views
// refer to string literals and stay valid.
std::string_view ParloramaAnalyticTracker::GetAttemptToSayWordResultByErrorType(RecognitionErrorType errorType) noexcept {
    switch (errorType) {
        case RecognitionErrorType::RecordingTimeout: return AttemptToSayWordResult::FailedNoVoiceDetectedByClient;
        case RecognitionErrorType::Network: return AttemptToSayWordResult::FailedNetworkError;
        case RecognitionErrorType::ServiceNoVoiceDetected: return AttemptToSayWordResult::FailedNoVoiceDetectedByService;
        case RecognitionErrorType::Service: return AttemptToSayWordResult::FailedServiceError;
        // Also takes numbers outside the named cases, such as 7.
        default: return AttemptToSayWordResult::FailedUnknown;
    }
}

}  // namespace Parlorama
