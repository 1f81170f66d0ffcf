#pragma once
// The sound player's template as the app's content packs it, built in code: a mixer with "FX",
// "Music" and "Slow" under "Master", exposing "fxVolume", "musicVolume" and "masterVolume"
// (their volumes) and "slowPitch"; the player with its default source on a child node; the
// instance source template routed to "FX" and the music source template routed to "Music".
// Free of the test framework, so that the benchmarks use it too.

#include "foundation/engine/sound/SoundPlayer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Sound::Testing {

inline Platform::AudioSource& MakeSourceTemplate(const char* name, Platform::AudioMixerGroup& group) {
    Platform::AudioSource& source = Platform::SceneNode::CreateTemplate(name).AddComponent<Platform::AudioSource>();
    source.SetOutputGroup(group);
    return source;
}

inline SoundPlayer& MakeSoundPlayerTemplate() {
    Platform::AudioMixer& mixer = Platform::DataAsset::Create<Platform::AudioMixer>();
    Platform::AudioMixerGroup& master = mixer.master();
    Platform::AudioMixerGroup& fx = mixer.AddGroup("FX", master);
    Platform::AudioMixerGroup& music = mixer.AddGroup("Music", master);
    Platform::AudioMixerGroup& slow = mixer.AddGroup("Slow", master);
    mixer.ExposeVolume("fxVolume", fx);
    mixer.ExposeVolume("musicVolume", music);
    mixer.ExposeVolume("masterVolume", master);
    mixer.ExposePitch("slowPitch", slow);

    Platform::SceneNode& root = Platform::SceneNode::CreateTemplate("SoundPlayer");
    Platform::SceneNode& defaultNode = Platform::SceneNode::CreateTemplate("DefaultSource");
    defaultNode.transform().SetParent(&root.transform());
    Platform::AudioSource& defaultSource = defaultNode.AddComponent<Platform::AudioSource>();
    defaultSource.SetOutputGroup(fx);

    SoundPlayer& player = root.AddComponent<SoundPlayer>();
    player.SetMixer(mixer);
    player.SetDefaultAudioSource(defaultSource);
    player.SetDefaultAudioInstanceBlueprint(MakeSourceTemplate("InstanceSource", fx));
    player.SetDefaultMusicAudioSourceBlueprint(MakeSourceTemplate("MusicSource", music));
    return player;
}

// The player instance, cloned from a new template as the app's start-up does.
inline SoundPlayer& CreateSoundPlayer() {
    SoundPlayer::EnsureInstance(&MakeSoundPlayerTemplate());
    return SoundPlayer::Instance();
}

}  // namespace Kestrel::Sound::Testing
