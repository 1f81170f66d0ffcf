/*
 * Checks the static sound helpers: numbered flow channels, plays passed on to the player, and the
 * phone's volume. A channel keeps its own source and remembers the sound it was asked for, which
 * is why muting, unmuting and stopping are tested as sequences on one channel. The other helpers
 * are checked through the player's own state and the audio log.
 */
#include "foundation/engine/sound/SoundUtil.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "foundation/engine/sound/tests/SoundTestSupport.h"
#include "platform/audio/AudioLog.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Sound::Testing {

using Platform::AudioClip;
using Platform::AudioLogEvent;
using Platform::AudioSource;
using Platform::Vector3;

using SoundUtilTest = SoundTest;

TEST_F(SoundUtilTest, AFlowPlaysItsSoundOnceWhileItPlays) {
    AudioClipSound& theme = ClipSound(Clip("theme", 10.0f), true);
    const std::optional<AudioInfo> first = SoundUtil::PlayFlow(&theme, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Source->outputGroup()->name(), "Music");
    EXPECT_EQ(first->Source->sceneNode().scene().name(), "KeptAcrossSceneLoads");
    RunSeconds(1.0f);
    // An empty result means nothing was started. The position and the single logged play confirm
    // that the running sound was not restarted.
    EXPECT_FALSE(SoundUtil::PlayFlow(&theme, 0));
    EXPECT_NEAR(first->Source->time(), 1.0f, 0.02f);  // undisturbed
    EXPECT_EQ(log->Count(AudioLogEvent::Play), 1u);

    SoundUtil::StopFlow(0);
    EXPECT_FALSE(first->IsPlaying());
    // After a stop the channel plays the same sound again. The last argument is a volume, and the
    // first handle's source reads 0 afterwards, so the channel reused its source.
    EXPECT_TRUE(SoundUtil::PlayFlow(&theme, 0, 0));
    EXPECT_EQ(log->Count(AudioLogEvent::Play), 2u);
    EXPECT_FLOAT_EQ(first->Source->volume(), 0.0f);
}

TEST_F(SoundUtilTest, AMutedChannelRemembersItsSoundAndStartsItWhenUnmuted) {
    AudioClipSound& theme = ClipSound(Clip("theme", 10.0f), true, 0.5f);
    SoundUtil::MuteFlow(1);
    // The channel is muted before it has any sound, so the request is just remembered: no handle
    // comes back and nothing is logged.
    EXPECT_FALSE(SoundUtil::PlayFlow(&theme, 1, 0));
    EXPECT_TRUE(log->entries().empty());

    // Unmuting starts the remembered sound, but not at the volume 0 of the muted request.
    SoundUtil::UnmuteFlow(1);
    AudioSource& source = *SoundUtil::FlowInfos()[1]->AudioSource;
    EXPECT_FALSE(source.mute());
    EXPECT_TRUE(source.playing());
    EXPECT_EQ(source.clip()->name(), "theme");
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);  // the entry's volume at volume 1

    // Muting this way also stops the playing source, so it does not run on silently.
    SoundUtil::SetChannelMute(1, true);
    EXPECT_TRUE(source.mute());
    EXPECT_FALSE(source.playing());
}

TEST_F(SoundUtilTest, MutingAChannelMakesTheListUpToItsNumber) {
    SoundUtil::MuteFlow(3);
    const auto& flows = SoundUtil::FlowInfos();
    // Channel 3 needs indexes 0 to 3, hence four entries. The three below it stay empty until they
    // are used.
    ASSERT_EQ(flows.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(flows[static_cast<std::size_t>(i)]) << i;
    ASSERT_TRUE(flows[3]);
    EXPECT_TRUE(flows[3]->AudioSource->mute());
    EXPECT_FALSE(flows[3]->PrevMusic);
    SoundUtil::StopFlow(2);  // no channel: nothing
    EXPECT_FALSE(flows[2]);
}

TEST_F(SoundUtilTest, NegativeChannelsAreIgnored) {
    AudioClipSound& theme = ClipSound(Clip("theme", 10.0f), true);
    EXPECT_FALSE(SoundUtil::PlayFlow(&theme, -1));
    SoundUtil::MuteFlow(-1);
    SoundUtil::UnmuteFlow(-1);
    SoundUtil::StopFlow(-1);
    SoundUtil::SetChannelMute(-2, true);
    // No negative number may grow the list or reach an index, so it is still empty after all five
    // calls.
    EXPECT_TRUE(SoundUtil::FlowInfos().empty());
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(SoundUtilTest, ClipInstancesPlayAtThePlayerAndSoundInstancesAtTheMainCamera) {
    // Player and camera stand at different places, so the position tells which of the two a play
    // used.
    player->transform().SetPosition(Vector3(3, 0, 0));
    Platform::SceneNode& cameraNode = Platform::SceneNode::Create("camera");
    cameraNode.SetTag(Platform::Camera::kMainCameraTag);
    cameraNode.AddComponent<Platform::Camera>();
    cameraNode.transform().SetPosition(Vector3(0, 0, -10));
    AudioClip& clip = Clip("one", 1.0f);

    const AudioInfo ofClip = SoundUtil::PlayInstance(&clip);
    EXPECT_EQ(ofClip.Source->transform().position(), Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(ofClip.Source->volume(), 1.0f);
    // The record's 5 s delay does not hold it back even at the start of the run; its volume and
    // loop flag do apply.
    const AudioInfo ofRecord = SoundUtil::PlayInstance(Sound::SoundData{clip, 0.25f, 5.0f, true});
    EXPECT_EQ(ofRecord.Source->transform().position(), Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(ofRecord.Source->volume(), 0.25f);
    EXPECT_TRUE(ofRecord.IsLooping);
    EXPECT_EQ(SoundUtil::PlayInstance(&clip, Vector3(1, 1, 1)).Source->transform().position(), Vector3(1, 1, 1));

    AudioClipSound& sound = ClipSound(clip);
    // The last argument is the volume. It reaches the source by way of the player's overall
    // volume, which is why it outlives this call.
    const AudioInfo ofSound = SoundUtil::PlayInstance(&sound, std::nullopt, 0.0f, std::nullopt, 0.5f);
    EXPECT_EQ(ofSound.Source->transform().position(), Vector3(0, 0, -10));
    EXPECT_FLOAT_EQ(ofSound.Source->volume(), 0.5f);
    // The volume stays the player's overall volume for every later sound.
    EXPECT_FLOAT_EQ(player->OverallSoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(player->PlaySoundInstance(&sound).Source->volume(), 0.5f);
}

TEST_F(SoundUtilTest, PlayAndMusicGoThroughThePlayer) {
    player->SetOverallSoundVolume(0.5f);
    const AudioInfo shot = SoundUtil::Play(&ClipSound(Clip("tap", 0.1f)));
    EXPECT_EQ(shot.Source.Get(), player->DefaultAudioSource());
    EXPECT_EQ(log->entries().back().event, AudioLogEvent::OneShot);
    // The overall volume scales the one-shot, 1 * 0.5, but not the music below, which stays at 1.
    EXPECT_FLOAT_EQ(log->entries().back().volume, 0.5f);

    const AudioInfo music = SoundUtil::PlayMusic(&ClipSound(Clip("theme", 10.0f), true));
    EXPECT_EQ(music.Source->name(), "Music:theme");
    EXPECT_FLOAT_EQ(music.Source->volume(), 1.0f);
}

TEST_F(SoundUtilTest, TheDeviceVolumeIsThePhonesMediaStep) {
    Platform::PhoneBridge::SetMusicStreamVolume(0);
    EXPECT_EQ(SoundUtil::DeviceVolume(), 0.0f);
    EXPECT_FALSE(SoundUtil::IsDeviceSoundEnabled());
    Platform::PhoneBridge::SetMusicStreamVolume(3);
    // The step comes back as it is, not scaled to 0..1, and any check for sound is a test against
    // 0.
    EXPECT_EQ(SoundUtil::DeviceVolume(), 3.0f);
    EXPECT_TRUE(SoundUtil::IsDeviceSoundEnabled());

    // From here a read of the phone's volume fails, and both helpers must pass the error on
    // instead of reporting silence.
    Platform::PhoneBridge::SetMusicStreamVolume(std::make_exception_ptr(std::runtime_error("no audio service")));
    EXPECT_THROW(SoundUtil::DeviceVolume(), std::runtime_error);
    EXPECT_THROW(SoundUtil::IsDeviceSoundEnabled(), std::runtime_error);
}

}  // namespace Kestrel::Sound::Testing
