/*
 * Drives the speech client through whole recordings with a fed microphone, scripted answers and a
 * clock set by hand. Each test starts a recording, steps the engine in frames of 0.02 s and
 * compares a journal that the fixture's handlers write, one line with its time for each event. The
 * times are exact because each test starts from a reset engine and only RunFrame moves time on.
 * Requests are read back from the scripted service, and answers arrive in a later frame than their
 * request.
 */
#include "platform/speech/CloudSpeechClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/speech/Microphone.h"
#include "platform/speech/ScriptedSpeechService.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/storage/Json.h"

namespace Platform {
namespace {

using Strings = std::vector<std::string>;

// Two decimals hide the small drift of summed float frame steps.
std::string At(const char* what) {
    char text[64];
    std::snprintf(text, sizeof text, "%s@%.2f", what, static_cast<double>(Time::unscaledTime()));
    return text;
}

// A journal line without its time: "failed@2.42 quota" -> "failed quota".
std::string WithoutTime(const std::string& line) {
    const auto at = line.find('@');
    if (at == std::string::npos) return line;
    const auto space = line.find(' ', at);
    return line.substr(0, at) + (space == std::string::npos ? "" : line.substr(space));
}

// Shared setup: a client with one trusted host, a scripted service and handlers that fill journal,
// talk and last.
class CloudSpeechClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that what is installed below is not undone by it.
        Engine::Reset();
        log = std::make_unique<RecordingLogSink>();
        // The clock is passed by address; as a fixture member it lives until after TearDown.
        Clock::Set(&clock);
        RuntimePermissions::SetGranted(std::string(Microphone::Permission), true);
        client = CloudSpeechClient::Instance();
        service = std::make_shared<ScriptedSpeechService>();
        client->SetService(service);
        client->SetTrustedHosts({"speech.test"});
        client->serviceUrl = "https://speech.test/v1/recognize";
        client->speechContexts = {{"hello", "goodbye"}, {"cat"}};
        client->SetAlternativeLanguage(SpeechLanguageCode::ru_RU);
        client->TalkBegan.Add([this] { journal.push_back(At("began")); });
        // This handler is added before those of the tests, so talk holds the clip as recorded even
        // when a later handler replaces args.clip.
        client->TalkEnded.Add([this](TalkEndedArgs& args) {
            journal.push_back(At("ended"));
            talk = args.clip;
        });
        client->RecognitionSucceeded.Add([this](const RecognitionResponse& r, const NetworkResponse& n) {
            // All transcripts of all results go on one line in order, so the journal does not show
            // which result each came from.
            std::string text = At("result");
            for (const auto& result : r.results)
                for (const auto& a : result.alternatives) text += " " + a.transcript;
            journal.push_back(text);
            last = n;
        });
        client->NetworkRequestFailed.Add([this](const NetworkResponse& n) {
            journal.push_back(At(n.isNetworkError ? "network error" : "failed") + " " + n.error);
            last = n;
        });
    }
    void TearDown() override {
        // The fixture lets go of the client and the service before the engine is reset.
        client.reset();
        service.reset();
        Engine::Reset();
    }

    static void RunFor(double seconds) {
        // Rounding is needed because a quotient such as 2.4 / 0.02 may fall just below 120, and
        // plain truncation would lose a frame.
        for (int i = static_cast<int>(std::lround(seconds / 0.02)); i > 0; --i) Engine::RunFrame(0.02f);
    }

    // 0.5 s of silence, 1.2 s of a tone, silence: recorded and sent by 2.4 s.
    void Talk() {
        // The sound is queued before recording starts, so the recording's first sample is the
        // start of the silence.
        MicrophoneFeed::QueueSilence(0.5f);
        MicrophoneFeed::QueueTone(0.5f, 1.2f);
        client->StartRecord();
        RunFor(2.4);
    }

    // UTC time stands still unless a test sets it; it does not follow the frames.
    ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000))};
    std::unique_ptr<RecordingLogSink> log;
    std::shared_ptr<CloudSpeechClient> client;
    std::shared_ptr<ScriptedSpeechService> service;
    Strings journal;
    Ref<AudioClip> talk;
    NetworkResponse last;
};

// Follows one talk from the microphone to the reported answer, checking events, request body,
// sound, times and the handling of the key.
TEST_F(CloudSpeechClientTest, RecordsTheTalkSendsItsBodyAndReportsTheAnswer) {
    client->SetApiKey("k&1");
    service->Enqueue(ScriptedSpeechAnswer::Transcripts({"hello", "hallo"}, 0.5f));
    std::vector<double> levels;
    client->MicrophoneAmplitudeChanged.Add([&](double peak, double) { levels.push_back(peak); });
    Talk();
    // The tone starts at 0.50 and needs five voiced blocks, hence 0.60. It stops at 1.70 and 0.7 s
    // of quiet end the talk at 2.40.
    EXPECT_EQ(journal, (Strings{"began@0.60", "ended@2.40"}));
    EXPECT_FALSE(client->IsRecording());
    EXPECT_FALSE(Microphone::IsRecording());
    ASSERT_TRUE(talk);
    // 2.40 - 0.50: the clip includes the quiet tail but not the silence before the tone.
    EXPECT_FLOAT_EQ(talk->length(), 1.9f);  // from the start of the tone
    EXPECT_FLOAT_EQ(client->LastRecordDuration(), 1.9f);
    // The 1.9 s from the tone's start hold 95 blocks of 0.02 s.
    EXPECT_EQ(levels.size(), 1u + 95u);  // the 25 quiet blocks before the tone raise once, each later one changes

    ASSERT_EQ(service->Requests().size(), 1u);
    const auto& request = service->Requests()[0];
    // The "&" of the key must be escaped, or it would start another query parameter.
    EXPECT_EQ(request.url, "https://speech.test/v1/recognize?key=k%261");
    const Json::Value body = Json::Parse(request.body);
    EXPECT_EQ(body["config"]["languageCode"], "en-GB");
    EXPECT_EQ(body["config"]["alternativeLanguageCodes"], Json::Value::array({"ru-RU"}));
    EXPECT_EQ(body["config"]["sampleRate"], 16000);
    EXPECT_EQ(body["config"]["channels"], 1);
    // The phrases of both speech contexts arrive as one flat list.
    EXPECT_EQ(body["config"]["phrases"], Json::Value::array({"hello", "goodbye", "cat"}));
    AudioClip& sent = Pcm16Base64ToClip(body["audio"]["content"].get<std::string>(), 1, 16000);
    ASSERT_EQ(sent.samples(), talk->samples());
    std::vector<float> a(static_cast<std::size_t>(sent.samples())), b(a.size());
    sent.GetData(a, 0);
    talk->GetData(b, 0);
    // Every 97th sample is compared. Rounding to 16 bits costs about half a step, so a tolerance
    // of one step suffices.
    for (std::size_t i = 0; i < a.size(); i += 97) EXPECT_NEAR(a[i], b[i], 1.0f / 32767) << i;
    // Sample 4 lies 0.11 of a cycle into the 440 Hz tone, about 0.319. Sample 0 would prove
    // nothing, since a sine starts at 0 just like silence.
    EXPECT_NEAR(b[4], 0.5f * std::sin(2 * 3.14159265f * 440 * 4 / 16000), 1e-5f);  // the tone's own start

    const auto sentAt = clock.UtcNow();
    // The clock moves by 480 ms while the frames below move by 500 ms, so the reported finish time
    // must come from the clock and not from frame time.
    clock.SetUtcNow(sentAt + std::chrono::milliseconds(480));
    // 25 frames lead from 2.40 to exactly 2.90, when the answer with its delay of 0.5 s is due.
    RunFor(0.5);
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[2], "result@2.90 hello hallo");
    EXPECT_EQ(last.url, "https://speech.test/v1/recognize");  // the key stays out of what is reported
    EXPECT_EQ(last.startTimeUtc, sentAt);
    EXPECT_EQ(last.finishTimeUtc, sentAt + std::chrono::milliseconds(480));
    EXPECT_EQ(std::string(last.uploadBody.begin(), last.uploadBody.end()), request.body);
    EXPECT_EQ(last.text, R"({"results":[{"alternatives":[{"transcript":"hello"},{"transcript":"hallo"}]}]})");
    // After SetApiKey the key is masked in log messages as well, in its unescaped form.
    Debug::Log("key k&1");
    EXPECT_EQ(log->entries().back().message, "key ***");
}

// The handlers run in the order they were added: the fixture's, one that throws and one that swaps
// the clip. The throw is logged once and must stop neither the third handler nor the request.
TEST_F(CloudSpeechClientTest, SendsTheClipTheHandlersLeaveAndSurvivesAThrowingOne) {
    client->TalkEnded.Add([](TalkEndedArgs&) { throw std::runtime_error("bad listener"); });
    client->TalkEnded.Add([](TalkEndedArgs& args) { args.clip = AudioClip::Create("reworked", 800, 2, 32000); });
    Talk();
    EXPECT_EQ(log->Count(LogType::Error), 1u);
    EXPECT_TRUE(log->Contains(LogType::Error, "bad listener"));
    ASSERT_EQ(service->Requests().size(), 1u);
    const Json::Value body = Json::Parse(service->Requests()[0].body);
    EXPECT_EQ(body["config"]["sampleRate"], 32000);
    EXPECT_EQ(body["config"]["channels"], 2);
    // 800 frames of 2 channels and 2 bytes are 3200 bytes: 1066 full groups of three and a padded
    // one, so 1067 * 4 = 4268 characters.
    EXPECT_EQ(body["audio"]["content"].get<std::string>().size(), 800u * 2 * 2 / 3 * 4 + 4);
    EXPECT_FLOAT_EQ(client->LastRecordDuration(), 1.9f);  // what was recorded
}

// Checks how each kind of answer is reported, sending the same recording again for each case.
TEST_F(CloudSpeechClientTest, AnswersAndFailuresOfTheService) {
    Talk();
    RunFor(0.1);  // the default answer: no results
    ASSERT_EQ(journal.size(), 3u);
    // The default answer has no delay and was asked for at 2.40, so it comes one frame later.
    EXPECT_EQ(journal[2], "result@2.42");
    struct Case {
        ScriptedSpeechAnswer answer;
        const char* outcome;
    };
    // A result without alternatives and a null result list count as an empty success. A list of
    // the wrong type or a transcript that is a number makes the whole answer unreadable, which is
    // a failure but not a network error.
    const Case cases[] = {
        {ScriptedSpeechAnswer::Results({{"a", "b"}, {"c"}}), "result a b c"},
        {ScriptedSpeechAnswer::Text(R"({"results": [{}], "extra": 1})"), "result"},
        {ScriptedSpeechAnswer::Text(R"({"results": null})"), "result"},
        {ScriptedSpeechAnswer::NetworkError("offline"), "network error offline"},
        {ScriptedSpeechAnswer::Error("quota"), "failed quota"},
        {ScriptedSpeechAnswer::Error(""), "failed "},
        {ScriptedSpeechAnswer::Text("<html>"), "failed Unreadable speech answer"},
        {ScriptedSpeechAnswer::Text(R"({"results": 5})"), "failed Unreadable speech answer"},
        {ScriptedSpeechAnswer::Text(R"({"results": [{"alternatives": [{"transcript": 7}]}]})"), "failed Unreadable speech answer"},
    };
    for (const Case& c : cases) {
        journal.clear();
        service->Enqueue(c.answer);
        client->RetryLastRecognitionRequest();
        // One frame is enough, as none of the cases has a delay.
        Engine::RunFrame(0.02f);
        ASSERT_EQ(journal.size(), 1u) << c.outcome;
        EXPECT_EQ(WithoutTime(journal[0]), c.outcome);
        EXPECT_FALSE(last.uploadBody.empty());  // every outcome carries the request
    }
    // The first talk plus one retry per case; all bodies must be equal, so a retry sends the
    // recorded request unchanged.
    EXPECT_EQ(service->Requests().size(), 1u + std::size(cases));
    for (const auto& request : service->Requests()) EXPECT_EQ(request.body, service->Requests()[0].body);
}

// An address must use https and its whole host must match a trusted one; a trusted name as a mere
// prefix is not enough.
TEST_F(CloudSpeechClientTest, RefusedAddressesAndNoServiceSendNothing) {
    client->SetApiKey("secret");
    client->SetTrustedHosts({"speech.test", "other.test"});
    struct Case {
        const char* url;
        const char* outcome;
    };
    // The accepted address must stay last: requests are never cleared, and the outcome below reads
    // as "sent" as soon as there is one. It also shows that user part, port and letter case do not
    // disturb the host match, and that the key goes before the fragment.
    for (const Case& c : {Case{"http://speech.test/v1", "failed Refused speech address speech.test"},
                          Case{"https://evil.test/v1?x=1", "failed Refused speech address evil.test"},
                          Case{"https://speech.test.evil.test/", "failed Refused speech address speech.test.evil.test"},
                          Case{"speech.test/v1", "failed Refused speech address speech.test/v1"},
                          Case{"https://u@OTHER.test:8443/v1#top", "sent https://u@OTHER.test:8443/v1?key=secret#top"}}) {
        journal.clear();
        client->serviceUrl = c.url;
        Talk();
        ASSERT_EQ(journal.size(), 2u) << c.url;  // began, ended; an address failure comes in a later frame
        Engine::RunFrame(0.02f);
        const std::string outcome =
            service->Requests().empty() ? WithoutTime(journal.back()) : "sent " + service->Requests().back().url;
        EXPECT_EQ(outcome, c.outcome) << c.url;
    }

    // The fixture keeps its own pointer to the service, so its request count can still be read at
    // the end.
    client->SetService(nullptr);
    journal.clear();
    client->RetryLastRecognitionRequest();
    // The failure is not raised inside the retry call but in the next frame, like an answer.
    EXPECT_TRUE(journal.empty());
    Engine::RunFrame(0.02f);
    EXPECT_EQ(journal, (Strings{At("network error") + " No speech service"}));
    EXPECT_EQ(service->Requests().size(), 1u);
}

// Runs several recordings in a row in one engine, so the times in the journal go on from part to
// part.
TEST_F(CloudSpeechClientTest, AbortsAndEndsOfTheRecording) {
    // Abort forgets an answer on its way.
    service->Enqueue(ScriptedSpeechAnswer::Transcripts({"late"}, 1.0f));
    Talk();
    client->Abort();
    // The answer would have come at 3.40; running to 3.90 shows that it stays away.
    RunFor(1.5);
    EXPECT_EQ(journal, (Strings{"began@0.60", "ended@2.40"}));

    // Aborting the recording while the child talks sends nothing.
    journal.clear();
    // This tone starts at 3.90 and is noticed at 4.00. The abort comes at 4.40, in the middle of
    // it.
    MicrophoneFeed::QueueTone(0.5f, 1.0f);
    client->StartRecord();
    RunFor(0.5);
    client->AbortRecording();
    EXPECT_FALSE(Microphone::IsRecording());
    // Left alone, the talk would have ended at 5.60 (tone until 4.90 and 0.7 s of quiet), so
    // running to 5.90 would show an event that slipped through.
    RunFor(1.5);
    EXPECT_EQ(journal, (Strings{"began@4.00"}));
    EXPECT_EQ(service->Requests().size(), 1u);

    // The time-out after detection ends a long talk; a full microphone ends one without it.
    journal.clear();
    client->SetRecordingTimeout(1.0f);
    MicrophoneFeed::Clear();
    // A tone this long never goes quiet in the recordings below, so only the time-out or the full
    // microphone can end them.
    MicrophoneFeed::QueueTone(0.5f, 10.0f);
    client->StartRecord();
    RunFor(1.5);
    // Recording starts at 5.90 and talk is noticed at 6.00, from where the time-out of 1 s counts.
    // The clip reaches back to 5.90, hence 1.1 s.
    EXPECT_EQ(journal, (Strings{"began@6.00", "ended@7.00", "result@7.02"}));
    EXPECT_FLOAT_EQ(talk->length(), 1.1f);

    journal.clear();
    client->SetRecordingTimeout(0.0f);
    // With no time-out and the tone still playing, the recording that starts at 7.40 ends when its
    // 1 s is full, at 8.40.
    client->maxRecordSeconds = 1;
    client->StartRecord();
    RunFor(1.5);
    EXPECT_EQ(journal, (Strings{"began@7.50", "ended@8.40", "result@8.42"}));
    EXPECT_FLOAT_EQ(talk->length(), 1.0f);

    // Without the permission nothing records.
    journal.clear();
    RuntimePermissions::SetGranted(std::string(Microphone::Permission), false);
    // Sound is still queued at this point, so the empty journal is due to the missing permission
    // and not to silence.
    client->StartRecord();
    EXPECT_FALSE(client->IsRecording());
    RunFor(1.0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace Platform
