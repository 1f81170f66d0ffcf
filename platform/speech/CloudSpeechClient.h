#pragma once
// The cloud speech-recognition client: records the child with voice detection, sends what was
// said to the speech service and reports the answer. One process-wide instance (Instance(),
// replaceable); its events reach their handlers on the main thread, every handler even when
// one throws (that one is logged).
//
// One recording: StartRecord opens the microphone (16 kHz mono). In each FrameStart the client
// reads what the microphone wrote and runs its VoiceDetector over it: MicrophoneAmplitudeChanged
// (block peak, running average) whenever the level changes, TalkBegan once voice begins,
// TalkEnded when it ends (after the time-out after detection at the latest, or when the
// microphone is full) with the talk from its start as the clip. The client then sends the clip
// that TalkEndedArgs holds after its handlers ran, and reports RecognitionSucceeded or
// NetworkRequestFailed when the service answers.
//
// The request body (UTF-8 JSON):
//   {"config": {"languageCode": "en-GB", "alternativeLanguageCodes": ["ru-RU"], "sampleRate": 16000,
//               "channels": 1, "phrases": [every phrase of the speech contexts]},
//    "audio": {"content": Base64 of 16-bit little-endian PCM}}
// and the answer: {"results": [{"alternatives": [{"transcript": "..."}]}]} (no "results": none).
// An answer that does not read so is a failure of the service ("Unreadable speech answer").
//
// The API key and the audio go only over https to the trusted hosts; any other address fails at
// once as a service error "Refused speech address <host>" and nothing is sent. The key is added
// to the address as the query parameter "key" (the address as libcurl writes it) and appears
// in no response. Without a
// service the request fails as the network error "No speech service".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/speech/SpeechLanguageCode.h"
#include "platform/speech/SpeechService.h"
#include "platform/speech/VoiceDetector.h"

namespace Platform {

struct SpeechAlternative {
    std::string transcript;
};

struct SpeechResult {
    std::vector<SpeechAlternative> alternatives;
};

struct RecognitionResponse {
    std::vector<SpeechResult> results;
};

struct TalkEndedArgs {
    // What will be sent; a handler may put another clip here.
    Ref<AudioClip> clip;
};

class CloudSpeechClient : public std::enable_shared_from_this<CloudSpeechClient> {
public:
    static constexpr int Frequency = 16000;
    static constexpr std::string_view NoServiceError = "No speech service";
    static constexpr std::string_view UnreadableAnswerError = "Unreadable speech answer";
    static constexpr std::string_view RefusedAddressError = "Refused speech address ";

    // Made on first use; Engine::Reset forgets it (holders keep theirs alive).
    static std::shared_ptr<CloudSpeechClient> Instance();
    // Null: a fresh one at the next Instance().
    static void SetInstance(std::shared_ptr<CloudSpeechClient> client);

    // ---- Settings ----
    void SetService(std::shared_ptr<ISpeechService> service) { service_ = std::move(service); }
    const std::shared_ptr<ISpeechService>& service() const noexcept { return service_; }
    // Masked in every later log line (Debug::AddSecret).
    void SetApiKey(std::string key);
    // Host names (any case) that may receive the key and the audio; none at first.
    void SetTrustedHosts(std::vector<std::string> hosts) { trustedHosts_ = std::move(hosts); }
    const std::vector<std::string>& trustedHosts() const noexcept { return trustedHosts_; }

    void SetLanguage(SpeechLanguageCode code) noexcept { language_ = code; }
    SpeechLanguageCode language() const noexcept { return language_; }
    void SetAlternativeLanguage(SpeechLanguageCode code) noexcept { alternativeLanguage_ = code; }
    SpeechLanguageCode alternativeLanguage() const noexcept { return alternativeLanguage_; }
    // Seconds talking may last once detected (0 or less: until the microphone is full).
    // ArgumentOutOfRangeException when not finite.
    void SetRecordingTimeout(float seconds);
    float recordingTimeout() const noexcept { return recordingTimeout_; }
    // The hint phrases and the service address, read when the talk is sent.
    std::vector<std::vector<std::string>> speechContexts;
    std::string serviceUrl;
    // Read by StartRecord.
    VoiceDetectorSettings voiceDetectorSettings;
    int maxRecordSeconds = 30;

    // ---- Operations ----
    // Begins a recording with voice detection (a running one is dropped first). Without the
    // microphone permission nothing records (the microphone warns).
    void StartRecord();
    // Stops the recording and forgets every request not answered yet.
    void Abort();
    // Stops the recording when one runs; nothing is sent.
    void AbortRecording();
    // Sends the last request again (nothing when there was none).
    void RetryLastRecognitionRequest();
    bool IsRecording() const noexcept { return recording_; }
    // The length in seconds of the last talk recorded.
    float LastRecordDuration() const noexcept { return lastRecordDuration_; }

    // ---- Events ----
    Event<> TalkBegan;
    Event<TalkEndedArgs&> TalkEnded;
    Event<const RecognitionResponse&, const NetworkResponse&> RecognitionSucceeded;
    Event<const NetworkResponse&> NetworkRequestFailed;
    Event<double, double> MicrophoneAmplitudeChanged;

    // ---- Formats ----
    static std::string WriteRequestBody(SpeechLanguageCode language, SpeechLanguageCode alternativeLanguage,
                                        const std::vector<std::vector<std::string>>& speechContexts, const AudioClip& clip);
    // False for a text that is not such an answer.
    static bool TryReadResponse(std::string_view text, RecognitionResponse& out);

    // The FrameStart work (the speech folder runs it for the instance).
    void Pump();

private:
    template <class... Args, class... Given>
    static void Raise(const Event<Args...>& event, Given&&... args);

    void FinishTalk();
    void Send(const AudioClip* clip);
    void Dispatch(NetworkResponse request);
    void FailLater(NetworkResponse request, bool networkError, std::string error);
    void Answered(std::uint64_t generation, NetworkResponse request, NetworkResponse answer);

    std::shared_ptr<ISpeechService> service_;
    std::string apiKey_;
    std::vector<std::string> trustedHosts_;
    SpeechLanguageCode language_ = SpeechLanguageCode::en_GB;
    SpeechLanguageCode alternativeLanguage_ = SpeechLanguageCode::en_GB;
    float recordingTimeout_ = 7.0f;

    bool recording_ = false;
    std::uint64_t recordId_ = 0;        // changes whenever the recording ends or begins
    std::uint64_t requestGeneration_ = 0;  // Abort forgets the requests of earlier generations
    Ref<AudioClip> microphoneClip_;
    Ref<AudioClip> talkClip_;
    std::optional<VoiceDetector> detector_;
    int read_ = 0;
    double lastPeak_ = -1, lastAverage_ = -1;
    std::vector<float> scratch_;
    std::vector<VoiceEvent> events_;

    float lastRecordDuration_ = 0;
    std::optional<NetworkResponse> lastRequest_;
};

}  // namespace Platform
