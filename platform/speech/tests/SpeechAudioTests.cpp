/*
 * Checks speech language codes, the conversion of clips to Base64 PCM and back, microphone
 * recording and voice detection. The audio fixtures reset the engine around each test, and the
 * microphone one also grants the recording permission. Microphone tests queue sound in
 * MicrophoneFeed, call Start and then move time by hand with Engine::RunFrame, so positions can be
 * compared as exact sample counts. The detector tests need no engine: Tone and Concat build a
 * signal, and Detect feeds it in pieces and notes the frame counts at which talk began and ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "platform/speech/Microphone.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/speech/SpeechLanguageCode.h"
#include "platform/speech/VoiceDetector.h"

namespace Platform {
namespace {

// The reset on both sides keeps engine state from leaking into a test from the one before it, or
// out of it into the next.
class SpeechAudioTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST(SpeechLanguageCode, ParsesExactNamesOnlyAndWritesRegionTags) {
    struct Case {
        const char* text;
        bool parses;
    };
    for (const Case& c : {Case{"en_GB", true}, Case{"ru_RU", true}, Case{"en-GB", false}, Case{"EN_GB", false},
                          Case{"en_gb", false}, Case{" en_GB", false}, Case{"0", false}, Case{"", false}}) {
        // No case names pt_BR, so finding it unchanged after a refusal proves that a failed parse
        // leaves the output alone.
        SpeechLanguageCode code = SpeechLanguageCode::pt_BR;
        EXPECT_EQ(TryParseSpeechLanguageCode(c.text, code), c.parses) << c.text;
        if (!c.parses) {
            EXPECT_EQ(code, SpeechLanguageCode::pt_BR) << c.text;
        }
    }
    SpeechLanguageCode code{};
    ASSERT_TRUE(TryParseSpeechLanguageCode("ru_RU", code));
    EXPECT_EQ(code, SpeechLanguageCode::ru_RU);
    EXPECT_EQ(ToRegionTag(SpeechLanguageCode::en_GB), "en-GB");
    EXPECT_EQ(ToRegionTag(SpeechLanguageCode::ru_RU), "ru-RU");
    EXPECT_THROW(ToRegionTag(static_cast<SpeechLanguageCode>(-1)), ArgumentOutOfRangeException);
}

TEST_F(SpeechAudioTest, PcmThroughBase64AndBackStaysWithinOneStep) {
    // Twelve values in two channels make the 6 frames of the clip. Besides ordinary levels they
    // hold one smaller than a 16-bit step (1e-5), two out of range (2 and -3) and a NaN.
    const std::vector<float> values{0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1e-5f, 0.33333f, -0.99999f, 2.0f, -3.0f,
                                    std::numeric_limits<float>::quiet_NaN(), 0.75f};
    AudioClip& clip = AudioClip::Create("stereo", 6, 2, 22050);
    clip.SetData(values, 0);
    const std::string base64 = ClipToPcm16Base64(clip);
    // The bytes are 00 00, FF 7F and 01 80. Six bytes fill exactly eight Base64 characters, so
    // this prefix does not depend on the fourth sample.
    EXPECT_EQ(base64.substr(0, 8), "AAD/fwGA");  // 0, 32767, -32767 little-endian

    AudioClip& back = Pcm16Base64ToClip(base64, 2, 22050, "back");
    EXPECT_EQ(back.samples(), 6);
    EXPECT_EQ(back.channels(), 2);
    EXPECT_EQ(back.frequency(), 22050);
    std::vector<float> read(values.size());
    ASSERT_TRUE(back.GetData(read, 0));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // NaN is handled before the clamp because its comparisons with the bounds are false: it
        // would come out as NaN, and EXPECT_NEAR would fail whatever was read.
        const float expected = std::isnan(values[i]) ? 0.0f : std::clamp(values[i], -1.0f, 1.0f);
        EXPECT_NEAR(read[i], expected, 1.0f / 32767) << i;
    }
}

TEST_F(SpeechAudioTest, PcmEdgeCases) {
    // A clip known by its length alone is silence of that length.
    AudioClip& named = AudioClip::Create("named", 0.001f);
    const std::string silence = ClipToPcm16Base64(named);
    // Starts at 1, so the zeros checked below can only have come from the clip.
    std::vector<float> read(static_cast<std::size_t>(named.samples()), 1.0f);
    AudioClip& back = Pcm16Base64ToClip(silence, 1, AudioClip::kDefaultFrequency);
    ASSERT_EQ(back.samples(), named.samples());
    ASSERT_TRUE(back.GetData(read, 0));
    for (float v : read) EXPECT_EQ(v, 0.0f);
    // -32768, which no clip writes, still reads as -1.
    AudioClip& lowest = Pcm16Base64ToClip("AIA=", 1, 16000);
    std::vector<float> one(1);
    ASSERT_TRUE(lowest.GetData(one, 0));
    // The bytes 00 80 are -32768. Divided by 32767 that would be about -1.00003, so the exact
    // comparison also shows that the result stays in range.
    EXPECT_EQ(one[0], -1.0f);

    EXPECT_EQ(Pcm16Base64ToClip("", 1, 16000).samples(), 0);
    EXPECT_THROW(Pcm16Base64ToClip("AAD", 1, 16000), FormatException);       // not Base64
    EXPECT_THROW(Pcm16Base64ToClip("AA==", 1, 16000), FormatException);      // half a sample
    EXPECT_THROW(Pcm16Base64ToClip("AAAA", 2, 16000), FormatException);      // half a stereo frame
    // Three bytes are no whole number of samples either, so the exception type shows that the
    // channel count is judged before the data.
    EXPECT_THROW(Pcm16Base64ToClip("AAAA", 0, 16000), ArgumentOutOfRangeException);
}

// ---- Microphone ------------------------------------------------------------------------------

class MicrophoneTest : public SpeechAudioTest {
protected:
    // The permission is granted after the base's reset, so the reset cannot take it back.
    void SetUp() override {
        SpeechAudioTest::SetUp();
        RuntimePermissions::SetGranted(std::string(Microphone::Permission), true);
    }
};

TEST_F(MicrophoneTest, WithoutThePermissionNothingRecords) {
    RuntimePermissions::SetGranted(std::string(Microphone::Permission), false);
    // Created before Start so that it is already there when the warning is logged.
    RecordingLogSink log;
    EXPECT_FALSE(Microphone::Start(16000, 5));
    EXPECT_FALSE(Microphone::IsRecording());
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "android.permission.RECORD_AUDIO"));
    Engine::RunFrame(0.1f);
    EXPECT_EQ(Microphone::Position(), 0);
}

TEST_F(MicrophoneTest, WritesTheFeedByTheUnscaledStepUntilFull) {
    // At 16 kHz the feed holds 160 samples of silence followed by 160 of tone, which fill indexes
    // 0 to 319 of the clip.
    MicrophoneFeed::QueueSilence(0.01f);
    MicrophoneFeed::QueueTone(0.5f, 0.01f, 1000.0f);
    Ref<AudioClip> clip = Microphone::Start(16000, 1);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 16000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_TRUE(Microphone::IsRecording());

    Time::SetTimeScale(0.0f);  // a paused game still hears the child
    Engine::RunFrame(1.0f / 60);
    // 16000 / 60 is 266.67, rounded to 267. Two steps make 533.33, hence 533 below, where rounding
    // each step by itself would give 534.
    EXPECT_EQ(Microphone::Position(), 267);
    Engine::RunFrame(1.0f / 60);
    EXPECT_EQ(Microphone::Position(), 533);  // rounded on the total, no drift
    std::vector<float> values(320);
    ASSERT_TRUE(clip->GetData(values, 0));
    EXPECT_EQ(values[159], 0.0f);
    // Index 164 is four samples into the tone: 4 * 1000 / 16000 is a quarter of a period, where
    // the sine is at its peak.
    EXPECT_NEAR(values[160 + 4], 0.5f, 1e-5f);  // a quarter period of 1 kHz at 16 kHz
    // Two frames cover 0.033 s, more than the 0.02 s queued, so the feed is used up and the rest
    // of the recording is silence.
    EXPECT_DOUBLE_EQ(MicrophoneFeed::QueuedSeconds(), 0.0);

    // The step is longer than what is left of the one-second clip, so the position must stop at
    // its length instead of running past it.
    Engine::RunFrame(2.0f);
    EXPECT_EQ(Microphone::Position(), 16000);
    EXPECT_FALSE(Microphone::IsRecording());

    // A new recording replaces the clip; End stops the writing.
    Ref<AudioClip> next = Microphone::Start(8000, 2);
    Engine::RunFrame(0.5f);
    EXPECT_FALSE(clip);  // destroyed with the frame
    EXPECT_TRUE(next);
    Microphone::End();
    Engine::RunFrame(0.5f);
    // Half a second at 8 kHz is 4000 samples. The clip has room for 16000, so only End can have
    // kept the second half second from being written.
    EXPECT_EQ(Microphone::Position(), 4000);
    EXPECT_THROW(Microphone::Start(0, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(Microphone::Start(16000, 0), ArgumentOutOfRangeException);
}

TEST_F(MicrophoneTest, QueuedClipsAreMixedToMonoAndResampled) {
    AudioClip& stereo = AudioClip::Create("stereo", 4, 2, 8000);
    stereo.SetData(std::vector<float>{0.2f, 0.4f, 0.4f, 0.8f, 0.6f, 1.0f, 0.0f, 0.0f}, 0);
    MicrophoneFeed::QueueClip(stereo);
    Ref<AudioClip> clip = Microphone::Start(16000, 1);
    Engine::RunFrame(0.001f);  // 16 frames
    std::vector<float> values(10);
    ASSERT_TRUE(clip->GetData(values, 0));
    // The stereo frames average to 0.3, 0.6, 0.8 and 0. Going from 8 to 16 kHz puts one
    // interpolated value after each, such as 0.45 between 0.3 and 0.6, and silence follows once
    // the clip is used up.
    const std::vector<float> expected{0.3f, 0.45f, 0.6f, 0.7f, 0.8f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-6f) << i;
}

// ---- Voice detection ---------------------------------------------------------------------------

std::vector<float> Tone(float amplitude, double seconds, int frequency = 16000) {
    // Rounded rather than cut off: durations such as 0.08 have no exact binary form, and one lost
    // frame would shift the positions the tests compare exactly.
    std::vector<float> out(static_cast<std::size_t>(std::llround(seconds * frequency)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / frequency));
    return out;
}

std::vector<float> Concat(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// -1 means that the event was never seen, as 0 could be a frame count.
struct Seen {
    std::vector<VoiceEvent> events;
    std::int64_t beganAt = -1;
    std::int64_t endedAt = -1;
};

// Feeds in pieces of 100 frames, noting the frames fed when talking began and ended.
Seen Detect(VoiceDetector& detector, const std::vector<float>& samples) {
    Seen seen;
    for (std::size_t at = 0; at < samples.size(); at += 100) {
        // Feed appends to the list, so only the entries from this index on belong to the current
        // piece. A piece of 100 frames does not divide the 320-frame block, so blocks also have to
        // be put together across calls.
        const std::size_t before = seen.events.size();
        detector.Feed(std::span(samples).subspan(at, std::min<std::size_t>(100, samples.size() - at)), seen.events);
        for (std::size_t i = before; i < seen.events.size(); ++i) {
            if (seen.events[i].kind == VoiceEvent::Kind::Began) seen.beganAt = detector.FramesFed();
            if (seen.events[i].kind == VoiceEvent::Kind::Ended) seen.endedAt = detector.FramesFed();
        }
    }
    return seen;
}

TEST(VoiceDetector, TalkBeginsAfterATenthOfVoiceAndEndsAfterSevenTenthsOfQuiet) {
    VoiceDetector detector(16000);
    const Seen seen = Detect(detector, Concat({Tone(0, 0.5), Tone(0.5f, 1.2), Tone(0, 3.0)}));
    EXPECT_EQ(seen.beganAt, 9600);   // 0.6 s: 0.1 s into the tone
    // The start is dated back to the first voiced block at 0.5 s, not to the moment of detection
    // five blocks (1600 frames) later.
    EXPECT_EQ(detector.TalkStart(), 8000);
    // The tone ends at 1.7 s, frame 27200, and 0.7 s of quiet adds 11200.
    EXPECT_EQ(seen.endedAt, 38400);  // 2.4 s: 0.7 s after its end
    EXPECT_EQ(detector.TalkEnd(), 38400);
    EXPECT_EQ(detector.state(), VoiceDetector::State::Ended);
    EXPECT_EQ(detector.FramesFed(), 38400);  // nothing is read after the end

    // One level per 20 ms block: the tone's peak, and the running average of the peaks.
    std::vector<VoiceEvent> levels;
    for (const VoiceEvent& e : seen.events)
        if (e.kind == VoiceEvent::Kind::Level) levels.push_back(e);
    // 38400 frames in blocks of 320 make 120 levels. Block 24 is the last silent one and block 25
    // the first of the tone.
    ASSERT_EQ(levels.size(), 120u);
    EXPECT_EQ(levels[24].peak, 0.0f);
    EXPECT_NEAR(levels[25].peak, 0.5f, 1e-3f);
    // 25 silent blocks and one with a peak of 0.5 are averaged over 26 blocks, about 0.019.
    EXPECT_NEAR(levels[25].average, 0.5f / 26, 1e-4f);
}

TEST(VoiceDetector, TimeOutAfterDetectionAndShortSounds) {
    VoiceDetector timed(16000, {}, 1.0f);
    const Seen seen = Detect(timed, Concat({Tone(0, 0.2), Tone(0.5f, 5.0)}));
    EXPECT_EQ(seen.beganAt, 4800);
    // The tone lasts until 5.2 s, so no quiet can have ended the talk here; only the one-second
    // limit can.
    EXPECT_EQ(seen.endedAt, 4800 + 16000);  // 1 s after detection
    EXPECT_EQ(timed.TalkStart(), 3200);

    // 80 ms of voice, a quiet block, 80 ms again: never 100 ms in a row. Quiet or at the
    // threshold is no voice.
    VoiceDetector detector(16000);
    // 80 ms are four blocks, one short of the five needed, and the quiet block starts the count
    // again. The closing 3200 samples last ten blocks, so they would begin a talk if a level of
    // 0.02 counted as voice.
    const Seen blips = Detect(detector, Concat({Tone(0.5f, 0.08), Tone(0, 0.02), Tone(0.5f, 0.08), Tone(0, 0.1),
                                             std::vector<float>(3200, 0.02f)}));
    EXPECT_EQ(blips.beganAt, -1);
    EXPECT_EQ(detector.state(), VoiceDetector::State::Waiting);

    EXPECT_THROW(VoiceDetector(16000, VoiceDetectorSettings{.BlockSeconds = 0}), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Platform
