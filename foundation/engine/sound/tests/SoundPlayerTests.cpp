/*
 * Drives the sound player through one-shots on its default source, pooled instances and the single
 * music source, and checks what the returned handles, the mixer and the audio log then show.
 * Instances carry a task whose end gives their source back for reuse; one-shots and music have no
 * task, so their handles judge by the source and its clip. Tests move time by running frames, and
 * place their checks a little before and after a moment instead of on it. The fade tests share one
 * concern: a fade that outlives its sound must not touch whatever plays next on that source.
 */
#include "foundation/engine/sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/engine/sound/AudioTask.h"
#include "foundation/engine/sound/tests/SoundTestSupport.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Sound::Testing {

using Platform::AudioClip;
using Platform::AudioLogEvent;
using Platform::AudioSource;
using Platform::Vector3;
using Vask::TaskState;

using SoundPlayerTest = SoundTest;

// A missing duration plays the clip's length once, a positive one cuts it off, and zero or a
// negative one loops until stopped. The loop flag wins over a positive duration, so 3 s with the
// flag set never ends by itself.
TEST_F(SoundPlayerTest, ClipInstancesLoopOrEndAsTheirDurationSays) {
    struct Case {
        const char* name;
        std::optional<float> duration;
        bool loopFlag;
        bool loops;
        float endsAt;  // 0: plays until stopped
    };
    const Case cases[] = {
        {"no duration", std::nullopt, false, false, 5.0f},
        {"duration 0", 0.0f, false, true, 0.0f},
        {"duration -1", -1.0f, false, true, 0.0f},
        {"duration 2", 2.0f, false, false, 2.0f},
        {"loop flag and duration 3", 3.0f, true, true, 0.0f},
    };
    AudioClip& clip = Clip("five", 5.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same 5 s clip, so a difference in outcome comes from the duration and
        // the flag alone.
        AudioInfo info = SoundPlayer::PlayInstance(&clip, Vector3(1, 0, 0), c.duration, c.loopFlag);
        ASSERT_TRUE(info.Task);
        EXPECT_EQ(info.IsLooping, c.loops);
        EXPECT_EQ(info.Source->loop(), c.loops);
        EXPECT_EQ(info.Task->State(), TaskState::Active);
        if (c.endsAt > 0.0f) {
            // The two checks bracket the end by 0.1 s: for duration 2 the instance still plays at
            // 1.9 s and has ended at 2.1 s.
            RunSeconds(c.endsAt - 0.1f);
            EXPECT_TRUE(info.IsPlaying());
            RunSeconds(0.2f);
            EXPECT_FALSE(info.IsPlaying());
            // An ended task goes back to state None, and the kept handle still reaches it to show
            // that.
            EXPECT_EQ(info.Task->State(), TaskState::None);
        } else {
            // 12 s is longer than the clip's 5 s and the flagged case's 3 s, so an instance that
            // wrongly ended would be caught here. The position is 12 - 2 * 5 = 2 s.
            RunSeconds(12.0f);
            EXPECT_TRUE(info.IsPlaying());
            EXPECT_NEAR(info.Source->time(), 2.0f, 0.05f);  // wrapped twice
            info.Stop();
            EXPECT_FALSE(info.IsPlaying());
            EXPECT_EQ(info.Task->State(), TaskState::None);
        }
        RunSeconds(kFrame);
    }
}

TEST_F(SoundPlayerTest, SoundInstancesPlayAtTheOverallVolumeAtTheMainCameraUnlessPlaced) {
    AudioClipSound& sound = ClipSound(Clip("five", 5.0f), false, 0.8f);
    // The overall volume multiplies the sound's own: 0.5 * 0.8 = 0.4 on the source.
    player->SetOverallSoundVolume(0.5f);

    AudioInfo atOrigin = player->PlaySoundInstance(&sound);
    EXPECT_EQ(atOrigin.Source->transform().position(), Vector3::zero);  // no main camera
    EXPECT_FLOAT_EQ(atOrigin.Source->volume(), 0.4f);
    EXPECT_FALSE(atOrigin.IsLooping);
    EXPECT_TRUE(atOrigin.IsPlaying());

    Platform::SceneNode& cameraNode = Platform::SceneNode::Create("camera");
    cameraNode.SetTag(Platform::Camera::kMainCameraTag);
    cameraNode.AddComponent<Platform::Camera>();
    cameraNode.transform().SetPosition(Vector3(1, 2, 3));
    // The same call as before now finds a tagged camera and takes its position, while the instance
    // already playing is a separate source.
    EXPECT_EQ(player->PlaySoundInstance(&sound).Source->transform().position(), Vector3(1, 2, 3));

    // A start time past the clip's end is taken around it; a duration ends the task.
    AudioInfo placed = SoundPlayer::PlayInstance(&sound, Vector3(4, 5, 6), 0.5f);
    EXPECT_EQ(placed.Source->transform().position(), Vector3(4, 5, 6));
    EXPECT_EQ(placed.Task->Duration, std::optional<float>(0.5f));
    // The clip lasts 5 s, so a start time of 6.5 s begins at 6.5 - 5 = 1.5 s.
    EXPECT_NEAR(player->PlaySoundInstance(&sound, Vector3::zero, 6.5f).Source->time(), 1.5f, 1e-5f);
    // 0.6 s is past the placed instance's duration of 0.5 s but well inside the 5 s clip, so the
    // instance without a duration must still play.
    RunSeconds(0.6f);
    EXPECT_FALSE(placed.IsPlaying());
    EXPECT_TRUE(atOrigin.IsPlaying());
}

// The sound asks for 0.5 s between plays, and the run's start counts as a play. Tries at 0.2 s and
// 1.2 s are held back; those at 1.0 s and 1.6 s go through.
TEST_F(SoundPlayerTest, TheRepeatGuardCountsFromTheStartOfTheRun) {
    AudioClipSound& sound = ClipSound(Clip("tap", 0.1f), false, 1.0f, 0.5f);
    RunSeconds(0.2f);
    EXPECT_TRUE(IsEmpty(player->PlaySound(&sound)));
    RunSeconds(0.8f);
    EXPECT_FALSE(IsEmpty(player->PlaySound(&sound)));
    RunSeconds(0.2f);
    // At 1.2 s just 0.2 s have passed since the play at 1.0 s. The instance tried next is held
    // back by that same play, so one-shots and instances share the guard.
    EXPECT_TRUE(IsEmpty(player->PlaySound(&sound)));
    // A held-back instance gives its task straight back.
    EXPECT_TRUE(IsEmpty(player->PlaySoundInstance(&sound)));
    const int sources = player->transform().childCount();
    // Now at 1.6 s, 0.6 s after the last real play. The tries refused at 1.2 s must not restart
    // the wait, or only 0.4 s would have passed and this play would be refused too.
    RunSeconds(0.4f);
    EXPECT_FALSE(IsEmpty(player->PlaySoundInstance(&sound)));
    // The count was taken after the refused instance, so an equal count shows that its source was
    // reused and no second one was made.
    EXPECT_EQ(player->transform().childCount(), sources);
    EXPECT_EQ(log->Count(AudioLogEvent::OneShot), 1u);
    EXPECT_EQ(log->Count(AudioLogEvent::Play), 1u);
}

TEST_F(SoundPlayerTest, AOneShotHandleCountsOnlyWhileItsSourceHoldsItsClip) {
    AudioClipSound& first = ClipSound(Clip("first", 1.0f), false, 0.5f);
    AudioClipSound& second = ClipSound(Clip("second", 0.5f));
    const AudioInfo a = player->PlaySound(&first);
    EXPECT_EQ(a.Source.Get(), player->DefaultAudioSource());
    // One-shots have no task, so this handle can judge by nothing but its source and clip.
    EXPECT_FALSE(a.Task);
    EXPECT_TRUE(a.IsPlaying());
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].event, AudioLogEvent::OneShot);
    EXPECT_FLOAT_EQ(log->entries()[0].volume, 0.5f);

    const AudioInfo b = player->PlaySound(&second);
    // The second sound replaces the source's clip, which ends the first handle although its
    // one-shot is still sounding.
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    // The source counts: b's handle plays while a's one-shot still sounds there.
    RunSeconds(0.6f);
    EXPECT_TRUE(b.IsPlaying());
    // At 1.1 s the first one-shot, 1 s long, is over too, so the source falls silent and the
    // second handle ends with it.
    RunSeconds(0.5f);
    EXPECT_FALSE(b.IsPlaying());
}

TEST_F(SoundPlayerTest, AKeptHandleOfAReusedTaskReportsTheNewPlayAsItsOwn) {
    AudioClip& clip = Clip("one", 1.0f);
    const AudioInfo first = SoundPlayer::PlayInstance(&clip, Vector3::zero);
    RunSeconds(1.1f);
    EXPECT_FALSE(first.IsPlaying());
    const AudioInfo second = SoundPlayer::PlayInstance(&clip, Vector3::zero);
    // The ended task was handed out again, so both handles point at one task and the old one
    // cannot tell the new play from its own. Drop a handle once its sound has ended.
    EXPECT_EQ(second.Task, first.Task);
    EXPECT_TRUE(first.IsPlaying());
}

TEST_F(SoundPlayerTest, InstanceSourcesAreMadeForTheMostInstancesAtOnceAndReused) {
    AudioClip& clip = Clip("one", 1.0f);
    std::vector<AudioInfo> played;
    // Three plays overlap, so none can reuse another's source and three must be made.
    for (int i = 0; i < 3; ++i) played.push_back(SoundPlayer::PlayInstance(&clip, Vector3::zero));
    EXPECT_EQ(player->transform().childCount(), 4);  // the default source and three instances
    for (const AudioInfo& info : played) {
        EXPECT_EQ(&info.Source->transform().parent()->sceneNode(), &player->sceneNode());
        EXPECT_EQ(info.Source->outputGroup()->name(), "FX");
    }
    RunSeconds(1.1f);
    // A returned source stays under the player with its node switched off, which keeps it for the
    // next play.
    for (const AudioInfo& info : played) EXPECT_FALSE(info.Source->sceneNode().activeSelf());
    SoundPlayer::PlayInstance(&clip, Vector3::zero);
    SoundPlayer::PlayInstance(&clip, Vector3::zero);
    // Two more plays fit into the three idle sources, so the count stays at 1 + 3 = 4.
    EXPECT_EQ(player->transform().childCount(), 4);
}

TEST_F(SoundPlayerTest, StopWithAFadeFadesTheInstanceOutThenEndsItsTask) {
    const AudioInfo info = SoundPlayer::PlayInstance(&Clip("five", 5.0f), Vector3::zero);
    std::vector<bool> ends;
    // Records how the task ends: true for a stop, false for running out. The vector's length also
    // shows whether the end was reported exactly once.
    info.Task->AddEnd([&](Vask::ITask&, const Platform::Any&, bool isCancelled) { ends.push_back(isCancelled); });
    info.Stop(0.3f);
    EXPECT_TRUE(info.Task->IsStopping);
    // Were this second stop obeyed, the fade would last 3 frames and the count of 18 below would
    // fail.
    info.Stop(0.05f);  // a fade is running: nothing

    AudioSource& source = *info.Source;
    std::vector<float> volumes;
    // The cap of 60 frames ends the loop if the task never does, so a broken fade fails the test
    // instead of hanging it.
    while (info.Task->State() == TaskState::Active && volumes.size() < 60) {
        Platform::Engine::RunFrame(kFrame);
        volumes.push_back(source.volume());
    }
    // 0.3 s is 18 frames; the last one writes 0, and the task's return gives the source 1 again.
    EXPECT_EQ(volumes.size(), 18u);
    // The last entry is left out because it was read after the task's return had set the volume
    // back to 1, so it is higher than the one before.
    for (std::size_t i = 1; i + 1 < volumes.size(); ++i) EXPECT_LT(volumes[i], volumes[i - 1]);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(info.IsPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FALSE(source.sceneNode().activeSelf());
    EXPECT_FALSE(info.Task->IsStopping);
}

// The fade of an instance that ended first must not reach the next instance on its source.
TEST_F(SoundPlayerTest, AFadeOutlivedByItsInstanceLeavesTheNextInstanceAlone) {
    // The instance lasts 0.2 s and its fade 1 s, so the fade would have about 0.75 s left to run
    // when the next instance starts.
    const AudioInfo faded = SoundPlayer::PlayInstance(&Clip("five", 5.0f), Vector3::zero, 0.2f);
    faded.Stop(1.0f);
    RunSeconds(0.25f);
    EXPECT_EQ(faded.Task->State(), TaskState::None);

    const AudioInfo next = SoundPlayer::PlayInstance(&Clip("two", 2.0f), Vector3::zero);
    // The rest proves nothing unless the next instance really takes over the same task, so the
    // test stops here if it does not.
    ASSERT_EQ(next.Task, faded.Task);
    std::vector<bool> ends;
    next.Task->AddEnd([&](Vask::ITask&, const Platform::Any&, bool isCancelled) { ends.push_back(isCancelled); });
    // 114 frames cover the whole remainder of the old fade and stop 0.1 s short of the 2 s clip's
    // end. Checking each frame also catches a volume that dips and recovers.
    for (int frame = 0; frame < 114; ++frame) {  // 1.9 s
        Platform::Engine::RunFrame(kFrame);
        ASSERT_TRUE(next.IsPlaying()) << frame;
        ASSERT_FLOAT_EQ(next.Source->volume(), 1.0f) << frame;
    }
    RunSeconds(0.2f);
    // One end, not cancelled: the next instance ran out by itself and was not stopped by the old
    // fade.
    EXPECT_EQ(ends, std::vector<bool>{false});
}

// The value is clamped to 0..1 and mapped evenly onto -80..0 dB, so 0.5 gives -80 + 0.5 * 80 =
// -40, and 2 gives the same 0 dB as 1.
TEST_F(SoundPlayerTest, TheMasterVolumeRunsFromSilenceToFullAndIsClamped) {
    const std::pair<float, float> cases[] = {{2.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, -40.0f}, {0.0f, -80.0f}, {-1.0f, -80.0f}};
    for (const auto& [value, decibels] : cases) {
        player->ApplyMasterVolume(value);
        EXPECT_FLOAT_EQ(Parameter("masterVolume"), decibels) << value;
    }
}

TEST_F(SoundPlayerTest, SwitchesSetTheirMixerVolumes) {
    const AudioInfo music = player->PlayMusic(&ClipSound(Clip("theme", 10.0f), true));
    player->SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(Parameter("musicVolume"), -80.0f);
    // The switch works through the mixer, so the source keeps its own volume and its audible
    // volume drops to 0.
    EXPECT_EQ(music.Source->audibleVolume(), 0.0f);
    player->SetSoundEnabled(false);
    EXPECT_FLOAT_EQ(Parameter("fxVolume"), -80.0f);
    player->ApplySettings(true, true);
    EXPECT_FLOAT_EQ(Parameter("musicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Parameter("fxVolume"), 0.0f);
    EXPECT_FLOAT_EQ(music.Source->audibleVolume(), 1.0f);

    // With both switches on one parameter, the music switch, set last, decides.
    Platform::TypeOf<SoundPlayer>().GetField("_fxVolumeParameterName")->SetValue(player, Platform::Any(std::string("musicVolume")));
    // The first argument is the music switch. The sound switch, off, writes -80 first, then the
    // music switch, on, writes 0 over it.
    player->ApplySettings(true, false);
    EXPECT_FLOAT_EQ(Parameter("musicVolume"), 0.0f);
    player->ApplySettings(false, true);
    EXPECT_FLOAT_EQ(Parameter("musicVolume"), -80.0f);
}

TEST_F(SoundPlayerTest, MusicPlaysOnOneSourceNamedAfterTheSoundAndKeptAcrossSceneLoads) {
    AudioClipSound& a = ClipSound(Clip("a", 10.0f), true, 0.8f);
    AudioClipSound& b = ClipSound(Clip("b", 10.0f), false, 0.5f);
    const AudioInfo first = player->PlayMusic(&a, 0.5f);
    EXPECT_EQ(first.Source->name(), "Music:a");
    // Music multiplies the sound's volume by the one passed in: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(first.Source->volume(), 0.4f);
    EXPECT_TRUE(first.Source->loop());
    EXPECT_EQ(first.Source->outputGroup()->name(), "Music");
    EXPECT_FALSE(first.Task);

    RunSeconds(1.0f);
    // The second sound differs from the first in loop flag and volume and starts a second later,
    // so settings or a position left over from the first would show in the checks below.
    const AudioInfo second = player->PlayMusic(&b);
    EXPECT_EQ(second.Source, first.Source);
    EXPECT_EQ(second.Source->name(), "Music:b");
    // Both handles share the source, whose clip is now the second one, so the first handle no
    // longer counts as playing.
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(second.Source->loop());
    EXPECT_FLOAT_EQ(second.Source->time(), 0.0f);
    EXPECT_EQ(second.Source->sceneNode().scene().name(), "KeptAcrossSceneLoads");
}

// A handle without a task fades its source itself, then stops it with its volume given back.
TEST_F(SoundPlayerTest, StoppingMusicWithAFadeStopsItAndGivesItsVolumeBack) {
    const AudioInfo music = player->PlayMusic(&ClipSound(Clip("a", 10.0f), true, 0.8f));
    AudioSource& source = *music.Source;
    music.Stop(0.5f);
    // Halfway through the fade the volume lies between 0.8 and 0. The wide bounds leave the exact
    // curve open.
    RunSeconds(0.25f);
    EXPECT_GT(source.volume(), 0.1f);
    EXPECT_LT(source.volume(), 0.7f);
    EXPECT_TRUE(source.playing());
    RunSeconds(0.3f);
    EXPECT_FALSE(source.playing());
    EXPECT_FALSE(music.IsPlaying());
    // The source is shared by all later music, so it must not be left at the silent end of the
    // fade.
    EXPECT_FLOAT_EQ(source.volume(), 0.8f);
    EXPECT_EQ(log->Count(AudioLogEvent::Stop), 1u);
}

TEST_F(SoundPlayerTest, NewMusicDuringAFadePlaysOnAtItsOwnVolume) {
    const AudioInfo a = player->PlayMusic(&ClipSound(Clip("a", 10.0f), true, 0.8f));
    a.Stop(0.5f);
    RunSeconds(0.2f);
    const AudioInfo b = player->PlayMusic(&ClipSound(Clip("b", 10.0f), true, 0.6f));
    // 0.3 s of the old fade would remain. Running 1 s passes its end, where it would have stopped
    // the source under the new music.
    RunSeconds(1.0f);
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FLOAT_EQ(b.Source->volume(), 0.6f);
    EXPECT_EQ(log->Count(AudioLogEvent::Stop), 0u);
}

TEST_F(SoundPlayerTest, AOneShotThatEndsDuringItsFadeGetsItsSourceVolumeBack) {
    AudioSource& source = *player->DefaultAudioSource();
    // A volume other than the usual 1 shows that the fade gives back what it found and not a fixed
    // value.
    source.SetVolume(0.9f);
    const AudioInfo shot = player->PlaySound(&ClipSound(Clip("shot", 0.3f)));
    shot.Stop(1.0f);
    // The shot lasts 0.3 s and the fade 1 s. At 0.2 s both run; at 0.4 s the shot is over and the
    // volume must already be back.
    RunSeconds(0.2f);
    EXPECT_LT(source.volume(), 0.9f);
    RunSeconds(0.2f);
    EXPECT_FALSE(source.playing());
    EXPECT_FLOAT_EQ(source.volume(), 0.9f);
    // Runs past the moment the fade was due to end, in case it still writes to the source.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.9f);
}

TEST_F(SoundPlayerTest, EmptyPlaysGiveTheEmptyHandleAndPlayNothing) {
    RandomSound& none = Platform::DataAsset::Create<RandomSound>();
    AudioClipSound& silent = Platform::DataAsset::Create<AudioClipSound>();  // no clip
    const std::size_t sources = Platform::EngineObject::FindObjectsByType<AudioSource>().size();
    EXPECT_TRUE(IsEmpty(player->PlayMusic(nullptr)));
    // Null is turned away before the music source is made, so the number of sources in the engine
    // stays the same.
    EXPECT_EQ(Platform::EngineObject::FindObjectsByType<AudioSource>().size(), sources);  // no music source made

    EXPECT_TRUE(IsEmpty(player->PlayMusic(&none)));
    EXPECT_TRUE(IsEmpty(player->PlaySound(&none)));
    EXPECT_TRUE(IsEmpty(player->PlaySound(&silent)));
    EXPECT_TRUE(IsEmpty(player->PlaySoundInstance(&none)));
    EXPECT_TRUE(IsEmpty(player->PlaySoundInstance(&silent)));
    // The cast picks the clip overload, as these methods take sound assets too.
    EXPECT_TRUE(IsEmpty(SoundPlayer::PlayInstance(static_cast<AudioClip*>(nullptr), Vector3::zero)));
    player->PlaySound(static_cast<AudioClip*>(nullptr));
    EXPECT_TRUE(log->entries().empty());
    // The held-back instances gave their one source back.
    EXPECT_EQ(player->transform().childCount(), 2);
}

TEST_F(SoundPlayerTest, ARandomSoundPlaysTheEntryTheEngineRandomPicks) {
    RandomSound& sound = Platform::DataAsset::Create<RandomSound>();
    AudioClip& a = Clip("a", 1.0f);
    AudioClip& b = Clip("b", 1.0f);
    sound.Sounds = {Sound::SoundData{a, 1.0f, 0.0f, false}, Sound::SoundData{b, 0.5f, 0.0f, true}};
    // The scripted value 1 is the index picked, so the second entry plays, with its own volume of
    // 0.5 and its loop flag.
    const auto script = Platform::Random::Script({1});
    const AudioInfo info = player->PlaySound(&sound);
    EXPECT_EQ(info.Clip.Get(), &b);
    EXPECT_TRUE(info.IsLooping);
    EXPECT_FLOAT_EQ(info.Source->volume(), 0.5f);
}

TEST_F(SoundPlayerTest, AClipOnTheDefaultSourcePlaysAsAOneShotAtItsVolume) {
    AudioSource& source = *player->DefaultAudioSource();
    // A switched-off node would keep the source silent, so the player has to switch it on before
    // playing.
    source.sceneNode().SetActive(false);
    player->PlaySound(&Clip("tap", 0.1f));
    EXPECT_TRUE(source.sceneNode().activeSelf());
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].event, AudioLogEvent::OneShot);
    EXPECT_EQ(log->entries()[0].node, "DefaultSource");
    EXPECT_FLOAT_EQ(log->entries()[0].volume, 1.0f);
}

TEST_F(SoundPlayerTest, ParentMovesTheSourceUnderATransformKeepingItsPlace) {
    const AudioInfo info = SoundPlayer::PlayInstance(&Clip("one", 1.0f), Vector3(2, 0, 0));
    Platform::SceneNode& holder = Platform::SceneNode::Create("holder");
    holder.transform().SetPosition(Vector3(1, 0, 0));
    info.Parent(holder.transform());
    EXPECT_EQ(info.Source->transform().parent(), &holder.transform());
    // The world position is kept, so the local one changes: under a holder at x = 1 it becomes 2 -
    // 1 = 1.
    EXPECT_EQ(info.Source->transform().position(), Vector3(2, 0, 0));
    // An empty handle has no source to move, and this call throws instead of doing nothing.
    EXPECT_THROW(AudioInfo().Parent(holder.transform()), Platform::MissingReferenceException);
}

}  // namespace Kestrel::Sound::Testing
