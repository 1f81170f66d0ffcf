// The sound player's template and sound assets as content describes them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/engine/FoundationEngineModule.h"
#include "foundation/engine/sound/Sound.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "foundation/engine/sound/tests/SoundPlayerTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Sound::Testing {
namespace {

namespace fs = std::filesystem;
using Platform::AudioSource;
using Platform::Resources;

// Gives each test a reset engine and a temporary content folder of its own, removed afterwards.
class SoundContent : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        RegisterFoundationModules();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and
        // pattern holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "parlorama-sound-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root = pattern;
    }
    void TearDown() override {
        // The engine is reset while the content folder still exists; only then are the files
        // deleted.
        Platform::Engine::Reset();
        fs::remove_all(root);
    }
    // Writes one content file below Resources. Content is later named by its relative path without
    // the suffixes: "Audio/Mixer.asset.json" is loaded as "Audio/Mixer".
    void Put(const std::string& relative, const std::string& text) const {
        const fs::path file = root / "Resources" / relative;
        // An output stream does not create missing folders, so they are made first.
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Put returns.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path root;
};

// Writes a whole player with its mixer, templates, clips and sounds as JSON, then checks that
// every reference resolves to the right object and that a loaded sound plays.
TEST_F(SoundContent, ThePlayerAndItsSoundsComeFromContent) {
    Put("Audio/Mixer.asset.json", R"({"type": "Platform.AudioMixer"})");
    Put("Audio/InstanceSource.template.json", R"({"components": [{"type": "Platform.AudioSource"}]})");
    Put("Audio/MusicSource.template.json", R"({"components": [{"type": "Platform.AudioSource", "fields": {"loop": true}}]})");
    // Two kinds of reference are covered: the default source names a component on a child node of
    // this template, while the mixer and the two blueprints name other assets by path.
    Put("Audio/SoundPlayer.template.json", R"({
        "components": [{"type": "Kestrel.Sound.SoundPlayer", "fields": {
            "_mixer": {"asset": "Audio/Mixer"},
            "_defaultAudioSource": {"component": {"node": "DefaultSource", "type": "Platform.AudioSource"}},
            "_defaultAudioInstanceBlueprint": {"asset": "Audio/InstanceSource"},
            "_defaultMusicAudioSourceBlueprint": {"asset": "Audio/MusicSource"}}}],
        "children": [{"name": "DefaultSource", "components": [{"type": "Platform.AudioSource"}]}]})");
    Put("Clips/Pop.clip.json", R"({"length": 0.5})");
    Put("Clips/Ding.clip.json", R"({"length": 1})");
    Put("Sounds/Pop.asset.json",
        R"({"type": "Kestrel.Sound.AudioClipSound", "fields": {"Data": {"Clip": {"asset": "Clips/Pop"}, "Volume": 0.5, "IsLooping": true}}})");
    // Only the first entry has a Delay, and the order of the entries matters to the checks below.
    Put("Sounds/Both.asset.json", R"({"type": "Kestrel.Sound.RandomSound", "fields": {"Sounds": [
        {"Clip": {"asset": "Clips/Pop"}, "Delay": 0.25}, {"Clip": {"asset": "Clips/Ding"}}]}})");
    // Set up before the content is registered, so that messages from loading are recorded as well
    // as those from playing.
    Platform::RecordingLogSink log;
    Resources::RegisterContentFolder(root);

    SoundPlayer::EnsureInstance("Audio/SoundPlayer");
    ASSERT_TRUE(SoundPlayer::IsInstantiated());
    SoundPlayer& player = SoundPlayer::Instance();
    // The running player has to be a copy, not the template itself.
    EXPECT_FALSE(player.sceneNode().isTemplate());
    EXPECT_EQ(player.AudioMixer(), Resources::Load<Platform::AudioMixer>("Audio/Mixer"));
    ASSERT_NE(player.DefaultAudioSource(), nullptr);
    EXPECT_EQ(&player.DefaultAudioSource()->transform().parent()->sceneNode(), &player.sceneNode());  // the copy's own
    // The blueprints lie outside the player's tree, so cloning must leave these references on the
    // loaded templates; the addresses are compared, not the contents.
    EXPECT_EQ(player.DefaultAudioInstanceBlueprint(), Resources::Load<AudioSource>("Audio/InstanceSource"));
    EXPECT_EQ(player.DefaultMusicAudioSourceBlueprint(), Resources::Load<AudioSource>("Audio/MusicSource"));

    auto* pop = Resources::Load<Platform::AudioClip>("Clips/Pop");
    ASSERT_NE(pop, nullptr);
    auto* sound = Resources::Load<AudioClipSound>("Sounds/Pop");
    ASSERT_NE(sound, nullptr);
    // The sound's clip must be the same object as the one loaded directly, not a second copy.
    EXPECT_EQ(sound->Data.Clip.Get(), pop);
    // 0.5 and the 0.25 below are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(sound->Data.Volume, 0.5f);
    EXPECT_TRUE(sound->Data.IsLooping);
    auto* both = Resources::Load<RandomSound>("Sounds/Both");
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->Sounds.size(), 2u);
    EXPECT_EQ(both->Sounds[0].Clip.Get(), pop);
    EXPECT_EQ(both->Sounds[0].Delay, 0.25f);
    EXPECT_EQ(both->Sounds[1].Clip.Get(), Resources::Load<Platform::AudioClip>("Clips/Ding"));

    // No source is passed, so the play has to land on the player's default source.
    const AudioInfo info = player.PlaySound(sound);
    EXPECT_TRUE(info.IsPlaying());
    EXPECT_EQ(info.Source.Get(), player.DefaultAudioSource());
    EXPECT_TRUE(log.entries().empty());
}

// The template the app starts with, from the repository's own content folder.
TEST(PackedSoundPlayer, TheAppsTemplateHoldsTheMixerAndRoutesItsSources) {
    // This test has no fixture, so it resets the engine itself here and again at the end.
    Platform::Engine::Reset();
    RegisterFoundationModules();
    Platform::RecordingLogSink log;
    Resources::RegisterContentFolder(fs::path(PARLORAMA_SOURCE_DIR) / "content");
    SoundPlayer::EnsureInstance("Audio/SoundPlayer");
    ASSERT_TRUE(SoundPlayer::IsInstantiated());
    SoundPlayer& player = SoundPlayer::Instance();
    Platform::AudioMixer* mixer = player.AudioMixer();
    ASSERT_NE(mixer, nullptr);
    // Checked before any play, so it covers registering the content and creating the player.
    EXPECT_TRUE(log.entries().empty());

    // The same tree and parameters as the template the other tests build in code.
    const Platform::AudioMixer& built = *MakeSoundPlayerTemplate().AudioMixer();
    EXPECT_EQ(mixer->GroupSettings(), built.GroupSettings());
    EXPECT_EQ(mixer->ParameterSettings(), built.ParameterSettings());
    std::vector<std::string> paths;
    for (const Platform::AudioMixerGroup* g : mixer->groups()) paths.push_back(g->path());
    // The whole list is compared, so an extra group, a missing one or a different order fails.
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/FX", "Master/Music", "Master/Slow"}));

    Platform::AudioMixerGroup* fx = mixer->FindGroup("FX");
    Platform::AudioMixerGroup* music = mixer->FindGroup("Music");
    ASSERT_NE(player.DefaultAudioSource(), nullptr);
    ASSERT_NE(player.DefaultAudioInstanceBlueprint(), nullptr);
    ASSERT_NE(player.DefaultMusicAudioSourceBlueprint(), nullptr);
    // The default source and the instance template share the FX group, so one effects switch
    // reaches both; music has a group of its own.
    EXPECT_EQ(player.DefaultAudioSource()->outputGroup(), fx);
    EXPECT_EQ(player.DefaultAudioInstanceBlueprint()->outputGroup(), fx);
    EXPECT_EQ(player.DefaultMusicAudioSourceBlueprint()->outputGroup(), music);

    // Each row names an exposed parameter, the group it must drive, and whether it drives that
    // group's pitch or its volume.
    const struct {
        const char* parameter;
        Platform::AudioMixerGroup* group;
        bool pitch;
    } bindings[] = {{"fxVolume", fx, false},
                    {"musicVolume", music, false},
                    {"masterVolume", &mixer->master(), false},
                    {"slowPitch", mixer->FindGroup("Slow"), true}};
    for (const auto& b : bindings) {
        // Adds the parameter's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(b.parameter);
        // The returned flag is checked too, so a parameter the mixer does not accept fails here
        // and not only in the value below.
        EXPECT_TRUE(mixer->SetFloat(b.parameter, 0.5f));
        EXPECT_FLOAT_EQ(b.pitch ? b.group->pitch() : b.group->volume(), 0.5f);
    }

    // Music plays through "Music": switching it off silences the music source.
    Platform::AudioClip& clip = Platform::AudioClip::Create("theme", 2.0f);
    AudioClipSound& theme = Platform::DataAsset::Create<AudioClipSound>();
    theme.Data.Clip = clip;
    const AudioInfo info = player.PlayMusic(&theme);
    // An assertion rather than an expectation, because the lines below dereference the source.
    ASSERT_TRUE(info.IsPlaying());
    EXPECT_EQ(info.Source->outputGroup(), music);
    // The loop above left both volumes at 0.5 dB. Back at 0 dB each has a gain of 1, so the music
    // source should be heard at its full volume of 1.
    mixer->SetFloat("masterVolume", 0.0f);
    mixer->SetFloat("musicVolume", 0.0f);
    EXPECT_FLOAT_EQ(info.Source->audibleVolume(), 1.0f);
    player.SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(music->volume(), SoundPlayer::kOffDecibels);
    // By the usual formula -80 dB is a factor of 0.0001, which would fail this comparison; the
    // mixer has to treat its lowest level as complete silence.
    EXPECT_FLOAT_EQ(info.Source->audibleVolume(), 0.0f);
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Kestrel::Sound::Testing
