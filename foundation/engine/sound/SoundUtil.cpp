/*
 * Forwards simple plays to the current SoundPlayer and keeps its own list of numbered music
 * channels. Channel calls reject negative numbers first, then go through _getChannel, which finds
 * the channel or clones the player's music template for it. Each channel remembers the last sound
 * asked for, which is how PlayFlow spots a repeat and how UnmuteFlow knows what to start again.
 * The list is shared by the whole process and emptied by an engine reset.
 */
#include "foundation/engine/sound/SoundUtil.h"

#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Sound {

using Platform::AudioSource;

namespace {

// Entries are held by pointer, so a FlowInfo stays at its address when the list grows for a higher
// channel number.
std::vector<std::unique_ptr<SoundUtil::FlowInfo>>& Flows() {
    static std::vector<std::unique_ptr<SoundUtil::FlowInfo>> flows;
    static const bool resetRegistered = (Platform::FrameHooks::AddReset([] { flows.clear(); }), true);
    (void)resetRegistered;
    return flows;
}

Platform::Vector3 PlayerPosition() { return SoundPlayer::Instance().transform().position(); }

}  // namespace

float SoundUtil::DeviceVolume() { return static_cast<float>(Platform::PhoneBridge::MusicStreamVolume()); }

// Step 0 counts as off and step 1 as on; the small threshold stands in for an exact comparison
// with zero.
bool SoundUtil::IsDeviceSoundEnabled() { return DeviceVolume() > 0.001f; }

AudioInfo SoundUtil::Play(Sound* sound, float time) { return SoundPlayer::Instance().PlaySound(sound, nullptr, time, false); }

AudioInfo SoundUtil::PlayInstance(Platform::AudioClip* clip, std::optional<Platform::Vector3> position,
                                  std::optional<float> duration, bool isLooping, std::optional<float> startTime) {
    const Platform::Vector3 at = position ? *position : PlayerPosition();
    return SoundPlayer::PlayInstance(clip, at, duration, isLooping, startTime, 1.0f);
}

AudioInfo SoundUtil::PlayInstance(const Sound::SoundData& soundData, std::optional<Platform::Vector3> position,
                                  std::optional<float> startTime) {
    const Platform::Vector3 at = position ? *position : PlayerPosition();
    return SoundPlayer::PlayInstance(soundData.Clip.Get(), at, std::nullopt, soundData.IsLooping, startTime,
                                     soundData.Volume);
}

AudioInfo SoundUtil::PlayInstance(Sound* sound, std::optional<Platform::Vector3> position, float time,
                                  std::optional<float> duration, float volume) {
    SoundPlayer& player = SoundPlayer::Instance();
    // Must come before the play, which reads the overall volume when it starts the sound.
    player.SetOverallSoundVolume(volume);
    // An absent position is passed on as it is, so the main camera decides here, not the player's
    // position as in the clip overloads.
    return player.PlaySoundInstance(sound, position, time, duration);
}

AudioInfo SoundUtil::PlayMusic(Sound* sound) { return SoundPlayer::Instance().PlayMusic(sound, 1.0f); }

std::optional<AudioInfo> SoundUtil::PlayFlow(Sound* sound, int index, int volume, bool isLoop) {
    // The index is checked before the lookup, which casts it to an unsigned type: -1 would become
    // a huge slot number.
    if (!Platform::IsPresent(sound) || index < 0) return std::nullopt;
    FlowInfo& flow = *_getChannel(index);
    AudioSource& source = flow.AudioSource.Value();
    // Returns before the loop flag is applied, so repeating a playing sound with another isLoop or
    // volume changes nothing.
    if (flow.PrevMusic.Get() == sound && source.playing()) return std::nullopt;
    // Stored, like the loop flag, before the mute test, so that a muted channel can start this
    // sound when it is unmuted.
    flow.PrevMusic = sound;
    source.SetLoop(isLoop);
    if (source.mute()) return std::nullopt;
    source.Stop();
    return sound->Play(source, static_cast<float>(volume), 0.0f, false);
}

void SoundUtil::StopFlow(int channel) {
    if (channel < 0) return;
    // Looks the channel up without creating it, so stopping an unused number makes no source.
    if (FlowInfo* flow = _getChannel(channel, false)) flow->AudioSource->Stop();
}

void SoundUtil::MuteFlow(int channel) {
    if (channel < 0) return;
    if (AudioSource* source = _getChannel(channel)->AudioSource.Get()) {
        // Because the source is stopped and not merely silenced, unmuting finds it idle and starts
        // the last sound afresh.
        source->Stop();
        source->SetMute(true);
    }
}

void SoundUtil::UnmuteFlow(int channel) {
    if (channel < 0) return;
    FlowInfo& flow = *_getChannel(channel);
    AudioSource* source = flow.AudioSource.Get();
    if (source == nullptr) return;
    source->SetMute(false);
    // Tests only whether the source is idle, not whether it had been muted: after StopFlow(2),
    // UnmuteFlow(2) starts the last sound of channel 2 again.
    if (Sound* previous = flow.PrevMusic.Get(); previous != nullptr && !source->playing())
        previous->Play(*source, 1.0f, 0.0f, false);
}

void SoundUtil::SetChannelMute(int channel, bool isMuted) {
    if (isMuted) MuteFlow(channel);
    else UnmuteFlow(channel);
}

void SoundUtil::Activate() { Flows(); }

const std::vector<std::unique_ptr<SoundUtil::FlowInfo>>& SoundUtil::FlowInfos() { return Flows(); }

// Expects an index of 0 or more. Gives null only when create is false and the channel does not
// exist.
SoundUtil::FlowInfo* SoundUtil::_getChannel(int index, bool create) {
    auto& flows = Flows();
    const auto slot = static_cast<std::size_t>(index);
    if (slot < flows.size() && flows[slot]) return flows[slot].get();
    if (!create) return nullptr;
    const Platform::Ref<AudioSource> blueprint(SoundPlayer::Instance().DefaultMusicAudioSourceBlueprint());
    AudioSource& source = Engine::EngineUtil::Clone(blueprint.Value());
    Platform::EngineObject::KeepAcrossSceneLoads(source);
    // Making channel 3 first grows the list to 4 entries and leaves 0 to 2 null, which is why the
    // lookup above tests the entry as well as the size.
    if (flows.size() <= slot) flows.resize(slot + 1);
    flows[slot] = std::make_unique<FlowInfo>(FlowInfo{source, {}});
    return flows[slot].get();
}

}  // namespace Kestrel::Sound
