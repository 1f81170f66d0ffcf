// The sound player's template and sound assets as content describes them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "foundation/engine/FoundationEngineModule.h"
#include "foundation/engine/sound/Sound.h"
#include "foundation/engine/sound/SoundPlayer.h"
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

class SoundContent : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        RegisterFoundationModules();
        std::string pattern = (fs::temp_directory_path() / "parlorama-sound-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root = pattern;
    }
    void TearDown() override {
        Platform::Engine::Reset();
        fs::remove_all(root);
    }
    void Put(const std::string& relative, const std::string& text) const {
        const fs::path file = root / "Resources" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(SoundContent, ThePlayerAndItsSoundsComeFromContent) {
    Put("Audio/Mixer.asset.json", R"({"type": "Platform.AudioMixer"})");
    Put("Audio/InstanceSource.template.json", R"({"components": [{"type": "Platform.AudioSource"}]})");
    Put("Audio/MusicSource.template.json", R"({"components": [{"type": "Platform.AudioSource", "fields": {"loop": true}}]})");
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
    Put("Sounds/Both.asset.json", R"({"type": "Kestrel.Sound.RandomSound", "fields": {"Sounds": [
        {"Clip": {"asset": "Clips/Pop"}, "Delay": 0.25}, {"Clip": {"asset": "Clips/Ding"}}]}})");
    Platform::RecordingLogSink log;
    Resources::RegisterContentFolder(root);

    SoundPlayer::EnsureInstance("Audio/SoundPlayer");
    ASSERT_TRUE(SoundPlayer::IsInstantiated());
    SoundPlayer& player = SoundPlayer::Instance();
    EXPECT_FALSE(player.sceneNode().isTemplate());
    EXPECT_EQ(player.AudioMixer(), Resources::Load<Platform::AudioMixer>("Audio/Mixer"));
    ASSERT_NE(player.DefaultAudioSource(), nullptr);
    EXPECT_EQ(&player.DefaultAudioSource()->transform().parent()->sceneNode(), &player.sceneNode());  // the copy's own
    EXPECT_EQ(player.DefaultAudioInstanceBlueprint(), Resources::Load<AudioSource>("Audio/InstanceSource"));
    EXPECT_EQ(player.DefaultMusicAudioSourceBlueprint(), Resources::Load<AudioSource>("Audio/MusicSource"));

    auto* pop = Resources::Load<Platform::AudioClip>("Clips/Pop");
    ASSERT_NE(pop, nullptr);
    auto* sound = Resources::Load<AudioClipSound>("Sounds/Pop");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Data.Clip.Get(), pop);
    EXPECT_EQ(sound->Data.Volume, 0.5f);
    EXPECT_TRUE(sound->Data.IsLooping);
    auto* both = Resources::Load<RandomSound>("Sounds/Both");
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->Sounds.size(), 2u);
    EXPECT_EQ(both->Sounds[0].Clip.Get(), pop);
    EXPECT_EQ(both->Sounds[0].Delay, 0.25f);
    EXPECT_EQ(both->Sounds[1].Clip.Get(), Resources::Load<Platform::AudioClip>("Clips/Ding"));

    const AudioInfo info = player.PlaySound(sound);
    EXPECT_TRUE(info.IsPlaying());
    EXPECT_EQ(info.Source.Get(), player.DefaultAudioSource());
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace Kestrel::Sound::Testing
