/*
 * Turns one recording request into a recognized text or an error by driving the cloud speech
 * client and listening to its events. Initialize subscribes the handlers, StartRecording stores
 * the request in _args and arms a timer, and from then on the client's events carry the flow:
 * voice stops the timer, the end of the talk gives a clip that ReworkClip may replace, and the
 * answer or failure becomes a RecognitionError. The handlers share _args, so a record refers to
 * the request current when it is made. The debug canvas only mirrors this state, and recording
 * works without it.
 */
#include "app/conversation/recognition/GoogleRecognitionManager.h"

#include <algorithm>
#include <utility>

#include "app/conversation/recognition/AudioClipUtil.h"
#include "app/conversation/recognition/SpeechServiceSettings.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/views/ConversationServices.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/ui/UiManager.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormat.h"

namespace Parlorama {

namespace {

std::string Number(double value) { return Platform::FormatNumber(value, {}, Platform::Culture::Invariant()); }

// Reads the whole clip as interleaved values, so the size is samples times channels: 16000 samples
// in 2 channels give 32000 values. A clip without samples and a failed read both give an empty
// vector, which callers take as no audio.
std::vector<float> ValuesOf(const Platform::AudioClip& clip) {
    std::vector<float> values(static_cast<std::size_t>(clip.samples()) * static_cast<std::size_t>(clip.channels()));
    if (!values.empty() && !clip.GetData(values, 0)) values.clear();
    return values;
}

// Takes interleaved values and turns their count back into samples per channel: 32000 values in 2
// channels make a clip of 16000 samples. channels must not be 0, as it is the divisor. The caller
// has to destroy the clip or hand it on.
Platform::AudioClip& NewClip(const std::vector<float>& values, int channels, int frequency) {
    Platform::AudioClip& clip = Platform::AudioClip::Create("", static_cast<int>(values.size() / static_cast<std::size_t>(channels)),
                                                            channels, frequency);
    if (!values.empty()) clip.SetData(values, 0);
    return clip;
}

}  // namespace

// Has to run before StartRecording, which throws while _speechRecognition is null. The canvas
// comes first so that the handlers find it when the first event arrives.
void GoogleRecognitionManager::Initialize() {
    CreateCanvas();
    _speechRecognition = Platform::CloudSpeechClient::Instance();
    const SpeechServiceSettings& settings = SpeechServiceSettings::Get();
    if (settings.speechApiKey) _speechRecognition->SetApiKey(*settings.speechApiKey);
    _speechRecognition->SetTrustedHosts(settings.TrustedHosts());

    Platform::CloudSpeechClient& client = *_speechRecognition;
    const auto began = client.TalkBegan.Add([this] { HandleTalkBegan(); });
    const auto ended = client.TalkEnded.Add([this](Platform::TalkEndedArgs& args) { HandleTalkEnded(args); });
    const auto succeeded = client.RecognitionSucceeded.Add(
        [this](const Platform::RecognitionResponse& response, const Platform::NetworkResponse& network) {
            HandleRecognitionSucceeded(response, network);
        });
    const auto failed = client.NetworkRequestFailed.Add([this](const Platform::NetworkResponse& network) { HandleNetworkRequestFailed(network); });
    const auto amplitude = client.MicrophoneAmplitudeChanged.Add([this](double a, double average) { HandleAmplitudeChanged(a, average); });
    // The handlers capture this, so they must be gone before the manager is. The disposer holds
    // its own shared pointer to the client, which keeps the client alive until the five listeners
    // are removed.
    AddDisposable([speech = _speechRecognition, began, ended, succeeded, failed, amplitude] {
        speech->TalkBegan.Remove(began);
        speech->TalkEnded.Remove(ended);
        speech->RecognitionSucceeded.Remove(succeeded);
        speech->NetworkRequestFailed.Remove(failed);
        speech->MicrophoneAmplitudeChanged.Remove(amplitude);
    });
}

// The timer's callback captures this, so it is killed here. _sentClip is the one clip this class
// still owns at this point.
void GoogleRecognitionManager::OnDispose() {
    KillDelay();
    if (_sentClip) Platform::EngineObject::Destroy(*_sentClip);
}

// Both checks come before any state changes, so a refused call leaves the current request and its
// timer as they were.
void GoogleRecognitionManager::StartRecording(StartRecordingArgsPtr args) {
    if (!args) throw Platform::ArgumentNullException("args");
    if (!_speechRecognition) throw Platform::InvalidOperationException("GoogleRecognitionManager is not initialized");
    _args = std::move(args);
    RaiseRecordingStarted();
    // Forgetting the last error lets the first failure of this recording be logged even if its
    // text equals that of the previous recording.
    _lastWwwError.reset();
    Platform::Debug::Log("!REC Start Recording");

    // A timer left from an earlier recording would otherwise end this one too soon.
    KillDelay();
    _delayTween = Platform::Tweens::DelayedCall(_args->VoiceDetectingTimeout, [this] { HandleVoiceDetectingTimeout(); }, true);

    // The client keeps these values between recordings, so they are all set again from the new
    // request, and before StartRecord opens the microphone.
    Platform::CloudSpeechClient& client = *_speechRecognition;
    client.speechContexts = {_args->Answers};
    client.SetLanguage(_args->Language);
    client.SetAlternativeLanguage(_args->RequestAlternativeLanguage());
    client.SetRecordingTimeout(_args->RecordingAfterDetectingTimeout);
    client.serviceUrl = _args->RecognitionServiceUrl;
    client.StartRecord();
    ShowMicrophone(true, Platform::Color::green);
    SetResultText("Say something :-)");
}

// The timer goes first, so no RecordingTimeout error can follow the stop. The null check lets this
// be called before Initialize.
void GoogleRecognitionManager::StopRecording() {
    KillDelay();
    if (_speechRecognition) _speechRecognition->Abort();
    RaiseRecordingFinished();
}

// Also drops the handle, so calling it again, or with no timer armed, works on an empty tween.
void GoogleRecognitionManager::KillDelay() {
    _delayTween.Kill();
    _delayTween = {};
}

// Runs as the timer's own callback, so the handle is only cleared, not killed. The recording is
// aborted before the events go out, so listeners find it already ended.
void GoogleRecognitionManager::HandleVoiceDetectingTimeout() {
    _delayTween = {};
    _speechRecognition->AbortRecording();
    RaiseRecordingFinished();
    RaiseError(std::make_shared<RecognitionError>(RecognitionErrorType::RecordingTimeout, std::string(), 0.0f, _args));
}

// Voice came in time, so the timeout for silence no longer applies.
void GoogleRecognitionManager::HandleTalkBegan() {
    ShowMicrophone(true, Platform::Color::yellow);
    Platform::Debug::Log("Begin talking");
    KillDelay();
}

// RecordingFinished is raised before the clip is checked, so listeners learn that the microphone
// closed even when there is nothing to send. args is a reference, and putting the reworked clip
// into args.clip is how the client gets it.
void GoogleRecognitionManager::HandleTalkEnded(Platform::TalkEndedArgs& args) {
    RaiseRecordingFinished();
    if (!args.clip || !_args) return;
    const Platform::AudioClip& talk = *args.clip;
    Platform::Debug::Log("End talking " + Number(talk.length()));
    Platform::Debug::Log("!!! Clip lenght " + Number(talk.length()) + " chanels " + std::to_string(talk.channels()));
    ShowMicrophone(true);
    const Platform::AudioClip& sent =
        ReworkClip(talk, _args->RecognitionAbTestSettings, [this](const std::string& tid) { return LoadPhrase(tid); });
    // The address tells who owns the clip: the same address means the client's own talk, which
    // must not be destroyed here. A different one is a new clip, so the previous reworked clip is
    // destroyed and this one kept in its place.
    if (&sent != &talk) {
        if (_sentClip) Platform::EngineObject::Destroy(*_sentClip);
        _sentClip = const_cast<Platform::AudioClip*>(&sent);
        args.clip = _sentClip;
    }
    // The length is that of the clip being sent, so a talk of 2 s that was doubled is reported as
    // 4 s.
    RaiseRecognitionStarted(sent.length(), _args->Tag);
}

// The caller owns the result only if it is not the clip passed in. The input clip is neither
// changed nor destroyed.
const Platform::AudioClip& GoogleRecognitionManager::ReworkClip(const Platform::AudioClip& clip, const RecognitionAbTestSettings& settings,
                                                               const PhraseLoader& phraseLoader) {
    const Platform::AudioClip* current = &clip;
    const int channels = clip.channels();
    const int frequency = clip.frequency();
    if (settings.TweakAudioNormalizeAndDuplicate) {
        const std::vector<float> values = ValuesOf(clip);
        std::vector<float> doubled(values.size() * 2);
        std::copy(values.begin(), values.end(), doubled.begin());
        // Only the first half is scaled and then copied over the second, so both halves are
        // identical. The part has to be normalized before the copy, or the repeat would keep the
        // old loudness.
        AudioClipUtil::NormalizePart(doubled, 0, static_cast<int>(values.size()));
        std::copy(doubled.begin(), doubled.begin() + static_cast<std::ptrdiff_t>(values.size()),
                  doubled.begin() + static_cast<std::ptrdiff_t>(values.size()));
        current = &NewClip(doubled, channels, frequency);
    }
    // The limit is checked against the clip after doubling, and strictly: a talk of 2.5 s becomes
    // 5 s and still gets the phrase, while one of 3 s becomes 6 s and does not.
    if (current->length() < TweakAudioMaxSeconds && settings.TweakAudioForAlternativeLanguage) {
        const Platform::AudioClip* phrase = phraseLoader ? phraseLoader(settings.TweakAudioForAlternativeLanguageTid) : nullptr;
        if (phrase == nullptr) {
            Platform::Debug::LogWarning("No phrase " + settings.TweakAudioForAlternativeLanguageTid + " to put in front; the recording is sent as it is");
            // This may already be the doubled clip, so the rule on ownership holds for this return
            // as well.
            return *current;
        }
        const std::vector<float> recording = ValuesOf(*current);
        std::vector<float> buffer = AudioClipUtil::Convert(*phrase, channels, frequency);
        const auto phraseValues = static_cast<int>(buffer.size());
        // Phrase and recording are scaled separately, so a loud phrase can't keep a quiet
        // recording quiet: peaks of 0.5 and 0.1 are scaled by 2 and by 10. phraseValues is taken
        // before the insert and marks the border; with 4000 phrase values and 16000 recorded ones
        // the second call covers 4000 up to 20000.
        AudioClipUtil::NormalizePart(buffer, 0, phraseValues);
        buffer.insert(buffer.end(), recording.begin(), recording.end());
        AudioClipUtil::NormalizePart(buffer, phraseValues, static_cast<int>(buffer.size()) - phraseValues);
        const Platform::AudioClip* previous = current;
        current = &NewClip(buffer, channels, frequency);
        // The doubled clip was only an intermediate step and its values are already copied, so it
        // is destroyed here; the caller's clip is spared.
        if (previous != &clip) Platform::EngineObject::Destroy(*const_cast<Platform::AudioClip*>(previous));
        Platform::Debug::Log("!!! Truncated length " + Number(current->length()) + " channels " + std::to_string(current->channels()) + " start=0");
    }
    return *current;
}

// A response without results gives an empty text, which HandleRecognitionSucceeded still reports
// as a success. The reserved 100 is a starting capacity, not a limit.
std::string GoogleRecognitionManager::JoinTranscripts(const Platform::RecognitionResponse& response) {
    std::string text;
    text.reserve(100);
    for (const auto& result : response.results)
        for (const auto& alternative : result.alternatives) text += alternative.transcript + "\n";
    return text;
}

// A loader that is set has the last word: if it returns null, the provider is not asked. The
// provider is looked up on each call, so it may be registered after Initialize.
const Platform::AudioClip* GoogleRecognitionManager::LoadPhrase(const std::string& tid) const {
    if (_phraseLoader) return _phraseLoader(tid);
    const auto* phrases = Kestrel::Service::ServiceContainer::DataServices().TryGetService<PhraseProvider>();
    return phrases != nullptr ? phrases->GetClip(tid) : nullptr;
}

// Copies the exchange into the record, so listeners can keep it after the network response is
// gone.
RecognitionErrorPtr GoogleRecognitionManager::RecordWithExchange(RecognitionErrorType type, const Platform::NetworkResponse& network) const {
    auto record = std::make_shared<RecognitionError>(type, network.error, _speechRecognition->LastRecordDuration(), _args);
    record->RequestTimeUtc = network.startTimeUtc;
    record->ResponseTimeUtc = network.finishTimeUtc;
    record->RequestBody.assign(network.uploadBody.begin(), network.uploadBody.end());
    record->ResponseBody = network.text;
    return record;
}

// RecordingFinished is not raised here, because HandleTalkEnded has already done so.
void GoogleRecognitionManager::HandleRecognitionSucceeded(const Platform::RecognitionResponse& response, const Platform::NetworkResponse& network) {
    KillDelay();
    const std::string text = JoinTranscripts(response);
    ShowMicrophone(false);
    SetResultText(text);
    RecognitionErrorPtr record = RecordWithExchange(RecognitionErrorType::None, network);
    record->AllResults = text;
    RaiseFinalResultReceived(record);
}

void GoogleRecognitionManager::HandleNetworkRequestFailed(const Platform::NetworkResponse& network) {
    KillDelay();
    // Retries tend to fail with the same text, so a message is logged only when it differs from
    // the last one.
    if (network.error != _lastWwwError) {
        _lastWwwError = network.error;
        Platform::Debug::Log("Speech recognize end with error " + network.error);
    }
    // Only network errors are repeated, not refusals by the service. No attempts are counted here,
    // so the cycle lasts until an answer, another kind of failure or StopRecording.
    if (_args && _args->RetryOnNetworkConnections && network.isNetworkError) {
        RaiseRetryOnNetworkErrorStarted();
        _speechRecognition->RetryLastRecognitionRequest();
        return;
    }
    ShowMicrophone(false);
    SetResultText(std::string("Something went wrong... Try again! \n [") + (network.isNetworkError ? "True" : "False") + "]");
    if (network.isNetworkError) {
        RaiseError(std::make_shared<RecognitionError>(RecognitionErrorType::Network, network.error, _speechRecognition->LastRecordDuration(), _args));
    } else if (network.error.empty()) {
        RaiseError(RecordWithExchange(RecognitionErrorType::ServiceNoVoiceDetected, network));
    } else {
        RaiseError(std::make_shared<RecognitionError>(RecognitionErrorType::Service, network.error, _speechRecognition->LastRecordDuration(), _args));
    }
    // Follows the error, and comes on top of the event from HandleTalkEnded, so listeners must
    // cope with RecordingFinished twice for one recording.
    RaiseRecordingFinished();
}

// The event is raised with or without a canvas. The label shows eight decimals, so 0.5 reads
// 0.50000000.
void GoogleRecognitionManager::HandleAmplitudeChanged(double amplitude, double averageAmplitude) {
    if (RecordingCanvas* canvas = Canvas())
        if (Platform::RichTextLabel* level = canvas->MicrophoneLevel.Get())
            level->SetText(Platform::FormatNumber(amplitude, "F8", Platform::Culture::Invariant()) + "\r\n" +
                           Platform::FormatNumber(averageAmplitude, "F8", Platform::Culture::Invariant()));
    RaiseRecordingProcessing(static_cast<float>(amplitude));
}

// ---- The debug canvas.

void GoogleRecognitionManager::CreateCanvas() {
    // Without a UiManager or blueprint, _hierarchy stays null, and the methods that draw on the
    // canvas do nothing.
    Kestrel::Service::ServiceContainerLayer& permanent = PermanentServices();
    _debugMenu = permanent.TryGetService<DebugMenuController>();
    auto* uiManager = permanent.TryGetService<UiManager>();
    const auto* blueprint = Platform::Resources::Load<Platform::SceneNode>(CanvasPath);
    if (uiManager == nullptr || blueprint == nullptr) {
        Platform::Debug::LogWarning("GoogleRecognitionManager: no debug recording canvas at " + std::string(CanvasPath));
        return;
    }
    RecordingCanvas& canvas = uiManager->CreateWindow<RecordingCanvas>(*blueprint, Corvane::UI::FormShowMode::Foreground);
    _hierarchy = &canvas;
    AddDisposable(Platform::Ref<Platform::SceneNode>(&canvas.sceneNode()));
    if (Platform::SceneNode* panel = canvas.EmulatorPanel.Get()) panel->SetActive(false);
    ShowMicrophone(false);
    canvas.sceneNode().SetActive(_debugMenu != nullptr && _debugMenu->Visible());
    if (DebugMenuController* menu = _debugMenu) {
        // The passed flag is ignored, since UpdateCanvasActive reads both states from the menu
        // again and either change can alter the result.
        const auto visible = menu->VisibleChanged.Add([this](bool) { UpdateCanvasActive(); });
        const auto transparency = menu->TransparencyChanged.Add([this](bool) { UpdateCanvasActive(); });
        AddDisposable([menu, visible, transparency] {
            menu->VisibleChanged.Remove(visible);
            menu->TransparencyChanged.Remove(transparency);
        });
    }
}

void GoogleRecognitionManager::UpdateCanvasActive() {
    if (RecordingCanvas* canvas = Canvas())
        canvas->sceneNode().SetActive(_debugMenu != nullptr && _debugMenu->Visible() && _debugMenu->Transparency());
}

// Without a color the last tint stays: green from StartRecording, yellow from HandleTalkBegan, and
// still yellow when HandleTalkEnded shows the image again.
void GoogleRecognitionManager::ShowMicrophone(bool show, std::optional<Platform::Color> color) {
    RecordingCanvas* canvas = Canvas();
    Platform::Image* image = canvas != nullptr ? canvas->MicrophoneImage.Get() : nullptr;
    if (image == nullptr) return;
    image->sceneNode().SetActive(show);
    if (color) image->SetColor(*color);
}

void GoogleRecognitionManager::SetResultText(const std::string& text) {
    if (RecordingCanvas* canvas = Canvas())
        if (Platform::RichTextLabel* label = canvas->ResultText.Get()) label->SetText(text);
}

}  // namespace Parlorama
