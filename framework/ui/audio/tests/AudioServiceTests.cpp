/*
 * Runs the audio service, the sounds set and the mixer group recovery against simulated time.
 * RunSeconds moves that time on, so fades and delays are checked at chosen moments. The expected
 * values follow from the settings in SetUp and from the volumes, delays and clip lengths given in
 * each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "foundation/engine/sound/tests/SoundTestSupport.h"
#include "framework/ui/audio/AudioMixerConfig.h"
#include "framework/ui/audio/AudioService.h"
#include "framework/ui/audio/SoundsSet.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Corvane::UI {
namespace {

using Kestrel::Sound::AudioInfo;

// Gives each test a fresh, initialized service. Without Initialize there is no clip-sound asset
// and every play would return the empty AudioInfo.
class AudioServiceTest : public Kestrel::Sound::Testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // In field order: 0.5 s to stop, 0.25 s to start, 1 s to change volume. The waits in the
        // tests are built on these.
        service = std::make_shared<AudioService>(AudioService::Settings{0.5f, 0.25f, 1.0f});
        service->Initialize();
    }

    static AudioService::Sound Music(Platform::AudioClip& clip, float volume, float delay = 0.0f) {
        AudioService::Sound sound;
        sound.Clip = clip;
        sound.Volume = volume;
        sound.Delay = delay;
        return sound;
    }
    // Reads through Source without a check, so the info must come from a play that succeeded.
    static float Volume(const AudioInfo& info) { return info.Source->volume(); }

    std::shared_ptr<AudioService> service;
};

TEST_F(AudioServiceTest, TheSameMusicOnlyMovesItsVolumeAndOtherMusicCrossFades) {
    Platform::AudioClip& song = Clip("song", 60.0f);
    service->PlayMusic(Music(song, 0.8f));
    // A copy of the handle, so the first music can still be watched after the service has replaced
    // it.
    const AudioInfo first = service->Music();
    ASSERT_TRUE(first.IsPlaying());
    EXPECT_FLOAT_EQ(Volume(first), AudioService::StartVolume);
    RunSeconds(0.25f);
    EXPECT_NEAR(Volume(first), 0.8f, 1e-4f);

    const float position = first.Source->time();
    service->PlayMusic(Music(song, 0.4f));
    EXPECT_EQ(service->Music(), first);
    // Half of the one-second volume change. The bounds only ask for a value clearly between 0.8
    // and 0.4, so the curve of the fade does not matter.
    RunSeconds(0.5f);
    EXPECT_GT(Volume(first), 0.41f);
    EXPECT_LT(Volume(first), 0.79f);
    RunSeconds(0.5f);
    EXPECT_NEAR(Volume(first), 0.4f, 1e-4f);
    EXPECT_GT(first.Source->time(), position);  // not restarted

    Platform::AudioClip& other = Clip("other", 60.0f);
    service->PlayMusic(Music(other, 1.0f));
    const AudioInfo second = service->Music();
    ASSERT_NE(second, first);
    EXPECT_FLOAT_EQ(Volume(second), AudioService::StartVolume);
    EXPECT_TRUE(second.Source->loop());
    // The new music needs 0.25 s to rise and the old one 0.5 s to fade, so at this moment the new
    // one is at full volume and the old one still sounds.
    RunSeconds(0.25f);
    EXPECT_NEAR(Volume(second), 1.0f, 1e-4f);
    EXPECT_TRUE(first.IsPlaying());  // still fading out
    // 0.25 + 0.3 = 0.55 s since the change, just past the 0.5 s stop time.
    RunSeconds(0.3f);
    EXPECT_FALSE(first.IsPlaying());
}

TEST_F(AudioServiceTest, WithoutMusicVolumeAndStopDoNothingAndARefusedPlayKeepsNoMusic) {
    service->SetMusicVolume(0.3f);
    service->StopMusic();
    EXPECT_FALSE(service->Music().IsPlaying());

    Platform::AudioClip& song = Clip("song", 60.0f);
    // The delay counts from the start of the run too.
    EXPECT_TRUE(IsEmpty(service->PlaySound(Music(song, 1.0f, 5.0f))));
    // Six seconds exceed the five-second delay, so the next play is accepted.
    RunSeconds(6.0f);
    const AudioInfo sound = service->PlaySound(Music(song, 1.0f, 5.0f), 2.0f);
    ASSERT_TRUE(sound.IsPlaying());
    EXPECT_FALSE(sound.Source->loop());
    EXPECT_FLOAT_EQ(sound.Source->time(), 2.0f);
    // Within the delay of the last play: nothing plays, nothing is kept.
    service->PlayMusic(Music(song, 1.0f, 5.0f));
    // The sound just played used up the delay for the music too, since both go through the same
    // clip sound.
    EXPECT_EQ(service->Music(), AudioInfo());
    EXPECT_TRUE(IsEmpty(service->PlaySound(Music(song, 1.0f, 5.0f))));

    RunSeconds(6.0f);
    service->PlayMusic(Music(song, 0.5f, 5.0f));
    ASSERT_TRUE(service->Music().IsPlaying());
    // The volume is read with no frame run in between, so it is the value just written and not a
    // step of the rise.
    service->SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(Volume(service->Music()), 0.3f);
}

// A start time of 3 s cannot be fitted into a clip of length zero; the play must still succeed, at
// position 0.
TEST_F(AudioServiceTest, AClipOfNoLengthPlaysFromItsStart) {
    Platform::AudioClip& empty = Clip("empty", 0.0f);
    const AudioInfo sound = service->PlaySound(Music(empty, 1.0f), 3.0f);
    ASSERT_FALSE(IsEmpty(sound));
    EXPECT_FLOAT_EQ(sound.Source->time(), 0.0f);
}

// Looks assets up by exact path and ignores the requested type, which the cast in IAssetLoader's
// template checks afterwards. It does not own the assets it points to.
class MapLoader : public IAssetLoader {
public:
    std::map<std::string, Platform::EngineObject*> assets;
    Platform::EngineObject* LoadAsset(const Platform::Type&, const std::string& path) override {
        const auto found = assets.find(path);
        return found == assets.end() ? nullptr : found->second;
    }
};

TEST_F(AudioServiceTest, ASoundsSetPlaysTheClipNamedAndHonoursItsDelay) {
    auto loader = std::make_shared<MapLoader>();
    Platform::AudioClip& hello = Clip("Hello", 2.0f);
    Platform::AudioClip& bye = Clip("Bye", 2.0f);
    loader->assets["Assets/Sounds/Hello.wav"] = &hello;
    loader->assets["Assets/Sounds/Bye.wav"] = &bye;
    SoundsSet& set = Platform::DataAsset::Create<SoundsSet>();
    set.SetData({0.5f, 1.0f, false});
    // "Gone" is listed here but left out of the loader, so that its path matches and its loading
    // fails.
    set.SetSounds({{"Hello", "g1", "Assets/Sounds/Hello.wav"}, {"Bye", "g2", "Assets/Sounds/Bye.wav"}, {"Gone", "g3", "Assets/Gone.wav"}});
    set.Loader = loader;
    Platform::SceneNode& node = Platform::SceneNode::Create("source");
    Platform::AudioSource& source = node.AddComponent<Platform::AudioSource>();
    // Switched off so that the later activeSelf check proves that Play turns the node on.
    node.SetActive(false);

    // The set's last played time starts at 0, so the one-second delay must pass before the first
    // play as well.
    RunSeconds(2.0f);
    set.SelectedClipName = "Bye.wav";
    const AudioInfo played = set.Play(source, 0.8f, 3.0f, true);
    EXPECT_EQ(played.Clip.Get(), &bye);
    EXPECT_TRUE(node.activeSelf());
    // The set's volume times the volume passed in: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    // A start time past the end wraps around: 3 s into a 2 s clip gives 1 s.
    EXPECT_FLOAT_EQ(source.time(), 1.0f);
    EXPECT_TRUE(IsEmpty(set.Play(source, 1.0f, 0.0f, true)));

    // The delay is over by now, so an empty result below can only come from the name or the
    // loader.
    RunSeconds(1.5f);
    for (const char* name : {"Missing.wav", "Gone.wav"}) {
        set.SelectedClipName = name;
        EXPECT_TRUE(IsEmpty(set.Play(source, 1.0f, 0.0f, false))) << name;
    }
    set.SelectedClipName = "Hello.wav";
    // Follows the two failed plays with no wait, which shows that a failed play does not restart
    // the delay.
    EXPECT_EQ(set.Play(source, 1.0f, 0.0f, false).Clip.Get(), &hello);
}

TEST_F(AudioServiceTest, ASourceGoesBackToTheConfiguredGroupOfItsGroupsName) {
    Platform::AudioMixer& app = Platform::DataAsset::Create<Platform::AudioMixer>();
    Platform::AudioMixerGroup& music = app.AddGroup("Music", app.master());
    Platform::AudioMixerGroup& fx = app.AddGroup("FX", app.master());
    AudioMixerConfig& config = Platform::DataAsset::Create<AudioMixerConfig>();
    config.Groups = {&music, &fx};
    Platform::Resources::Register("Configs/AudioMixerConfig", config);

    // A second mixer whose "FX" group has the same name but is another object, so comparing
    // pointers shows whether the group was really exchanged.
    Platform::AudioMixer& stale = Platform::DataAsset::Create<Platform::AudioMixer>();
    struct Case {
        Platform::AudioMixerGroup* before;
        Platform::AudioMixerGroup* after;
    };
    // A known name gives the configured group, an unknown name gives none, and a source without a
    // group stays without one.
    const Case cases[] = {{&stale.AddGroup("FX", stale.master()), &fx},
                          {&stale.AddGroup("Voice", stale.master()), nullptr},
                          {nullptr, nullptr}};
    for (const Case& c : cases) {
        Platform::SceneNode& node = Platform::SceneNode::Create("source");
        Platform::AudioSource& source = node.AddComponent<Platform::AudioSource>();
        source.SetOutputGroup(c.before);
        node.AddComponent<AudioMixerGroupRecover>();
        Platform::Engine::RunFrame(kFrame);
        EXPECT_EQ(source.outputGroup(), c.after);
    }
}

}  // namespace
}  // namespace Corvane::UI
