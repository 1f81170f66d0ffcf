#pragma once
// The records of one spoken turn: the request a caller hands the recognizer (StartRecordingArgs,
// with the audio options of the user's A/B group) and the one record that answers it,
// RecognitionError, which carries the recognized text (type None) or the kind of failure.
//
// Requests and results are shared: a result names the very request it answers, and every
// listener of a result sees the same record (the listening step sets CheckAnswerResult on it
// before it is uploaded).

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Type.h"
#include "platform/speech/SpeechLanguageCode.h"

namespace Parlorama {

enum class RecognitionErrorType : std::int32_t {
    RecordingTimeout = 0,        // the child did not begin talking in time
    Network = 1,                 // the request failed with a network error
    ServiceNoVoiceDetected = 2,  // the service answered without speech
    Service = 3,                 // the service or the request failed otherwise
    None = 4,                    // success
};
PLATFORM_ENUM(RecognitionErrorType, "Parlorama", RecordingTimeout, Network, ServiceNoVoiceDetected, Service, None)

enum class CheckAnswerResult : std::int32_t {
    Unknown = 0,
    Success = 1,
    SuccessNative = 2,  // matched a native-language answer
    FailedWordNotRecognized = 3,
};
PLATFORM_ENUM(CheckAnswerResult, "Parlorama", Unknown, Success, SuccessNative, FailedWordNotRecognized)

// The audio and language options of a recording, from the user's recognition A/B group.
struct RecognitionAbTestSettings {
    static constexpr std::string_view DefaultTweakAudioTid = "Say_General_ThisIs";

    // A recording shorter than 6 s is sent with a phrase clip in front of it.
    bool TweakAudioForAlternativeLanguage = false;
    // The request's alternative language is the request's own; else the main one is sent twice.
    bool UseAlternativeLanguages = false;
    std::string TweakAudioForAlternativeLanguageTid = std::string(DefaultTweakAudioTid);
    // The recording is normalized and sent twice in a row.
    bool TweakAudioNormalizeAndDuplicate = false;

    friend bool operator==(const RecognitionAbTestSettings&, const RecognitionAbTestSettings&) = default;
};

// What one recording expects, in which languages, with which time-outs, to which address.
struct StartRecordingArgs {
    std::vector<std::string> AnswerTids;  // reported with the uploaded result
    std::vector<std::string> Answers;     // sent as the speech hints
    Platform::SpeechLanguageCode Language = Platform::SpeechLanguageCode::en_GB;
    Platform::SpeechLanguageCode AlternativeLanguage = Platform::SpeechLanguageCode::en_GB;
    float VoiceDetectingTimeout = 0.0f;           // seconds to wait for the child to begin
    float RecordingAfterDetectingTimeout = 0.0f;  // seconds of recording once voice was heard
    std::string Tag;                              // the caller, passed back with RecognitionStarted
    bool RetryOnNetworkConnections = false;       // repeat a request that failed on the network
    Parlorama::RecognitionAbTestSettings RecognitionAbTestSettings;
    std::string RecognitionServiceUrl;

    // The alternative language sent to the service: the main one unless the A/B group allows others.
    Platform::SpeechLanguageCode RequestAlternativeLanguage() const noexcept {
        return RecognitionAbTestSettings.UseAlternativeLanguages ? AlternativeLanguage : Language;
    }
};

using StartRecordingArgsPtr = std::shared_ptr<const StartRecordingArgs>;

// The outcome of one recording: the recognized text on success (type None), else the failure.
class RecognitionError {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    RecognitionError(RecognitionErrorType errorType, std::string errorMessage, float recordDuration,
                     StartRecordingArgsPtr startRecordingArgs)
        : RecordDuration(recordDuration),
          StartRecordingArgs(std::move(startRecordingArgs)),
          _errorType(errorType),
          _errorMessage(std::move(errorMessage)) {}

    RecognitionErrorType ErrorType() const noexcept { return _errorType; }
    // The service's or the network's error text; empty for a time-out.
    const std::string& ErrorMessage() const noexcept { return _errorMessage; }
    bool IsSuccess() const noexcept { return _errorType == RecognitionErrorType::None; }

    // Every alternative transcript of every result, each followed by "\n"; empty when the answer
    // held none; absent in failure records.
    std::optional<std::string> AllResults;
    // Set by the listening step once it compared the text with the expected answers.
    Parlorama::CheckAnswerResult CheckAnswerResult = Parlorama::CheckAnswerResult::Unknown;
    float RecordDuration = 0.0f;  // seconds of audio as the recognizer measured it
    TimePoint RequestTimeUtc{};
    std::string RequestBody;
    TimePoint ResponseTimeUtc{};
    std::string ResponseBody;
    StartRecordingArgsPtr StartRecordingArgs;  // the request this answers; may be null for a stray result

private:
    RecognitionErrorType _errorType;
    std::string _errorMessage;
};

using RecognitionErrorPtr = std::shared_ptr<RecognitionError>;

}  // namespace Parlorama
