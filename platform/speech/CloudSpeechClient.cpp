/*
 * Turns microphone input into recognition requests and their outcomes into events. Pump feeds new
 * frames to the voice detector, FinishTalk cuts the talk out of the microphone clip, and Send,
 * Dispatch and Answered carry it to the service and back. Two counters hold the asynchronous parts
 * together: recordId_ tells a running Pump that a handler changed the recording, and
 * requestGeneration_ lets Answered drop what Abort gave up. Failures found before sending take the
 * same way out, through FailLater into Answered.
 */
#include "platform/speech/CloudSpeechClient.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/net/Url.h"
#include "platform/runtime/Exceptions.h"
#include "platform/speech/Microphone.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/speech/SpeechInternal.h"
#include "platform/storage/Json.h"

namespace Platform {

namespace {

std::shared_ptr<CloudSpeechClient> g_instance;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first because std::equal reads as many characters from b as a has. Only A
// to Z are folded, independent of the locale, so other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Fills a local response and moves it to out at the end, so a malformed answer leaves out
// untouched. A missing or null member counts as empty, while one of the wrong type fails the whole
// answer: {} gives no results, but {"results": 5} returns false.
bool ReadTranscripts(const Json::Value& answer, RecognitionResponse& out) {
    if (!answer.is_object()) return false;
    RecognitionResponse response;
    const auto results = answer.find("results");
    if (results != answer.end() && !results->is_null()) {
        if (!results->is_array()) return false;
        for (const Json::Value& result : *results) {
            if (!result.is_object()) return false;
            // The entry is added before its alternatives are looked up, so a result without any
            // still keeps its place in the list. The same holds for an alternative without a
            // transcript, which stays as an empty string.
            SpeechResult& read = response.results.emplace_back();
            const auto alternatives = result.find("alternatives");
            if (alternatives == result.end() || alternatives->is_null()) continue;
            if (!alternatives->is_array()) return false;
            for (const Json::Value& alternative : *alternatives) {
                if (!alternative.is_object()) return false;
                SpeechAlternative& kept = read.alternatives.emplace_back();
                const auto transcript = alternative.find("transcript");
                if (transcript == alternative.end() || transcript->is_null()) continue;
                if (!transcript->is_string()) return false;
                kept.transcript = transcript->get<std::string>();
            }
        }
    }
    out = std::move(response);
    return true;
}

}  // namespace

// ---- The instance and the folder's wiring -------------------------------------------------------

std::shared_ptr<CloudSpeechClient> CloudSpeechClient::Instance() {
    Detail::HookSpeech();
    if (!g_instance) g_instance = std::make_shared<CloudSpeechClient>();
    return g_instance;
}

void CloudSpeechClient::SetInstance(std::shared_ptr<CloudSpeechClient> client) {
    Detail::HookSpeech();
    g_instance = std::move(client);
}

void Detail::PumpSpeechClient() {
    // The local shared_ptr keeps the client alive until Pump returns, even when a handler replaces
    // or resets the instance meanwhile. No client is created here when there is none.
    if (std::shared_ptr<CloudSpeechClient> client = g_instance) client->Pump();
}

void Detail::ResetSpeechClient() { g_instance.reset(); }

// ---- Recording ----------------------------------------------------------------------------------

template <class... Args, class... Given>
void CloudSpeechClient::Raise(const Event<Args...>& event, Given&&... args) {
    event.InvokeEach([](std::exception_ptr error) { Debug::LogException(error); }, std::forward<Given>(args)...);
}

void CloudSpeechClient::SetApiKey(std::string key) {
    // The key is registered before the next line moves it away; afterwards its content would be
    // unspecified.
    Debug::AddSecret(key);
    apiKey_ = std::move(key);
}

// A running recording keeps the time-out it began with, because StartRecord passes the value to
// the detector it builds. NaN and infinity are refused before the field changes.
void CloudSpeechClient::SetRecordingTimeout(float seconds) {
    if (!std::isfinite(seconds)) throw ArgumentOutOfRangeException("CloudSpeechClient: the recording time-out must be finite");
    recordingTimeout_ = seconds;
}

void CloudSpeechClient::StartRecord() {
    Detail::HookSpeech();
    AbortRecording();
    // The detector is built before the microphone opens, so an exception from its constructor
    // leaves no microphone running without a recording to read it.
    VoiceDetector detector(Frequency, voiceDetectorSettings, recordingTimeout_);
    Ref<AudioClip> clip = Microphone::Start(Frequency, maxRecordSeconds);
    if (!clip) return;
    microphoneClip_ = clip;
    detector_.emplace(detector);
    read_ = 0;
    // No level of zero or more equals -1, so the first one is reported even when it is silence.
    lastPeak_ = lastAverage_ = -1;
    recording_ = true;
    ++recordId_;
}

// Leaves microphoneClip_ and detector_ in place, since FinishTalk still reads both after calling
// this. The changed recordId_ stops a Pump whose handler made the call.
void CloudSpeechClient::AbortRecording() {
    if (!recording_) return;
    recording_ = false;
    ++recordId_;
    if (microphoneClip_ && Microphone::IsRecording()) Microphone::End();
}

void CloudSpeechClient::Abort() {
    AbortRecording();
    ++requestGeneration_;
}

// One step of the recording: read the new frames, let the detector turn them into events, raise
// these in order, then deal with a microphone that has stopped. Handlers run in the middle and may
// start or abort recordings, so the state is checked again after them.
void CloudSpeechClient::Pump() {
    if (!recording_) return;
    const AudioClip* microphone = microphoneClip_.Get();
    const bool microphoneOpen = microphone != nullptr && Microphone::IsRecording();
    // A clip that is gone yields read_, so nothing new is read but the closing steps below still
    // run. The bound by samples() keeps the read inside this clip.
    const int written = microphone ? std::min(Microphone::Position(), microphone->samples()) : read_;
    events_.clear();
    if (written > read_) {
        // Sized to exactly the unread frames: with read_ at 3200 and written at 3520, GetData
        // fills 320 values from frame 3200 on.
        scratch_.resize(static_cast<std::size_t>(written - read_));
        microphone->GetData(scratch_, read_);
        read_ = written;
        detector_->Feed(scratch_, events_);
    }
    // The events move to a local list because a handler that led back into Pump would clear
    // events_ during the loop.
    const std::vector<VoiceEvent> events = std::move(events_);
    const std::uint64_t id = recordId_;
    for (const VoiceEvent& e : events) {
        if (recordId_ != id) return;  // a handler ended or restarted the recording
        switch (e.kind) {
            case VoiceEvent::Kind::Level:
                if (e.peak != lastPeak_ || e.average != lastAverage_) {
                    lastPeak_ = e.peak;
                    lastAverage_ = e.average;
                    Raise(MicrophoneAmplitudeChanged, static_cast<double>(e.peak), static_cast<double>(e.average));
                }
                break;
            case VoiceEvent::Kind::Began:
                Raise(TalkBegan);
                break;
            case VoiceEvent::Kind::Ended:
                FinishTalk();
                // FinishTalk has closed this recording, so events left in the list are dropped.
                return;
        }
    }
    if (recordId_ != id || microphoneOpen) return;
    // The microphone is full, or was taken away: what was said so far is the talk.
    if (detector_->state() == VoiceDetector::State::Talking) {
        FinishTalk();
    } else {
        // No talk was in progress, so the recording closes without TalkEnded and without a
        // request.
        recording_ = false;
        ++recordId_;
    }
}

// Copies the talk into a clip of its own and sends it after the handlers ran. A detector that has
// not reached Ended, as when the microphone filled up, gives no end, so the frames fed so far
// count instead. With a start of 8000 and an end of 24000 the talk has 16000 frames, or one
// second.
void CloudSpeechClient::FinishTalk() {
    const VoiceDetector& detector = *detector_;
    const std::int64_t start = detector.TalkStart();
    const std::int64_t end = detector.state() == VoiceDetector::State::Ended ? detector.TalkEnd() : detector.FramesFed();
    AbortRecording();

    const auto frames = static_cast<int>(std::max<std::int64_t>(0, end - start));
    // The previous talk's clip is destroyed here, so a handler that wants to keep its sound must
    // copy it before the next talk ends.
    if (AudioClip* previous = talkClip_.Get()) EngineObject::Destroy(previous);
    AudioClip& talk = AudioClip::Create("", frames, 1, Frequency);
    if (const AudioClip* microphone = microphoneClip_.Get(); microphone && frames > 0) {
        std::vector<float> values(static_cast<std::size_t>(frames));
        microphone->GetData(values, static_cast<int>(start));
        talk.SetData(values, 0);
    }
    talkClip_ = talk;
    lastRecordDuration_ = talk.length();

    const std::uint64_t generation = requestGeneration_;
    TalkEndedArgs args{talkClip_};
    Raise(TalkEnded, args);
    // An Abort inside a TalkEnded handler changes the generation and cancels the send. A handler
    // that merely starts a new recording does not, and this talk still goes out.
    if (generation == requestGeneration_) Send(args.clip.Get());
}

// ---- Requests -----------------------------------------------------------------------------------

std::string CloudSpeechClient::WriteRequestBody(SpeechLanguageCode language, SpeechLanguageCode alternativeLanguage,
                                                const std::vector<std::vector<std::string>>& speechContexts,
                                                const AudioClip& clip) {
    Json::Writer w;
    w.BeginObject();
    w.Key("config");
    w.BeginObject();
    w.Key("languageCode");
    w.String(ToRegionTag(language));
    w.Key("alternativeLanguageCodes");
    w.BeginArray();
    w.String(ToRegionTag(alternativeLanguage));
    w.EndArray();
    w.Key("sampleRate");
    // Rate and channels come from the clip, not from Frequency, because a TalkEnded handler may
    // have substituted a clip of another format.
    w.Integer(clip.frequency());
    w.Key("channels");
    w.Integer(clip.channels());
    w.Key("phrases");
    w.BeginArray();
    // The groups are flattened in order: {{"a", "b"}, {"c"}} becomes ["a", "b", "c"].
    for (const auto& context : speechContexts)
        for (const auto& phrase : context) w.String(phrase);
    w.EndArray();
    w.EndObject();
    w.Key("audio");
    w.BeginObject();
    w.Key("content");
    w.String(ClipToPcm16Base64(clip));
    w.EndObject();
    w.EndObject();
    return w.Take();
}

bool CloudSpeechClient::TryReadResponse(std::string_view text, RecognitionResponse& out) {
    Json::Value answer;
    return Json::TryParse(text, answer) && ReadTranscripts(answer, out);
}

void CloudSpeechClient::Send(const AudioClip* clip) {
    NetworkResponse request;
    request.url = serviceUrl;
    if (!clip) {
        FailLater(std::move(request), false, "No audio to send");
        return;
    }
    const std::string body = WriteRequestBody(language_, alternativeLanguage_, speechContexts, *clip);
    request.uploadBody.assign(body.begin(), body.end());
    // Stored before Dispatch, so a request that is refused or fails can be retried too. A missing
    // clip returns earlier and leaves the previous request in place.
    lastRequest_ = request;
    Dispatch(std::move(request));
}

void CloudSpeechClient::RetryLastRecognitionRequest() {
    if (lastRequest_) Dispatch(*lastRequest_);
}

// Checks the address and then the service on each call, so a retry uses the current hosts, service
// and key with the stored address and body.
void CloudSpeechClient::Dispatch(NetworkResponse request) {
    request.startTimeUtc = Clock::UtcNow();
    std::optional<Url> address = Url::Parse(request.url);
    const std::string host = address ? address->Host() : std::string(WithoutQuery(request.url));
    const bool trusted = address && address->Scheme() == "https" &&
                         std::any_of(trustedHosts_.begin(), trustedHosts_.end(),
                                     [&host](const std::string& h) { return EqualsIgnoringCase(h, host); });
    if (!trusted) {
        FailLater(std::move(request), false, std::string(RefusedAddressError) + host);
        return;
    }
    if (!service_) {
        FailLater(std::move(request), true, std::string(NoServiceError));
        return;
    }
    // The key goes into the parsed address alone; request.url stays without it, and that is what
    // retries and answers carry.
    if (!apiKey_.empty()) address->AddQuery("key", apiKey_);
    const std::string body(request.uploadBody.begin(), request.uploadBody.end());
    // A weak pointer keeps a pending request from prolonging the client's life; an answer that
    // arrives after the client is gone is ignored. The client must be owned by a shared_ptr, or
    // the pointer is empty and no answer is reported.
    std::weak_ptr<CloudSpeechClient> weak = weak_from_this();
    const std::uint64_t generation = requestGeneration_;
    service_->Send(address->ToString(), body, [weak, generation, request](NetworkResponse answer) {
        if (auto self = weak.lock()) self->Answered(generation, request, std::move(answer));
    });
}

// Failures found before sending come in a later frame, as answers do, so that a handler retrying
// at once cannot recurse.
void CloudSpeechClient::FailLater(NetworkResponse request, bool networkError, std::string error) {
    NetworkResponse answer;
    answer.isError = true;
    answer.isNetworkError = networkError;
    answer.error = std::move(error);
    std::weak_ptr<CloudSpeechClient> weak = weak_from_this();
    const std::uint64_t generation = requestGeneration_;
    // The lambda is mutable so that its captured request and answer can be moved out; as const
    // captures they would be copied.
    MainThread::Post([weak, generation, request = std::move(request), answer = std::move(answer)]() mutable {
        if (auto self = weak.lock()) self->Answered(generation, std::move(request), std::move(answer));
    });
}

// Joins the service's answer with the request's address, start time and body, then raises one of
// the two outcome events. An answer of an older generation raises neither.
void CloudSpeechClient::Answered(std::uint64_t generation, NetworkResponse request, NetworkResponse answer) {
    if (generation != requestGeneration_) return;  // aborted meanwhile
    answer.url = std::move(request.url);
    answer.startTimeUtc = request.startTimeUtc;
    answer.finishTimeUtc = Clock::UtcNow();
    answer.uploadBody = std::move(request.uploadBody);
    if (!answer.isError) {
        RecognitionResponse response;
        if (TryReadResponse(answer.text, response)) {
            Raise(RecognitionSucceeded, response, answer);
            return;
        }
        // The service replied but its text could not be read, so this counts as a service failure
        // and not as a network error.
        answer.isError = true;
        answer.isNetworkError = false;
        answer.error = std::string(UnreadableAnswerError);
    }
    Raise(NetworkRequestFailed, answer);
}

}  // namespace Platform
