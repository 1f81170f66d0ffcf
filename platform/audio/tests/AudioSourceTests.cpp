/*
 * Drives one audio source through hand-stepped engine frames and checks what it reports about
 * playback, position and settings. The fixture gives each test a fresh node carrying a single
 * source; a test then moves time on with Engine::RunFrame or RunFrames, so results can be worked
 * out from the step sizes. Clip playback and one-shots are told apart: playing() holds while
 * either sounds, whereas time() tells the clip's position alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Platform {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class AudioSources : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = &SceneNode::Create("speaker");
        source = &node->AddComponent<AudioSource>();
    }

    // Frames run until the source is silent (at most limit).
    int FramesUntilSilent(int limit = 1000) {
        // Counts from 1, so the result is the number of frames run; -1 for a source that outlasts
        // the limit matches no expected count and keeps a stuck source from hanging the test.
        for (int frame = 1; frame <= limit; ++frame) {
            Engine::RunFrame(kStep);
            if (!source->playing()) return frame;
        }
        return -1;
    }

    SceneNode* node = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSources, AClipPlaysForItsLengthOverThePitch) {
    struct Case {
        float pitch;
        int lastFrames[2];  // float steps may land either side of the end
    };
    // Frames are length / pitch / step: 1 s at pitch 2 lasts 0.5 s, or 30 steps of 1/60. Rounding
    // can leave the sum just under the end, which takes one more frame.
    const Case cases[] = {{1.0f, {60, 61}}, {2.0f, {30, 31}}, {0.5f, {120, 121}}};
    AudioClip& clip = AudioClip::Create("one second", 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        source->SetClip(clip);
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->playing());
        EXPECT_THAT(FramesUntilSilent(), ::testing::AnyOf(c.lastFrames[0], c.lastFrames[1]));
        EXPECT_FLOAT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSources, ALoopingClipWrapsAndTheTimeScaleDoesNotSlowIt) {
    source->SetClip(AudioClip::Create("loop", 1.0f));
    source->SetLoop(true);
    source->Play();
    // A scale of 0 would freeze playback if it ran on scaled time. Three frames of 0.5 s give 1.5
    // s, which wraps in the 1 s loop to 0.5.
    Time::SetTimeScale(0.0f);
    Engine::RunFrames(3, 0.5f);
    EXPECT_TRUE(source->playing());
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
    source->SetLoop(false);
    Engine::RunFrame(0.5f);
    EXPECT_FALSE(source->playing());
}

TEST_F(AudioSources, OneShotsSoundBesideTheClipUntilTheirOwnEnd) {
    AudioClip& shortClip = AudioClip::Create("short", 0.5f);
    AudioClip& longClip = AudioClip::Create("long", 1.0f);
    source->SetClip(shortClip);
    source->Play();
    source->PlayOneShot(longClip, 0.5f);
    // 0.75 s is past the short clip's 0.5 s but before the long one's 1 s; the fourth frame then
    // lands exactly on 1, as 0.25 has no rounding error.
    Engine::RunFrames(3, 0.25f);
    EXPECT_EQ(source->clip(), &shortClip);
    EXPECT_TRUE(source->playing());  // the clip has ended, the one-shot has not
    Engine::RunFrame(0.25f);
    EXPECT_FALSE(source->playing());

    source->Play();
    source->PlayOneShot(longClip);
    source->PlayOneShot(shortClip);
    Engine::RunFrame(0.1f);
    source->Stop();
    EXPECT_FALSE(source->playing());
    Engine::RunFrame(0.1f);
    EXPECT_FALSE(source->playing());
}

TEST_F(AudioSources, PlayStartsFromThePositionOrRestartsAPlayingClip) {
    source->SetClip(AudioClip::Create("clip", 2.0f));
    source->SetTime(5.0f);
    EXPECT_FLOAT_EQ(source->time(), 2.0f);  // clamped to the length
    source->SetTime(1.5f);
    source->Play();
    Engine::RunFrame(0.25f);
    EXPECT_NEAR(source->time(), 1.75f, 1e-6f);
    // Play on a clip that is already playing goes back to 0, while the earlier Play on a silent
    // source kept the 1.5 set before it.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    Engine::RunFrame(0.25f);
    source->Pause();
    EXPECT_FALSE(source->playing());
    // Paused time does not count: the position stays at 0.25, and the 0.5 s after Resume brings it
    // to 0.75.
    Engine::RunFrame(0.5f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-6f);
    source->Resume();
    EXPECT_TRUE(source->playing());
    Engine::RunFrame(0.5f);
    EXPECT_NEAR(source->time(), 0.75f, 1e-6f);

    // A new clip, even the same one, ends the clip's playback; one-shots go on.
    source->PlayOneShot(source->clip());
    source->SetClip(source->clip());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->playing());
    source->Stop();
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->playing());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->SetTime(1.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSources, DisablingOrDeactivatingStopsAndAnInactiveSourceDoesNotStart) {
    AudioClip& clip = AudioClip::Create("clip", 1.0f);
    source->SetClip(clip);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->playing());
    source->SetEnabled(true);
    source->Play();
    source->PlayOneShot(clip);
    node->SetActive(false);
    EXPECT_FALSE(source->playing());

    // Set up only now, so the count covers just the two refused starts, one warning each.
    RecordingLogSink log;
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->playing());
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    node->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->playing());
}

TEST_F(AudioSources, ADestroyedClipFallsSilent) {
    AudioClip& clip = AudioClip::Create("clip", 1.0f);
    // Held as a Ref so that it can still be passed after the clip is destroyed; the last check
    // shows that such a Ref counts as null.
    const Ref<AudioClip> other = AudioClip::Create("other", 1.0f);
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(other);
    EngineObject::DestroyImmediate(clip);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_TRUE(source->playing());
    EngineObject::DestroyImmediate(other);
    EXPECT_FALSE(source->playing());
    Engine::RunFrame(kStep);
    EXPECT_FALSE(source->playing());
    EXPECT_THROW(source->PlayOneShot(other), ArgumentNullException);
}

TEST_F(AudioSources, SettingsAreCheckedAndCopiedButPlaybackIsNot) {
    // Volumes out of range are clamped to 0..1, but NaN has no nearest bound and throws; a bad
    // pitch throws instead of being clamped.
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_THROW(source->SetVolume(std::numeric_limits<float>::quiet_NaN()), ArgumentException);
    EXPECT_THROW(source->SetPitch(-1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(source->SetPitch(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeException);
    EXPECT_THROW(source->SetTime(std::numeric_limits<float>::quiet_NaN()), ArgumentException);

    AudioClip& clip = AudioClip::Create("clip", 1.0f);
    AudioMixer& mixer = DataAsset::Create<AudioMixer>();
    source->SetClip(clip);
    source->SetVolume(0.25f);
    source->SetPitch(1.5f);
    source->SetLoop(true);
    source->SetMute(true);
    source->SetOutputGroup(mixer.master());
    // The original must be playing here, or the copy's silence would prove nothing.
    source->Play();
    AudioSource& copy = *EngineObject::Instantiate(*node).GetComponent<AudioSource>();
    EXPECT_EQ(copy.clip(), &clip);
    EXPECT_FLOAT_EQ(copy.volume(), 0.25f);
    EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
    EXPECT_TRUE(copy.loop());
    EXPECT_TRUE(copy.mute());
    EXPECT_EQ(copy.outputGroup(), &mixer.master());
    EXPECT_FALSE(copy.playing());

    // Content sets the same settings through the registered members.
    const Type& type = TypeOf<AudioSource>();
    // 2 reads back as 1, so setting by property keeps to the same clamp as SetVolume.
    type.GetProperty("volume")->SetValue(&copy, Any(2.0f));
    type.GetProperty("pitch")->SetValue(&copy, Any(0.5f));
    type.GetProperty("loop")->SetValue(&copy, Any(false));
    type.GetProperty("mute")->SetValue(&copy, Any(false));
    EXPECT_FLOAT_EQ(copy.volume(), 1.0f);
    EXPECT_FLOAT_EQ(copy.pitch(), 0.5f);
    EXPECT_FALSE(copy.loop());
    EXPECT_FALSE(copy.mute());
}

TEST_F(AudioSources, TheLogRecordsPlaysOneShotsAndStopsThatEndedSomething) {
    AudioClip& clip = AudioClip::Create("hello", 1.0f);
    AudioLog log;
    source->Stop();  // nothing sounds: no entry
    source->SetClip(clip);
    source->SetVolume(0.5f);
    // Moves the frame number to 1, which the first two entries carry.
    Engine::RunFrame(kStep);
    source->Play();
    source->PlayOneShot(clip, 0.25f);
    Engine::RunFrame(kStep);
    // Ends the clip and the one-shot together but adds a single entry, with the source's volume of
    // 0.5 rather than the one-shot's 0.25.
    source->Stop();
    source->Play();
    source->SetEnabled(false);
    {
        // While the inner log lives it takes the entries alone: its Play is missing from the outer
        // list, which goes on after the block with the Stop that ends that Play.
        AudioLog inner;
        source->SetEnabled(true);
        source->Play();
        EXPECT_EQ(inner.entries().size(), 1u);
    }
    source->Stop();

    struct Expected {
        AudioLogEvent event;
        int frame;
        float volume;
    };
    const Expected expected[] = {{AudioLogEvent::Play, 1, 0.5f}, {AudioLogEvent::OneShot, 1, 0.25f},
                                 {AudioLogEvent::Stop, 2, 0.5f}, {AudioLogEvent::Play, 2, 0.5f},
                                 {AudioLogEvent::Stop, 2, 0.5f}, {AudioLogEvent::Stop, 2, 0.5f}};
    ASSERT_EQ(log.entries().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const AudioLogEntry& e = log.entries()[i];
        EXPECT_EQ(e.event, expected[i].event);
        EXPECT_EQ(e.frame, expected[i].frame);
        EXPECT_EQ(e.node, "speaker");
        EXPECT_EQ(e.clip, "hello");
        EXPECT_FLOAT_EQ(e.volume, expected[i].volume);
    }
    EXPECT_EQ(log.Count(AudioLogEvent::Stop), 3u);
}

TEST_F(AudioSources, VolumeFadesRunOnTheTweenLayer) {
    source->SetVolume(0.8f);
    // Linear makes the midpoint predictable: halfway through 0.5 s, 0.8 has fallen to 0.4.
    AudioTweens::Fade(*source, 0.0f, 0.5f).SetEase(Ease::Linear);
    Engine::RunFrame(0.25f);
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);
    Engine::RunFrame(0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);

    Tween fade = AudioTweens::Fade(*source, 1.0f, 1.0f);
    // The tween's target goes away in mid-fade; after the next frame the tween must have ended by
    // itself.
    EngineObject::DestroyImmediate(*node);
    Engine::RunFrame(0.25f);
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace Platform
