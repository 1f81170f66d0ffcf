#pragma once
// Sound assets: what the sound player plays. A Sound plays itself on a source (Play); its kinds
// pick what to play: AudioClipSound one clip record, RandomSound one of several. Every play
// answers with an AudioInfo, empty when nothing was played.
//
// A clip record plays in one of two ways on the source it is given: as a one-shot beside
// whatever sounds there (neither looping nor an instance), or as the source's own clip from the
// given time (looping, or an instance that owns its source). Delay is the least time between
// two plays of one asset, measured on the game clock from the start of the run.

#include <string>
#include <vector>

#include "foundation/engine/sound/AudioInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Sound {

class Sound : public Platform::DataAsset {
    PLATFORM_CLASS(Sound, "Kestrel.Sound", PLATFORM_ABSTRACT, PLATFORM_FIELD(_isPrecached, PLATFORM_PRIVATE))

public:
    // One playable clip and how it plays.
    struct SoundData {
        PLATFORM_STRUCT(SoundData, "Kestrel.Sound", PLATFORM_FIELD(Clip), PLATFORM_FIELD(Volume), PLATFORM_FIELD(Delay),
                        PLATFORM_FIELD(IsLooping))

        Platform::Ref<Platform::AudioClip> Clip;
        // A factor of the volume the play is asked for.
        float Volume = 1.0f;
        // Seconds.
        float Delay = 0.0f;
        bool IsLooping = false;

        friend bool operator==(const SoundData&, const SoundData&) = default;
    };

    // The same settings without a clip.
    struct SoundSetting {
        PLATFORM_STRUCT(SoundSetting, "Kestrel.Sound", PLATFORM_FIELD(Volume), PLATFORM_FIELD(Delay),
                        PLATFORM_FIELD(IsLooping))

        float Volume = 1.0f;
        float Delay = 0.0f;
        bool IsLooping = false;

        friend bool operator==(const SoundSetting&, const SoundSetting&) = default;
    };

    // Plays on source at volume (a factor of the entry's own), from time seconds when the clip
    // becomes the source's own.
    virtual AudioInfo Play(Platform::AudioSource& source, float volume, float time, bool isInstance) = 0;

    // The first call prepares the sound; later calls do nothing.
    void Preload();
    bool IsPrecached() const noexcept { return _isPrecached; }

protected:
    Sound() = default;
    Sound(const Sound&) = default;

    virtual void _preload() {}

    // Plays one entry (the kinds pick it), guarded by lastPlayedTime (the asset's own).
    static AudioInfo PlayData(const SoundData& data, float& lastPlayedTime, Platform::AudioSource& source, float volume,
                              float time, bool isInstance);

private:
    bool _isPrecached = false;
};

class AudioClipSound final : public Platform::DataAssetT<AudioClipSound, Sound> {
    PLATFORM_CLASS(AudioClipSound, "Kestrel.Sound", PLATFORM_FIELD(Data), PLATFORM_FIELD(_lastPlayedTime, PLATFORM_PRIVATE))

public:
    SoundData Data;

    AudioInfo Play(Platform::AudioSource& source, float volume, float time, bool isInstance) override;

private:
    // The game time of the last play; 0 at first.
    float _lastPlayedTime = 0.0f;
};

class RandomSound final : public Platform::DataAssetT<RandomSound, Sound> {
    PLATFORM_CLASS(RandomSound, "Kestrel.Sound", PLATFORM_FIELD(Sounds), PLATFORM_FIELD(_lastPlayedTime, PLATFORM_PRIVATE))

public:
    std::vector<SoundData> Sounds;

    // One entry drawn by the engine's random; the empty handle when there are none.
    AudioInfo Play(Platform::AudioSource& source, float volume, float time, bool isInstance) override;

private:
    // Shared by all entries.
    float _lastPlayedTime = 0.0f;
};

}  // namespace Kestrel::Sound
