#pragma once
// SoundUtil: the short way to play sound without holding the SoundPlayer: one-shots, instances
// of clips, clip records and sound assets, and music; numbered music channels (flows), each a
// source of its own kept across scene loads that can be muted and unmuted with its last sound
// resumed; and the phone's media volume.
//
// Channels start at 0; a negative channel number is ignored (PlayFlow gives no value, the
// others do nothing). Channels, once made, live for the whole run.

#include <memory>
#include <optional>
#include <vector>

#include "foundation/engine/sound/AudioInfo.h"
#include "foundation/engine/sound/Sound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace Kestrel::Sound {

class SoundUtil {
public:
    SoundUtil() = delete;

    // One channel: a copy of the sound player's music template and the last sound asked for.
    class FlowInfo {
    public:
        Platform::Ref<Platform::AudioSource> AudioSource;
        Platform::Ref<Sound> PrevMusic;
    };

    // The phone's media-stream volume step as the phone reports it (a step, not a fraction).
    // An error of the phone bridge reaches the caller.
    static float DeviceVolume();
    static bool IsDeviceSoundEnabled();

    // sound on the player's default source, not as an instance.
    static AudioInfo Play(Sound* sound, float time = 0.0f);
    // An instance of clip at position (the sound player's own position when none), at volume 1.
    static AudioInfo PlayInstance(Platform::AudioClip* clip, std::optional<Platform::Vector3> position = std::nullopt,
                                  std::optional<float> duration = std::nullopt, bool isLooping = false,
                                  std::optional<float> startTime = std::nullopt);
    // The same for a clip record: its clip, loop flag and volume, no duration (its Delay is not
    // used here).
    static AudioInfo PlayInstance(const Sound::SoundData& soundData, std::optional<Platform::Vector3> position = std::nullopt,
                                  std::optional<float> startTime = std::nullopt);
    // Sets the player's OverallSoundVolume to volume (it stays so for every later sound), then
    // an instance of sound at position (the main camera's when none).
    static AudioInfo PlayInstance(Sound* sound, std::optional<Platform::Vector3> position = std::nullopt,
                                  float time = 0.0f, std::optional<float> duration = std::nullopt, float volume = 1.0f);
    // SoundPlayer::PlayMusic at volume 1.
    static AudioInfo PlayMusic(Sound* sound);

    // sound on channel index (made when missing), at volume from its start, not as an instance.
    // No value for an empty sound, a negative index, the same sound while it still plays there
    // (it goes on undisturbed), or a muted channel (the sound is remembered and starts on
    // unmuting).
    static std::optional<AudioInfo> PlayFlow(Sound* sound, int index, int volume = 1, bool isLoop = true);
    // Stops the channel's source when the channel exists; its last sound is kept.
    static void StopFlow(int channel);
    // Makes the channel when missing; stops and mutes its source.
    static void MuteFlow(int channel);
    // Makes the channel when missing; unmutes its source and, when nothing plays there, starts
    // its last sound at volume 1 from its start.
    static void UnmuteFlow(int channel);
    static void SetChannelMute(int channel, bool isMuted);
    // Makes the channel list when there is none.
    static void Activate();

    // The channels by number; entries of numbers never used are empty.
    static const std::vector<std::unique_ptr<FlowInfo>>& FlowInfos();

private:
    static FlowInfo* _getChannel(int index, bool create = true);
};

}  // namespace Kestrel::Sound
