/*
 * Starts clip records on an audio source. Each kind picks a record and passes it with its own last
 * play time to PlayData, which checks clip and delay before touching the source. A refused play
 * leaves that time unchanged, so it does not lengthen the wait.
 */
#include "foundation/engine/sound/Sound.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Kestrel::Sound {

void Sound::Preload() {
    if (_isPrecached) return;
    // Set before the hook runs, so a nested call returns at once.
    _isPrecached = true;
    _preload();
}

AudioInfo Sound::PlayData(const SoundData& data, float& lastPlayedTime, Platform::AudioSource& source, float volume,
                          float time, bool isInstance) {
    Platform::AudioClip* clip = data.Clip.Get();
    if (clip == nullptr) return {};
    const float now = Platform::Time::time();
    if (now - lastPlayedTime < data.Delay) return {};
    lastPlayedTime = now;

    Platform::SceneNode& node = source.sceneNode();
    if (!node.activeSelf()) node.SetActive(true);
    if (!data.IsLooping && !isInstance) {
        // AudioInfo::IsPlaying compares the source's clip with the handle's, so a one-shot sets it
        // too.
        source.SetClip(clip);
        source.SetLoop(false);
        source.PlayOneShot(clip, data.Volume * volume);
    } else {
        source.SetClip(clip);
        source.SetVolume(data.Volume * volume);
        // A clip of no length has no position but its start.
        source.SetTime(clip->length() > 0.0f ? std::fmod(time, clip->length()) : 0.0f);
        source.Play();
        source.SetLoop(data.IsLooping);
    }
    return AudioInfo(clip, source, data.IsLooping);
}

AudioInfo AudioClipSound::Play(Platform::AudioSource& source, float volume, float time, bool isInstance) {
    return PlayData(Data, _lastPlayedTime, source, volume, time, isInstance);
}

AudioInfo RandomSound::Play(Platform::AudioSource& source, float volume, float time, bool isInstance) {
    if (Sounds.empty()) return {};
    const int index = Platform::Random::Range(0, static_cast<int>(Sounds.size()));
    // After one entry plays at 10, another with Delay 2 is refused until 12, and no other is tried
    // instead.
    return PlayData(Sounds[static_cast<std::size_t>(index)], _lastPlayedTime, source, volume, time, isInstance);
}

}  // namespace Kestrel::Sound
