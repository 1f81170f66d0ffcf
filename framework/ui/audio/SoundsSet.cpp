/*
 * Picks a clip by the selected name, loads it and plays it with the set's own volume, delay and
 * looping.
 */
#include "framework/ui/audio/SoundsSet.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace Corvane::UI {

Kestrel::Sound::AudioInfo SoundsSet::Play(Platform::AudioSource& source, float volume, float time, bool isInstance) {
    const auto reference = std::find_if(_sounds.begin(), _sounds.end(), [this](const Kestrel::Engine::AudioClipReference& r) {
        // The first match in list order wins: "Bye.wav" picks "Assets/Sounds/Bye.wav". An empty
        // name matches the first reference.
        return r.Path().ends_with(SelectedClipName);
    });
    if (reference == _sounds.end() || Loader == nullptr) return {};
    Platform::AudioClip* clip = Loader->LoadAsset<Platform::AudioClip>(reference->Path());
    if (clip == nullptr) return {};
    SoundData data;
    data.Clip = clip;
    data.Volume = _data.Volume;
    data.Delay = _data.Delay;
    data.IsLooping = _data.IsLooping;
    return PlayData(data, _lastPlayedTime, source, volume, time, isInstance);
}

}  // namespace Corvane::UI
