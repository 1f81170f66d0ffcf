/*
 * Plays clips through a single clip-sound asset that Initialize creates and PlayAudio refills
 * before it starts a play. Music and single sounds share that path; music is also kept in _music,
 * so that later calls can find it to move its volume, replace it or stop it.
 */
#include "framework/ui/audio/AudioService.h"

#include "foundation/engine/sound/SoundUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"

namespace Corvane::UI {

void AudioService::Initialize() {
    ServiceBase::Initialize();
    _audioClipSound = &Platform::DataAsset::Create<Kestrel::Sound::AudioClipSound>();
}

Kestrel::Sound::AudioInfo AudioService::PlayAudio(const Sound& sound, float time, bool isLooping) {
    Kestrel::Sound::AudioClipSound* clipSound = _audioClipSound.Get();
    if (clipSound == nullptr) return {};
    // Music and sounds share this asset, so the four values are written again for each play; one
    // left out would carry over from the play before.
    clipSound->Data.Clip = sound.Clip;
    clipSound->Data.Volume = StartVolume;
    clipSound->Data.Delay = sound.Delay;
    clipSound->Data.IsLooping = isLooping;
    Kestrel::Sound::AudioInfo info = Kestrel::Sound::SoundUtil::PlayInstance(clipSound, std::nullopt, time, std::nullopt, 1.0f);
    if (Platform::AudioSource* source = info.Source.Get())
        Platform::AudioTweens::Fade(*source, sound.Volume, _settings.StartTime).SetUnscaled();
    return info;
}

void AudioService::PlayMusic(const Sound& music) {
    if (_music.IsPlaying()) {
        if (_music.Clip.Get() == music.Clip.Get()) {
            if (Platform::AudioSource* source = _music.Source.Get())
                Platform::AudioTweens::Fade(*source, music.Volume, _settings.ChangeVolumeTime).SetUnscaled();
            return;
        }
        // The old music is only told to fade out, so it overlaps the new one's rise.
        _music.Stop(_settings.StopTime);
    }
    Kestrel::Sound::AudioInfo played = PlayAudio(music, 0.0f, true);
    // A refused play leaves no music behind.
    _music = played.IsPlaying() ? std::move(played) : Kestrel::Sound::AudioInfo();
}

void AudioService::StopMusic() {
    if (_music.IsPlaying()) _music.Stop(_settings.StopTime);
}

void AudioService::SetMusicVolume(float volume) {
    // The volume is not remembered for later: the next music rises to its own Volume.
    if (!_music.IsPlaying()) return;
    if (Platform::AudioSource* source = _music.Source.Get()) source->SetVolume(volume);
}

Kestrel::Sound::AudioInfo AudioService::PlaySound(const Sound& sound, float time) { return PlayAudio(sound, time, false); }

}  // namespace Corvane::UI
