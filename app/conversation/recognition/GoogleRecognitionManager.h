#pragma once
// The app's speech recognizer over the cloud speech client: one StartRecordingArgs becomes a
// recording with voice detection, a wait for the child to begin talking, the recording reworked
// as the user's A/B audio options ask, and the client's answer or failure as a RecognitionError
// (the order of IRecognitionManager).
//
// The client is configured from SpeechServiceSettings at initialization: its API key, and the
// hosts that may receive the key and the audio (any other address is refused by the client).
//
// Reworking the talk before it is sent:
//   1. TweakAudioNormalizeAndDuplicate: the talk normalized and sent twice in a row.
//   2. TweakAudioForAlternativeLanguage and shorter than 6 s: the phrase clip of the option's
//      tid, converted to the talk's rate and channels and normalized, in front of the talk,
//      itself normalized. Without a phrase clip the clip of step 1 is sent.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"
#include "platform/speech/CloudSpeechClient.h"

namespace Parlorama {

class DebugMenuController;
class RecordingCanvas;

class GoogleRecognitionManager : public RecognitionManagerBase {
    PLATFORM_CLASS(GoogleRecognitionManager, "Parlorama", PLATFORM_BASE(RecognitionManagerBase))

public:
    // The phrase clip of a text id in the current interface language; null when there is none.
    using PhraseLoader = std::function<const Platform::AudioClip*(const std::string& tid)>;

    static constexpr float TweakAudioMaxSeconds = 6.0f;
    static constexpr std::string_view CanvasPath = "Blueprints/Common/DebugRecordingCanvas";

    GoogleRecognitionManager() = default;

    void Initialize() override;

    void StartRecording(StartRecordingArgsPtr args) override;
    void StopRecording() override;

    // Where the phrase of step 2 comes from (by default the phrase provider of the "Data" layer).
    void SetPhraseLoader(PhraseLoader loader) { _phraseLoader = std::move(loader); }

    // The clip that is sent for a talk: the talk itself when nothing applies, else a new clip.
    static const Platform::AudioClip& ReworkClip(const Platform::AudioClip& clip, const RecognitionAbTestSettings& settings,
                                                 const PhraseLoader& phraseLoader);
    // Every alternative's transcript of every result, each followed by "\n".
    static std::string JoinTranscripts(const Platform::RecognitionResponse& response);

    RecordingCanvas* Canvas() const noexcept { return _hierarchy.Get(); }

protected:
    void OnDispose() override;

private:
    void HandleTalkBegan();
    void HandleTalkEnded(Platform::TalkEndedArgs& args);
    void HandleRecognitionSucceeded(const Platform::RecognitionResponse& response, const Platform::NetworkResponse& network);
    void HandleNetworkRequestFailed(const Platform::NetworkResponse& network);
    void HandleAmplitudeChanged(double amplitude, double averageAmplitude);
    void HandleVoiceDetectingTimeout();
    void KillDelay();
    // A record of the request's outcome with the request and response fields.
    RecognitionErrorPtr RecordWithExchange(RecognitionErrorType type, const Platform::NetworkResponse& network) const;
    const Platform::AudioClip* LoadPhrase(const std::string& tid) const;
    // The debug recording canvas, shown while the debug menu is visible and opaque.
    void CreateCanvas();
    void UpdateCanvasActive();
    void ShowMicrophone(bool show, std::optional<Platform::Color> color = std::nullopt);
    void SetResultText(const std::string& text);

    Platform::Ref<RecordingCanvas> _hierarchy;
    std::shared_ptr<Platform::CloudSpeechClient> _speechRecognition;
    Platform::Tween _delayTween;
    StartRecordingArgsPtr _args;
    std::optional<std::string> _lastWwwError;
    PhraseLoader _phraseLoader;
    // The reworked clip being sent; replaced by the next.
    Platform::Ref<Platform::AudioClip> _sentClip;
    DebugMenuController* _debugMenu = nullptr;
};

}  // namespace Parlorama
