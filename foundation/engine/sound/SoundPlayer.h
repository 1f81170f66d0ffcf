#pragma once
// SoundPlayer: the one scene component all sound goes through, and the owner of the mixer whose
// exposed volumes switch effects and music and set the master volume. It plays
// - one-shots on its default source (PlaySound);
// - instances, each on a source of its own owned by a pooled AudioTask that ends with the sound
//   or after a duration (PlaySoundInstance, the static PlayInstance);
// - music on one music source kept across scene loads (PlayMusic).
// Every play returns an AudioInfo, empty when nothing played (an empty or destroyed sound or
// clip, or a sound held back by its repeat guard).
//
// The app clones the player from a template that content provides: the mixer, the default
// source (a node under the player), the instance source template and the music source template
// (templates outside the player). Instance sources are copies of their template under the
// player and live as long as it does; the pool grows to the most instances played at once.

#include <optional>
#include <string>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/SceneSingleton.h"
#include "foundation/engine/Pool.h"
#include "foundation/engine/sound/AudioInfo.h"
#include "foundation/engine/sound/AudioTask.h"
#include "foundation/engine/sound/Sound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Sound {

class SoundPlayer final : public SceneSingleton<SoundPlayer> {
    PLATFORM_CLASS(SoundPlayer, "Kestrel.Sound", PLATFORM_FIELD(_fxVolumeParameterName, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_musicVolumeParameterName, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_masterVolume, PLATFORM_PRIVATE), PLATFORM_FIELD(_mixer, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_defaultAudioSource, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_defaultAudioInstanceBlueprint, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_defaultMusicAudioSourceBlueprint, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_isLogging, PLATFORM_PRIVATE), PLATFORM_FIELD(_overallSoundVolume, PLATFORM_PRIVATE))

public:
    static inline const std::string LogPrefix = LogUtil::CreateLogPrefix("SoundPlayer");

    // Volumes of the mixer's switches, in dB.
    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;

    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = default;

    // ---- The template's references ------------------------------------------------------------
    Platform::AudioMixer* AudioMixer() const noexcept { return _mixer.Get(); }
    void SetMixer(Platform::Ref<Platform::AudioMixer> mixer) { _mixer = std::move(mixer); }
    Platform::AudioSource* DefaultAudioSource() const noexcept { return _defaultAudioSource.Get(); }
    void SetDefaultAudioSource(Platform::Ref<Platform::AudioSource> source) { _defaultAudioSource = std::move(source); }
    Platform::AudioSource* DefaultAudioInstanceBlueprint() const noexcept { return _defaultAudioInstanceBlueprint.Get(); }
    void SetDefaultAudioInstanceBlueprint(Platform::Ref<Platform::AudioSource> blueprint) {
        _defaultAudioInstanceBlueprint = std::move(blueprint);
    }
    Platform::AudioSource* DefaultMusicAudioSourceBlueprint() const noexcept { return _defaultMusicAudioSourceBlueprint.Get(); }
    void SetDefaultMusicAudioSourceBlueprint(Platform::Ref<Platform::AudioSource> blueprint) {
        _defaultMusicAudioSourceBlueprint = std::move(blueprint);
    }
    bool IsLogging() const noexcept { return _isLogging; }
    // The volume factor of every Sound played through PlaySound.
    float OverallSoundVolume() const noexcept { return _overallSoundVolume; }
    void SetOverallSoundVolume(float volume) noexcept { _overallSoundVolume = volume; }

    // ---- Plays --------------------------------------------------------------------------------

    // sound.Play(source, OverallSoundVolume, time, isInstance) on the default source unless a
    // live source is given; the empty handle for an empty sound.
    AudioInfo PlaySound(Sound* sound, Platform::AudioSource* source = nullptr, float time = 0.0f, bool isInstance = false);
    // The clip as a one-shot at the source's own volume, on the default source unless a live one
    // is given; nothing for an empty clip.
    void PlaySound(Platform::AudioClip* clip, Platform::AudioSource* source = nullptr);

    // An instance of sound at position (the main camera's when none; the origin without a main
    // camera), played at OverallSoundVolume from time seconds; a duration above 0 ends it then.
    AudioInfo PlaySoundInstance(Sound* sound, std::optional<Platform::Vector3> position = std::nullopt, float time = 0.0f,
                                std::optional<float> duration = std::nullopt);
    // An instance of clip at position. It loops when isLooping is set; otherwise it plays once
    // without a duration, plays once and ends after a duration above 0, and loops with a
    // duration of 0 or less.
    AudioInfo PlaySoundInstance(Platform::AudioClip* clip, Platform::Vector3 position,
                                std::optional<float> duration = std::nullopt, bool isLooping = false,
                                std::optional<float> startTime = std::nullopt, float volume = 1.0f);

    // The same plays on the player's instance.
    static void Play(Sound* sound, std::optional<Platform::Vector3> position = std::nullopt);
    static AudioInfo PlayInstance(Sound* sound, Platform::Transform& transform);
    static AudioInfo PlayInstance(Sound* sound, std::optional<Platform::Vector3> position,
                                  std::optional<float> duration = std::nullopt);
    static AudioInfo PlayInstance(Platform::AudioClip* clip, Platform::Vector3 position,
                                  std::optional<float> duration = std::nullopt, bool isLooping = false,
                                  std::optional<float> startTime = std::nullopt, float volume = 1.0f);

    // The sound on the music source (made from its template on first use, named "Music:" and
    // the sound's name) at volume from its start; the clip replaces what the source played. The
    // empty handle for an empty sound.
    AudioInfo PlayMusic(Sound* sound, float volume = 1.0f);

    // ---- Mixer switches (the mixer's answers are ignored) -------------------------------------
    void SetMusicEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);
    // Effects first, then music.
    void ApplySettings(bool isMusicEnabled, bool isSoundEnabled);
    // The master volume from -80 dB at 0 to 0 dB at 1 (value clamped to 0..1).
    void ApplyMasterVolume(float value);

    void RemapReferences(Platform::ReferenceRemap& remap) override;

protected:
    // Makes the instance task pool, once per player.
    void OnAwake() override;

private:
    using AudioTaskPool = Pooling::Pool<AudioTask>;

    // A task whose source is live: a free one or a new one.
    std::shared_ptr<AudioTask> TakeTask();
    // The default source unless source is live.
    Platform::AudioSource& SourceOrDefault(Platform::AudioSource* source) const;
    void SetParameter(const std::string& name, float value) const;

    std::string _fxVolumeParameterName = "fxVolume";
    std::string _musicVolumeParameterName = "musicVolume";
    std::string _masterVolume = "masterVolume";
    Platform::Ref<Platform::AudioMixer> _mixer;
    Platform::Ref<Platform::AudioSource> _defaultAudioSource;
    Platform::Ref<Platform::AudioSource> _defaultAudioInstanceBlueprint;
    Platform::Ref<Platform::AudioSource> _defaultMusicAudioSourceBlueprint;
    bool _isLogging = false;
    float _overallSoundVolume = 1.0f;
    // Made by the player's creation; Engine::Reset forgets it.
    static std::shared_ptr<AudioTaskPool> _audioTaskPool;
    bool _isSoundCached = false;
    Platform::Ref<Platform::AudioSource> _musicAudioSource;
};

}  // namespace Kestrel::Sound
