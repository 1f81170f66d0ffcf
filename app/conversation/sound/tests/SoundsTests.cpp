/*
 * Checks sound behaviour against simulated time: the fixture starts a test app, sequences are
 * started on its sounds manager, and frames are run by hand. The audio log tells what started and
 * when, the engine clock tells when a sequence ended, and the app's log lines show what was
 * reported. Expected times are sums of clip lengths and gaps, 0.1 s after a clip passed by pointer
 * and 0.05 s after one passed by reference. Further cases cover the slowed source, what stops a
 * sequence, phrase clips by language, localized sounds and finding a language by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/conversation/tests/BundleSupport.h"
#include "app/shell/startup/AppContext.h"
#include "app/testing/TestApp.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Parlorama {
namespace {

using Kestrel::Engine::AudioClipReference;
using Platform::AudioClip;
using Testing::TestApp;

// The started app's sounds manager; frames of 0.05 s. Plays() lists the clip starts on the
// manager's sources since the last Clear, with the seconds since the first.
class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Start();
        sounds = &AppContext::GetService<SoundsManager>();
        audio = std::make_unique<Platform::AudioLog>();
    }
    void TearDown() override { audio.reset(); }
    static void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a product just under a
        // whole number loses no frame: 0.2 s gives 4 frames, 5 s gives 100.
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) Platform::Engine::RunFrame(0.05f);
    }
    struct Play {
        std::string clip;
        float at;
    };
    std::vector<Play> Plays() const {
        std::vector<Play> plays;
        // -1 means no start seen yet. The first matching entry sets the zero, so starts in frames
        // 40 and 62 give 0 and 22 * 0.05 = 1.1 s.
        int first = -1;
        for (const Platform::AudioLogEntry& entry : audio->entries()) {
            // Entries of other nodes are dropped before they can set the zero frame.
            if (entry.event != Platform::AudioLogEvent::Play || entry.node != SoundsManager::SceneNodeName) continue;
            if (first < 0) first = entry.frame;
            plays.push_back({entry.clip, static_cast<float>(entry.frame - first) * 0.05f});
        }
        return plays;
    }
    // The clips in order, each within a frame of its time.
    void ExpectPlays(const std::vector<Play>& expected) const {
        const std::vector<Play> plays = Plays();
        // ASSERT_EQ leaves only this helper, not the calling test, but it does so before the loop
        // can index past the end of expected.
        ASSERT_EQ(plays.size(), expected.size());
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(plays[i].clip, expected[i].clip);
            // The tolerance is one 0.05 s frame plus a little for float rounding.
            EXPECT_NEAR(plays[i].at, expected[i].at, 0.051f) << plays[i].clip;
        }
    }
    static AudioClip* Clip(const char* name, float length) { return &AudioClip::Create(name, length); }

    // Declared first and so destroyed last, after the audio log.
    TestApp app;
    SoundsManager* sounds = nullptr;
    std::unique_ptr<Platform::AudioLog> audio;
};

TEST_F(SoundsTest, ASequencePlaysEachClipAfterTheLastOnesLengthAndGap) {
    AudioClip* clips[] = {Clip("a", 1.0f), Clip("b", 2.0f), Clip("c", 0.5f)};
    // Each clip takes its length plus 0.1 s: b starts at 1.1, c at 1.1 + 2.1 = 3.2. The last gap
    // counts too, so the end comes at 3.2 + 0.6 = 3.8.
    Platform::TweenSequence sequence = sounds->PlaySequence(clips);
    const float begun = Platform::Time::time();
    float ended = 0;
    sequence.OnComplete([&] { ended = Platform::Time::time() - begun; });
    Run(5.0f);
    ExpectPlays({{"a", 0.0f}, {"b", 1.1f}, {"c", 3.2f}});
    EXPECT_NEAR(ended, 3.8f, 0.051f);
    EXPECT_FALSE(sounds->CurrentSequence()) << "an ended sequence is forgotten";

    // Appending after the end starts a new one, stopping nothing.
    AudioClip* more[] = {Clip("d", 0.5f)};
    // Cleared so that d is the first start found and is measured from 0.
    audio->Clear();
    EXPECT_TRUE(sounds->AppendSequence(more).IsActive());
    Run(1.0f);
    ExpectPlays({{"d", 0.0f}});
}

TEST_F(SoundsTest, ByReferenceTheGapIsShorterAndAMissingClipTakesOnlyItsGap) {
    Testing::WriteBundleFile("general", "Assets/Bundle/Sounds/A.mp3", Testing::WaveBytes(1.0f));
    Testing::WriteBundleFile("general", "Assets/Bundle/Sounds/B.mp3", Testing::WaveBytes(2.0f));
    Testing::WriteBundleFile("general", "Assets/Bundle/Sounds/C.mp3", Testing::WaveBytes(0.5f));
    Testing::LoadShippedBundle(app, "general");
    const std::vector<AudioClipReference> references = {{"A", "", "Assets/Bundle/Sounds/A.mp3"},
                                                        {"B", "", "Assets/Bundle/Sounds/B.mp3"},
                                                        {"C", "", "Assets/Bundle/Sounds/C.mp3"}};
    // Only the gap differs from the test above: b starts at 1.0 + 0.05, c at 1.05 + 2.05 = 3.1.
    sounds->PlaySequence(references);
    Run(4.0f);
    ExpectPlays({{"A", 0.0f}, {"B", 1.05f}, {"C", 3.1f}});

    // A clip that is not there: an error line when loading, a warning in the sequence, 0 s + gap.
    audio->Clear();
    const std::vector<AudioClipReference> gap = {{"X", "", "Assets/Bundle/Sounds/Missing.mp3"}, {"A", "", "Assets/Bundle/Sounds/A.mp3"}};
    sounds->PlaySequence(gap);
    Run(1.0f);
    // A shows 0 although the missing clip's gap comes before it, because Plays measures from the
    // first start it finds.
    ExpectPlays({{"A", 0.0f}});
    EXPECT_EQ(app.Lines("[SoundsManager] No clip at Assets/Bundle/Sounds/Missing.mp3"), 1);
    EXPECT_EQ(app.Lines("[SoundsManager] Clip missing in sequence"), 1);
    AudioClip* withNull[] = {nullptr, Clip("e", 1.0f)};
    const float begun = Platform::Time::time();
    float second = 0;
    // Timed by the clock, since the audio log would hide the wait before e. The null entry takes 0
    // + 0.1 s and e takes 1.0 + 0.1 s.
    sounds->PlaySequence(withNull).OnComplete([&] { second = Platform::Time::time() - begun; });
    Run(2.0f);
    EXPECT_NEAR(second, 0.1f + 1.1f, 0.051f);
}

TEST_F(SoundsTest, TheSlowSourceDividesTheLengthBySlowPitch) {
    // The mixer value is set before the new manager below is initialized; the fixture's manager
    // was already running by then.
    ASSERT_TRUE(Kestrel::Sound::SoundPlayer::Instance().AudioMixer()->SetFloat("slowPitch", 0.5f));
    SoundsManager slow;
    slow.Initialize();
    EXPECT_EQ(slow.SlowPitch(), 0.5f);
    AudioClip* clips[] = {Clip("s", 1.0f)};
    const float begun = Platform::Time::time();
    float ended = 0;
    slow.PlaySlowSequence(clips).OnComplete([&] { ended = Platform::Time::time() - begun; });
    EXPECT_EQ(slow.SlowSource()->outputGroup()->name(), "Slow");
    EXPECT_EQ(slow.MainSource()->outputGroup()->name(), "FX");
    Run(3.0f);
    // 1.0 s at pitch 0.5 lasts 2.0 s, and the 0.1 s gap is added undivided. Dividing the gap as
    // well would give 2.2 and fail.
    EXPECT_NEAR(ended, 2.1f, 0.051f);
    slow.Dispose();
}

TEST_F(SoundsTest, WhatKillsTheSequenceAndWhatDoesNot) {
    Testing::WriteBundleFile("general", "Assets/Bundle/Sounds/Hit.mp3", Testing::WaveBytes(0.2f));
    Testing::LoadShippedBundle(app, "general");
    AudioClip* clips[] = {Clip("a", 1.0f), Clip("b", 1.0f)};

    sounds->PlaySequence(clips);
    Run(0.2f);
    sounds->PlayOneShot(Clip("shot", 0.1f));
    EXPECT_TRUE(sounds->CurrentSequence().IsActive()) << "a one-shot plays over the sequence";
    // Unlike the one-shot, this takes over the main source, and the sequence must be gone at once,
    // before another frame runs.
    sounds->Play(std::string("Assets/Bundle/Sounds/Hit.mp3"));
    EXPECT_FALSE(sounds->CurrentSequence());
    EXPECT_EQ(sounds->MainSource()->clip()->name(), "Hit");

    // Play(clip) kills and forgets the sequence: a callback then has nowhere to go.
    int calls = 0;
    sounds->PlaySequence(clips);
    sounds->Play(Clip("solo", 0.3f));
    sounds->AppendCallBackToSequence([&] { ++calls; });
    // So does StopAll.
    sounds->PlaySequence(clips);
    sounds->StopAll();
    sounds->AppendCallBackToSequence([&] { ++calls; });
    // The two clips take 2 * 1.1 = 2.2 s, so after 3 s a callback that had survived would have
    // been counted.
    Run(3.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sounds->MainSource()->playing());

    // A live one takes the callback at its end.
    sounds->PlaySequence(clips);
    sounds->AppendCallBackToSequence([&] { ++calls; });
    Run(2.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundsTest, ThePhraseClipOfATextIdAndLanguage) {
    PhraseProvider phrases;
    phrases.Initialize();
    const auto english = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    ASSERT_NE(english, nullptr);
    // The language name appears twice, as folder and as file suffix. The leading Assets/ of the
    // bundle file written below is not part of this path.
    EXPECT_EQ(PhraseProvider::GetRelativeClipPath("Word_Hello", *english), "Bundle/Localizations/English/Word_Hello_English.mp3");
    EXPECT_EQ(phrases.GetClip("Word_Hello"), nullptr);
    EXPECT_EQ(app.Lines("Clip not defined tid=Word_Hello Lang=English"), 1);

    Testing::WriteBundleFile("general", "Assets/Bundle/Localizations/English/Word_Hello_English.mp3", Testing::WaveBytes(0.5f));
    Testing::LoadShippedBundle(app, "general");
    // The id that gave null above must be found once the bundle is loaded, so a failed lookup may
    // not be remembered.
    AudioClip* clip = phrases.GetClip("Word_Hello", english);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(SoundsTest, ALocalizedSoundFallsBackToItsFirstEntry) {
    auto& sound = Platform::DataAsset::Create<LocalizedAudioSound>();
    EXPECT_FALSE(sound.GetLocalizedSound("English").has_value()) << "no entries: nothing";
    sound.Volume = 0.7f;
    sound.Delay = 0.25f;
    sound.Sounds = {{"English", Clip("en", 1.0f)}, {"Russian", Clip("ru", 1.0f)}};
    // French has no entry, so the order of Sounds decides and "en" is taken. The sound's own
    // Volume and Delay come with whichever clip is chosen.
    const auto french = sound.GetLocalizedSound("French");
    ASSERT_TRUE(french.has_value());
    EXPECT_EQ(french->Clip->name(), "en");
    EXPECT_FLOAT_EQ(french->Volume, 0.7f);
    EXPECT_FLOAT_EQ(french->Delay, 0.25f);
    EXPECT_EQ(sound.GetLocalizedSound("Russian")->Clip->name(), "ru");
}

// Starts its own app instead of using the fixture, whose SetUp would start the app before the
// languages could be set.
TEST(LocalizatorQzr, GizmotalkIsFoundByNameAndKept) {
    TestApp app;
    app.SetLanguages({"English", "Gizmotalk"});
    app.Start();
    const auto gizmotalk = LocalizatorQzr::Gizmotalk();
    ASSERT_NE(gizmotalk, nullptr);
    EXPECT_EQ(gizmotalk->Name, "Gizmotalk");
    // Compares the pointers, not the names: a second lookup must return the same object.
    EXPECT_EQ(LocalizatorQzr::Gizmotalk(), gizmotalk);
}

}  // namespace
}  // namespace Parlorama
