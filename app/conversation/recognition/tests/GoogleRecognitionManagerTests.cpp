/*
 * Drives GoogleRecognitionManager through whole recordings with a scripted speech service, a fed
 * microphone and frames stepped by hand, then checks the helpers that rework clips.
 * CloudRecognitionTest turns the manager's events into journal lines, so that one comparison
 * covers their order and content, and keeps the latest result or error in last. ReworkTest builds
 * tones of known length and peak and inspects the samples that come out. Both fixtures reset the
 * engine before and after a test, so that engine state does not pass from one test to the next.
 */
#include "app/conversation/recognition/GoogleRecognitionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/recognition/AudioClipUtil.h"
#include "app/conversation/recognition/SpeechServiceSettings.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "platform/speech/Microphone.h"
#include "platform/speech/ScriptedSpeechService.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

#include <unistd.h>

namespace Parlorama {
namespace {

using Platform::ScriptedSpeechAnswer;
using Strings = std::vector<std::string>;

// Two decimals hide the rounding left by adding up 0.02 s frames, so durations can be compared as
// text.
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Without a default branch the compiler can warn when an enumerator is added and not named here;
// "?" is left for values outside the enumeration.
std::string TypeName(RecognitionErrorType type) {
    switch (type) {
        case RecognitionErrorType::RecordingTimeout: return "RecordingTimeout";
        case RecognitionErrorType::Network: return "Network";
        case RecognitionErrorType::ServiceNoVoiceDetected: return "ServiceNoVoiceDetected";
        case RecognitionErrorType::Service: return "Service";
        case RecognitionErrorType::None: return "None";
    }
    return "?";
}

// Newlines as "|", so that a journal line stays one line.
std::string Flat(std::string text) {
    // Transcripts end with a newline each, so "hello" and "hallo" show up as "hello|hallo|".
    for (char& c : text)
        if (c == '\n') c = '|';
    return text;
}

class CloudRecognitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Kestrel::Service::ServiceContainer::Reset();
        log = std::make_unique<Platform::RecordingLogSink>();
        previousClock = Platform::Clock::Set(&clock);
        Platform::RuntimePermissions::SetGranted(std::string(Platform::Microphone::Permission), true);
        // Has to follow Engine::Reset, which forgets the settings. The host matches the address in
        // Args, so the usual recordings are accepted, and the key becomes a log secret that a
        // later test looks for in the log.
        SpeechServiceSettings::Set({.speechApiKey = "k3y-secret", .speechHosts = Strings{"speech.test"}});
        service = std::make_shared<Platform::ScriptedSpeechService>();
        // The client is one shared instance, so each test gives it a fresh service with no answers
        // queued and no requests recorded.
        Platform::CloudSpeechClient::Instance()->SetService(service);
        manager = std::make_shared<GoogleRecognitionManager>();
        manager->Initialize();
        manager->RecordingStarted().Add([this] { journal.push_back("started"); });
        manager->RecordingFinished().Add([this] {
            journal.push_back("finished");
            finishedAt.push_back(Seconds(Platform::Time::unscaledTime()));
        });
        manager->RecognitionStarted().Add([this](float seconds, const std::string& tag) {
            journal.push_back("recognition " + Seconds(seconds) + " " + tag);
        });
        manager->RetryOnNetworkErrorStarted().Add([this] { journal.push_back("retry"); });
        // A missing AllResults is written as "-" and an empty one as nothing, which keeps the two
        // apart: an answer without results gives "result None " with its trailing blank.
        manager->FinalResultReceived().Add([this](const RecognitionErrorPtr& result) {
            journal.push_back("result " + TypeName(result->ErrorType()) + " " + Flat(result->AllResults.value_or("-")));
            last = result;
        });
        // An error's line holds the message in quotes, so an empty one stays visible, then the
        // recorded seconds. " with results" would show up if an error carried transcripts, which
        // no expected line has.
        manager->Error().Add([this](const RecognitionErrorPtr& error) {
            journal.push_back("error " + TypeName(error->ErrorType()) + " '" + error->ErrorMessage() + "' " +
                              Seconds(error->RecordDuration) + (error->AllResults ? " with results" : ""));
            last = error;
        });
    }
    // The manager is disposed while the container and the engine are still set up. The previous
    // clock has to come back before the fixture goes, since the clock in use is one of its
    // members.
    void TearDown() override {
        manager->Dispose();
        manager.reset();
        service.reset();
        Kestrel::Service::ServiceContainer::Reset();
        Platform::Engine::Reset();
        Platform::Clock::Set(previousClock);
    }

    static void RunFor(double seconds) {
        // Rounding gives whole frames, 3.0 s being 150 of them. Plain truncation could lose a
        // frame where the quotient falls just below a whole number.
        for (int i = static_cast<int>(std::lround(seconds / 0.02)); i > 0; --i) Platform::Engine::RunFrame(0.02f);
    }

    static StartRecordingArgsPtr Args(bool retry = false, RecognitionAbTestSettings settings = {}) {
        auto args = std::make_shared<StartRecordingArgs>();
        args->AnswerTids = {"Word_Hello"};
        args->Answers = {"hello"};
        args->Language = Platform::SpeechLanguageCode::en_GB;
        args->AlternativeLanguage = Platform::SpeechLanguageCode::ru_RU;
        // The first limit is the wait for a voice; the timeout test sees the recording finish at
        // 8.00 because of it. The second is handed on to the speech client, which reports it as
        // its recordingTimeout.
        args->VoiceDetectingTimeout = 8;
        args->RecordingAfterDetectingTimeout = 7;
        args->Tag = "MainMenu";
        args->RetryOnNetworkConnections = retry;
        args->RecognitionAbTestSettings = std::move(settings);
        args->RecognitionServiceUrl = "https://speech.test/v1/speech:recognize";
        return args;
    }

    // 0.5 s of silence, 1.2 s of a tone, silence: the talk (1.9 s from the tone's start) is sent
    // at 2.4 s and answered by 3 s.
    void Talk(StartRecordingArgsPtr args) {
        // The sound is queued before the recording starts. The talk's 1.9 s are the 1.2 s tone and
        // 0.7 s of the silence after it; counted from 0.5 s, that ends at 2.4 s.
        Platform::MicrophoneFeed::QueueSilence(0.5f);
        Platform::MicrophoneFeed::QueueTone(0.5f, 1.2f);
        manager->StartRecording(std::move(args));
        RunFor(3.0);
    }

    // A clock set by hand, so that request and response times can be compared with UtcNow for
    // equality.
    Platform::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000))};
    const Platform::IClock* previousClock = nullptr;
    std::unique_ptr<Platform::RecordingLogSink> log;
    std::shared_ptr<Platform::ScriptedSpeechService> service;
    std::shared_ptr<GoogleRecognitionManager> manager;
    Strings journal;
    Strings finishedAt;
    RecognitionErrorPtr last;
};

// Nothing is queued, so the 10 s run passes the 8 s wait without a voice. The recording ends with
// no request sent and a duration of 0. Here "finished" comes before the error, while an error of
// the service comes after it and is followed by a second "finished".
TEST_F(CloudRecognitionTest, NoVoiceWithinTheWaitIsARecordingTimeout) {
    manager->StartRecording(Args());
    RunFor(10);
    EXPECT_EQ(journal, (Strings{"started", "finished", "error RecordingTimeout '' 0.00"}));
    EXPECT_EQ(finishedAt, Strings{"8.00"});
    EXPECT_TRUE(service->Requests().empty());
    EXPECT_FALSE(Platform::Microphone::IsRecording());
}

// Each answer of the service, as the recording's listeners see it.
TEST_F(CloudRecognitionTest, OutcomesOfTheServiceInTheContractsOrder) {
    struct Case {
        const char* name;
        std::vector<ScriptedSpeechAnswer> answers;
        bool retry;
        Strings outcome;  // after "started", "finished@2.40", "recognition 1.90 MainMenu"
    };
    // A result ends the sequence without another "finished"; an error is followed by one. With
    // retry on, a network error is announced as "retry" and not as an error, so two failures and a
    // transcript give two retries and one result. A service error with an empty message is what
    // counts as no voice, and an answer that is no JSON becomes a Service error with a message of
    // its own.
    const std::vector<Case> cases = {
        {"result", {ScriptedSpeechAnswer::Transcripts({"hello", "hallo"})}, false, {"result None hello|hallo|"}},
        {"no results", {ScriptedSpeechAnswer::NoResults()}, false, {"result None "}},
        {"network", {ScriptedSpeechAnswer::NetworkError("offline")}, false, {"error Network 'offline' 1.90", "finished"}},
        {"retried network",
         {ScriptedSpeechAnswer::NetworkError("offline"), ScriptedSpeechAnswer::NetworkError("offline"), ScriptedSpeechAnswer::Transcripts({"hi"})},
         true,
         {"retry", "retry", "result None hi|"}},
        {"service", {ScriptedSpeechAnswer::Error("quota")}, false, {"error Service 'quota' 1.90", "finished"}},
        {"no voice", {ScriptedSpeechAnswer::Error("")}, false, {"error ServiceNoVoiceDetected '' 1.90", "finished"}},
        {"unreadable", {ScriptedSpeechAnswer::Text("<html>busy</html>")}, false,
         {"error Service 'Unreadable speech answer' 1.90", "finished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A request takes one answer from the queue, so the retried case needs three. The service
        // is shared by the whole loop: an answer left over from one case would be given to the
        // next.
        for (const auto& answer : c.answers) service->Enqueue(answer);
        journal.clear();
        finishedAt.clear();
        Talk(Args(c.retry));
        // The part common to all cases: the recording has ended and its 1.9 s are sent before the
        // service's answer matters.
        Strings expected = {"started", "finished", "recognition 1.90 MainMenu"};
        expected.insert(expected.end(), c.outcome.begin(), c.outcome.end());
        EXPECT_EQ(journal, expected);
        ASSERT_FALSE(finishedAt.empty());
        EXPECT_EQ(finishedAt[0], "2.40");
    }
}

// The texts and times of the exchange are kept for results and for no-voice errors, the two kinds
// that RecognitionResultUploader passes on. The "quota" error at the end shows the opposite: its
// request body is empty and its request time is still the default TimePoint.
TEST_F(CloudRecognitionTest, ResultsAndNoVoiceCarryTheExchangeOthersDoNot) {
    service->Enqueue(ScriptedSpeechAnswer::Transcripts({"hello", "hallo"}));
    Talk(Args());
    ASSERT_TRUE(last);
    ASSERT_EQ(service->Requests().size(), 1u);
    EXPECT_EQ(last->RequestBody, service->Requests()[0].body);
    EXPECT_NE(last->ResponseBody.find("\"hallo\""), std::string::npos);
    EXPECT_EQ(last->RequestTimeUtc, clock.UtcNow());
    EXPECT_EQ(last->ResponseTimeUtc, clock.UtcNow());
    EXPECT_FLOAT_EQ(last->RecordDuration, 1.9f);
    ASSERT_TRUE(last->StartRecordingArgs);
    EXPECT_EQ(last->StartRecordingArgs->Tag, "MainMenu");

    service->Enqueue(ScriptedSpeechAnswer::Error(""));
    Talk(Args());
    EXPECT_EQ(last->ErrorType(), RecognitionErrorType::ServiceNoVoiceDetected);
    // Requests pile up over the talks of one test, so the second talk is found at index 1.
    EXPECT_EQ(last->RequestBody, service->Requests()[1].body);
    EXPECT_EQ(last->RequestTimeUtc, clock.UtcNow());

    service->Enqueue(ScriptedSpeechAnswer::Error("quota"));
    Talk(Args());
    EXPECT_EQ(last->ErrorType(), RecognitionErrorType::Service);
    EXPECT_TRUE(last->RequestBody.empty());
    EXPECT_EQ(last->RequestTimeUtc, RecognitionError::TimePoint{});
}

TEST_F(CloudRecognitionTest, ARepeatedErrorIsLoggedOncePerRecording) {
    // Three network errors cause three retries, and the fourth attempt gets "quota", which is not
    // retried and ends the recording. The "offline" message is logged at the first failure and not
    // at the two that repeat it.
    for (int i = 0; i < 3; ++i) service->Enqueue(ScriptedSpeechAnswer::NetworkError("offline"));
    service->Enqueue(ScriptedSpeechAnswer::Error("quota"));
    Talk(Args(true));
    // Gives the four exchanges a second more than the 3 s of Talk.
    RunFor(1);
    int offline = 0, quota = 0;
    for (const auto& entry : log->entries()) {
        // A comparison counts as 1 or 0 when added, so the sums are the numbers of matching log
        // lines.
        offline += entry.message == "Speech recognize end with error offline";
        quota += entry.message == "Speech recognize end with error quota";
    }
    EXPECT_EQ(offline, 1);
    EXPECT_EQ(quota, 1);
    EXPECT_EQ(journal.back(), "finished");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "retry"), 3);
}

// With alternative languages off, the main language is also sent as the alternative: "en-GB"
// instead of "ru-RU". The phrase hints come from Answers ("hello") and not from AnswerTids
// ("Word_Hello").
TEST_F(CloudRecognitionTest, LanguagesHintsAndAddressGoToTheClient) {
    for (const bool alternative : {false, true}) {
        SCOPED_TRACE(alternative);
        RecognitionAbTestSettings settings;
        settings.UseAlternativeLanguages = alternative;
        service->Enqueue(ScriptedSpeechAnswer::NoResults());
        Talk(Args(false, settings));
        const auto& client = *Platform::CloudSpeechClient::Instance();
        EXPECT_EQ(client.language(), Platform::SpeechLanguageCode::en_GB);
        EXPECT_EQ(client.alternativeLanguage(), alternative ? Platform::SpeechLanguageCode::ru_RU : Platform::SpeechLanguageCode::en_GB);
        EXPECT_FLOAT_EQ(client.recordingTimeout(), 7.0f);
        const auto body = Platform::Json::Parse(service->Requests().back().body);
        EXPECT_EQ(body["config"]["alternativeLanguageCodes"], Platform::Json::Value::array({alternative ? "ru-RU" : "en-GB"}));
        EXPECT_EQ(body["config"]["phrases"], Platform::Json::Value::array({"hello"}));
    }
    // The key goes with the request and into no log line.
    EXPECT_EQ(service->Requests().back().url, "https://speech.test/v1/speech:recognize?key=k3y-secret");
    // SetUp stored the key through SpeechServiceSettings::Set, which registered it as a secret, so
    // even a line that spells it out reaches the sink masked.
    Platform::Debug::Log("key k3y-secret");
    EXPECT_EQ(log->entries().back().message, "key ***");
}

TEST_F(CloudRecognitionTest, AnAddressOutsideTheSpeechHostsGetsNeitherKeyNorVoice) {
    // A copy of the usual arguments in which just the address differs; its host is not among the
    // speechHosts of SetUp. No answer is queued, as no request may reach the service.
    auto args = std::make_shared<StartRecordingArgs>(*Args());
    args->RecognitionServiceUrl = "https://evil.test/v1/speech:recognize";
    Talk(args);
    EXPECT_TRUE(service->Requests().empty());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->ErrorType(), RecognitionErrorType::Service);
    // The refusal comes through the normal Error event, and its message names the host without the
    // rest of the address.
    EXPECT_EQ(last->ErrorMessage(), "Refused speech address evil.test");
}

TEST_F(CloudRecognitionTest, StopAbandonsTheRecordingAndItsRequest) {
    service->Enqueue(ScriptedSpeechAnswer::Transcripts({"hello"}, 1.0f));
    Platform::MicrophoneFeed::QueueSilence(0.5f);
    Platform::MicrophoneFeed::QueueTone(0.5f, 1.2f);
    manager->StartRecording(Args());
    // The talk is sent at 2.4 s and stopped at 2.6 s, while its answer is still outstanding. The 9
    // s after the stop are long enough to reveal a late result or an 8 s voice timeout; the
    // journal must show neither.
    RunFor(2.6);
    manager->StopRecording();
    RunFor(9);
    EXPECT_EQ(journal, (Strings{"started", "finished", "recognition 1.90 MainMenu", "finished"}));
    EXPECT_EQ(finishedAt, (Strings{"2.40", "2.60"}));
    // Without a recording too.
    manager->StopRecording();
    // Stopping while idle raises "finished" once more, which takes the journal from four entries
    // to five.
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_THROW(manager->StartRecording(nullptr), Platform::ArgumentNullException);
}

TEST_F(CloudRecognitionTest, ATalkShorterThanSixSecondsIsSentAfterThePhrase) {
    Platform::AudioClip& phrase = Platform::AudioClip::Create("Say_General_ThisIs", 8000, 2, 16000);  // 0.5 s
    // Samples are interleaved: 8000 frames of two channels make 16000 values.
    std::vector<float> values(16000, 0.25f);
    phrase.SetData(values, 0);
    std::vector<std::string> asked;
    manager->SetPhraseLoader([&](const std::string& tid) -> const Platform::AudioClip* {
        asked.push_back(tid);
        return &phrase;
    });
    RecognitionAbTestSettings settings;
    settings.TweakAudioForAlternativeLanguage = true;
    service->Enqueue(ScriptedSpeechAnswer::NoResults());
    Talk(Args(false, settings));
    EXPECT_EQ(asked, Strings{"Say_General_ThisIs"});
    // The announced length includes the phrase: 0.5 s and the talk's 1.9 s make 2.40, where the
    // same talk alone gives 1.90.
    EXPECT_EQ(journal.at(2), "recognition 2.40 MainMenu");
    const auto body = Platform::Json::Parse(service->Requests().back().body);
    // Decodes the audio from the request itself, so the check covers what was sent and not just
    // the clip in memory.
    Platform::AudioClip& sent = Platform::Pcm16Base64ToClip(body["audio"]["content"].get<std::string>(), 1, 16000);
    EXPECT_FLOAT_EQ(sent.length(), 2.4f);
    std::vector<float> first(1);
    sent.GetData(first, 0);
    // Normalizing lifts the constant 0.25 to 1.0. The tolerance is one step of a 16-bit sample,
    // since the value went through PCM on its way.
    EXPECT_NEAR(first[0], 1.0f, 1.0f / 32767);  // the phrase normalized
}

// ---- Reworking a recording.

class ReworkTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // A 440 Hz tone of that peak.
    static Platform::AudioClip& Tone(float seconds, int channels, int frequency, float peak) {
        // Rounded, so that 5.9 s at 16000 Hz are 94400 frames even if the float product is
        // slightly off.
        const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(frequency)));
        Platform::AudioClip& clip = Platform::AudioClip::Create("talk", frames, channels, frequency);
        std::vector<float> values(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
        // The integer division turns a sample index into a frame index, so all channels of a frame
        // get the same value: with two channels, samples 6 and 7 both belong to frame 3.
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = peak * std::sin(6.2831853f * 440.0f * static_cast<float>(i / static_cast<std::size_t>(channels)) / static_cast<float>(frequency));
        clip.SetData(values, 0);
        return clip;
    }
    static std::vector<float> Values(const Platform::AudioClip& clip) {
        // samples() counts frames per channel, hence the factor for the interleaved values.
        std::vector<float> values(static_cast<std::size_t>(clip.samples() * clip.channels()));
        clip.GetData(values, 0);
        return values;
    }
    // Looks at the values from "from" up to but not including "to"; an empty range gives 0.
    static float Peak(const std::vector<float>& values, std::size_t from, std::size_t to) {
        float peak = 0;
        for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(values[i]));
        return peak;
    }
};

TEST_F(ReworkTest, APhraseGoesInFrontOfShortTalksOnlyAtTheTalksRateAndChannels) {
    // Differs from the talk in rate, channels and peak, so joining the two needs all three
    // conversions. Its 0.5 s become 8000 mono samples at 16000 Hz, which is why the talk starts at
    // index 8000 below.
    Platform::AudioClip& phrase = Tone(0.5f, 2, 32000, 0.1f);
    int loads = 0;
    const GoogleRecognitionManager::PhraseLoader loader = [&](const std::string&) -> const Platform::AudioClip* {
        ++loads;
        return &phrase;
    };
    RecognitionAbTestSettings tweak;
    tweak.TweakAudioForAlternativeLanguage = true;

    // Just under the 6 s limit, so the phrase is added: 0.5 s and 5.9 s make the 6.4 s expected
    // below.
    const Platform::AudioClip& talk = Tone(5.9f, 1, 16000, 0.3f);
    const Platform::AudioClip& sent = GoogleRecognitionManager::ReworkClip(talk, tweak, loader);
    EXPECT_EQ(sent.channels(), 1);
    EXPECT_EQ(sent.frequency(), 16000);
    EXPECT_NEAR(sent.length(), 6.4f, 1e-4f);
    const std::vector<float> values = Values(sent);
    EXPECT_NEAR(Peak(values, 0, 8000), 1.0f, 1e-5f);              // the whole phrase normalized
    EXPECT_NEAR(Peak(values, 8000, values.size()), 1.0f, 1e-5f);  // and the talk
    // Sample 20 of the talk, where the peak of 0.3 has been raised to 1, so the bare sine is
    // expected.
    EXPECT_NEAR(values[8000 + 20], std::sin(6.2831853f * 440.0f * 20 / 16000), 1e-4f);  // the talk follows whole
    // Output sample 40 is the same moment as frame 80 of the 32000 Hz phrase. The tolerance is
    // wider here to leave room for the change of rate.
    EXPECT_NEAR(values[40], std::sin(6.2831853f * 440.0f * 40 / 16000), 2e-2f);         // the phrase at half its rate

    // The limit itself is excluded: a talk of exactly 6 s comes back as the very same clip, which
    // the address comparison proves, and the loader is not asked again.
    const Platform::AudioClip& six = Tone(6.0f, 1, 16000, 0.3f);
    EXPECT_EQ(&GoogleRecognitionManager::ReworkClip(six, tweak, loader), &six);
    EXPECT_EQ(loads, 1);
}

TEST_F(ReworkTest, NormalizeAndDuplicateDoublesTheTalkBeforeTheLengthTest) {
    int loads = 0;
    const GoogleRecognitionManager::PhraseLoader loader = [&](const std::string&) -> const Platform::AudioClip* {
        ++loads;
        return nullptr;
    };
    RecognitionAbTestSettings settings;
    settings.TweakAudioNormalizeAndDuplicate = true;
    settings.TweakAudioForAlternativeLanguage = true;
    // At 4 s the talk alone would get the phrase. Doubled to 8 s it is over the limit, so the
    // loader must not be called.
    const Platform::AudioClip& talk = Tone(4.0f, 1, 16000, 0.25f);
    const Platform::AudioClip& sent = GoogleRecognitionManager::ReworkClip(talk, settings, loader);
    EXPECT_FLOAT_EQ(sent.length(), 8.0f);
    EXPECT_EQ(loads, 0);
    const std::vector<float> values = Values(sent);
    EXPECT_NEAR(Peak(values, 0, 64000), 1.0f, 1e-5f);
    // One copy is 4 s at 16000 Hz, 64000 samples. Spot checks 997 samples apart compare the two
    // halves exactly, because the second is a plain repeat of the first.
    for (std::size_t i = 0; i < 64000; i += 997) EXPECT_EQ(values[i], values[i + 64000]) << i;

    // Shorter than 6 s once doubled, and no phrase to be had: the doubled talk is sent.
    const Platform::AudioClip& shortTalk = Tone(2.0f, 1, 16000, 0.25f);
    // Doubled, 2 s become 4 s, still below 6 s, so the loader is asked; it returns null and the
    // doubled clip stands.
    EXPECT_FLOAT_EQ(GoogleRecognitionManager::ReworkClip(shortTalk, settings, loader).length(), 4.0f);
    EXPECT_EQ(loads, 1);
    // With doubling off and no phrase available there is nothing to change, and the original clip
    // itself is returned, not a normalized copy.
    settings.TweakAudioNormalizeAndDuplicate = false;
    EXPECT_EQ(&GoogleRecognitionManager::ReworkClip(shortTalk, settings, loader), &shortTalk);
}

TEST_F(ReworkTest, APhraseWithoutSamplesIsSilenceOfItsLength) {
    // Created from a name and a length, without sample data. It still takes its 0.5 s in front of
    // the talk, giving 1.5 s in all.
    Platform::AudioClip& named = Platform::AudioClip::Create("Say_General_ThisIs", 0.5f);
    RecognitionAbTestSettings tweak;
    tweak.TweakAudioForAlternativeLanguage = true;
    const Platform::AudioClip& sent =
        GoogleRecognitionManager::ReworkClip(Tone(1.0f, 1, 16000, 0.5f), tweak, [&](const std::string&) { return &named; });
    EXPECT_NEAR(sent.length(), 1.5f, 1e-4f);
    const std::vector<float> values = Values(sent);
    // Normalizing must leave a silent phrase at exactly 0, with no division by its zero peak,
    // while the talk behind it is still raised to 1.
    EXPECT_EQ(Peak(values, 0, 8000), 0.0f);
    EXPECT_NEAR(Peak(values, 8000, values.size()), 1.0f, 1e-5f);
}

TEST(AudioClipUtil, NormalizePartScalesThatPartOnly) {
    struct Case {
        std::vector<float> buffer;
        int start, length;
        std::vector<float> expected;
    };
    // In the second row the part starts at index 1 and its peak is 0.25, so the gain is 4: -0.25
    // becomes -1 and 0.1 becomes 0.4, while the louder 0.5 in front of it is neither counted nor
    // scaled. A zero or negative length changes nothing.
    const std::vector<Case> cases = {
        {{0.5f, -0.25f, 0.1f}, 0, 3, {1.0f, -0.5f, 0.2f}},
        {{0.5f, -0.25f, 0.1f}, 1, 2, {0.5f, -1.0f, 0.4f}},
        {{0.5f, 0.0f, 0.0f}, 1, 2, {0.5f, 0.0f, 0.0f}},  // silent: unchanged
        {{0.5f, 0.2f}, 0, 0, {0.5f, 0.2f}},
        {{0.5f, 0.2f}, 1, -4, {0.5f, 0.2f}},
    };
    for (const Case& c : cases) {
        std::vector<float> buffer = c.buffer;
        AudioClipUtil::NormalizePart(buffer, c.start, c.length);
        EXPECT_EQ(buffer, c.expected) << c.start << " " << c.length;
    }
    std::vector<float> buffer = {0.5f, 0.2f};
    // A part that leaves the buffer is rejected, not cut to fit: start 1 and length 2 would end at
    // 3 in a buffer of 2.
    EXPECT_THROW(AudioClipUtil::NormalizePart(buffer, 1, 2), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClipUtil::NormalizePart(buffer, -1, 1), Platform::ArgumentOutOfRangeException);
}

TEST_F(ReworkTest, TrimSilenceKeepsTheSoundFromItsFirstToItsLastLoudSample) {
    // At a threshold of 0.1 the first loud sample is 0.5 at index 2 and the last is -0.6 at index
    // 4, judged by magnitude. The quiet 0.02 between them stays, which leaves 3 samples.
    const std::vector<float> samples = {0.0f, 0.01f, 0.5f, 0.02f, -0.6f, 0.01f, 0.0f};
    Platform::AudioClip& trimmed = AudioClipUtil::TrimSilence(samples, 0.1f, 1, 16000);
    EXPECT_EQ(trimmed.name(), "TempClip");
    ASSERT_EQ(trimmed.samples(), 3);
    std::vector<float> values(3);
    trimmed.GetData(values, 0);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.02f, -0.6f}));
    // With no sample above the threshold the outcome is a clip of 0 samples, not an exception.
    EXPECT_EQ(AudioClipUtil::TrimSilence(std::vector<float>{0.0f, 0.05f}, 0.1f, 1, 16000).samples(), 0);
}

TEST_F(ReworkTest, SaveWritesA16BitPcmWaveFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("wav-" + std::to_string(::getpid()));
    Platform::AudioClip& clip = Platform::AudioClip::Create("c", 2, 2, 8000);
    const std::vector<float> values = {0.5f, -0.5f, 1.0f, -1.0f};
    clip.SetData(values, 0);
    // Save is given a path without extension in a folder that does not exist yet; it has to create
    // "sub" and add ".wav".
    EXPECT_TRUE(AudioClipUtil::Save((folder / "sub" / "talk").string(), clip));
    const auto bytes = Platform::Files::ReadBytes(folder / "sub" / "talk.wav");
    // Removed before the checks, so a failing one leaves no files behind.
    std::filesystem::remove_all(folder);
    // The header takes 44 bytes, and 2 frames of 2 channels at 2 bytes each make 8 more.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    // Wave files store numbers with the low byte first, so they are put together byte by byte,
    // whatever the machine's own order.
    const auto u32 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    const auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 44u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(24), 8000u);
    // Bytes per second: 8000 frames of 2 channels at 2 bytes, 32000.
    EXPECT_EQ(u32(28), 8000u * 2 * 2);
    EXPECT_EQ(u32(40), 8u);
    // Samples are scaled by 32767 and cut towards zero: 0.5 gives 16383.5 and so 16383, and -0.5
    // gives -16383. Full scale is therefore -32767 on the negative side, not -32768.
    EXPECT_EQ(s16(44), 16383);
    EXPECT_EQ(s16(46), -16383);
    EXPECT_EQ(s16(48), 32767);
    EXPECT_EQ(s16(50), -32767);
}

}  // namespace
}  // namespace Parlorama
