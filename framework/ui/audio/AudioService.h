#pragma once
// Background music and soft standalone sounds. Every sound the service starts rises from 0.01
// to its own volume over StartTime (unscaled); music replaced or stopped fades out over
// StopTime; asking for the music already playing only moves its volume over ChangeVolumeTime.
// A play the clip sound refuses (its delay) gives the empty AudioInfo: nothing is tweened and no
// music is kept.

#include <memory>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/sound/AudioInfo.h"
#include "foundation/engine/sound/Sound.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class AudioService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(AudioService, "Corvane.UI", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // Seconds.
    struct Settings {
        PLATFORM_STRUCT(Settings, "Corvane.UI", PLATFORM_FIELD(StopTime), PLATFORM_FIELD(StartTime),
                        PLATFORM_FIELD(ChangeVolumeTime))

        float StopTime = 0.0f;
        float StartTime = 0.0f;
        float ChangeVolumeTime = 0.0f;
    };

    struct Sound {
        PLATFORM_STRUCT(Sound, "Corvane.UI", PLATFORM_FIELD(Clip), PLATFORM_FIELD(Volume), PLATFORM_FIELD(Delay))

        Platform::Ref<Platform::AudioClip> Clip;
        float Volume = 1.0f;
        // Seconds of game time since the service last played anything.
        float Delay = 0.0f;
    };

    static constexpr float StartVolume = 0.01f;

    explicit AudioService(Settings settings) : _settings(settings) {}
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    void Initialize() override;

    // Looping music; the same clip again only changes the volume.
    void PlayMusic(const Sound& music);
    void StopMusic();
    // At once, no tween.
    void SetMusicVolume(float volume);
    // Once, from `time` seconds into the clip; the caller stops it.
    Kestrel::Sound::AudioInfo PlaySound(const Sound& sound, float time = 0.0f);

    const Kestrel::Sound::AudioInfo& Music() const noexcept { return _music; }

private:
    Kestrel::Sound::AudioInfo PlayAudio(const Sound& sound, float time, bool isLooping);

    Settings _settings;
    Kestrel::Sound::AudioInfo _music;
    Platform::Ref<Kestrel::Sound::AudioClipSound> _audioClipSound;
};

}  // namespace Corvane::UI
