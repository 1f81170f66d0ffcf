#pragma once
// AudioSource: a component that plays clips. Nothing is heard; the play position and state are
// data that advance with the frames.
//
// The source has one clip of its own, played by Play from its position (time) and ended by
// Stop, Pause/Resume, the clip's end (unless it loops: then its position wraps) or a new clip;
// beside it any number of one-shots (PlayOneShot) each run to their own clip's end. playing()
// is true while the clip or any one-shot sounds and the source is not paused.
//
// Timing: in each frame's FrameStart phase every sounding source advances by the unscaled frame
// time times its rate: its pitch times the pitches of its output group and the groups above
// (AudioMixer.h), so the game's time scale does not slow sound. A source that is disabled, or
// whose node stops being active in the hierarchy, stops; one that is not enabled on an active
// node does not start (a warning is logged).
//
// audibleVolume() is what a listener would get: the volume times the gains of the output group
// and its parents, 0 when muted.

#include <functional>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSpectrum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"

namespace Platform {

class AudioSource final : public ComponentT<AudioSource> {
    // The clip is set as stored (a new clip would otherwise end the playback).
    PLATFORM_CLASS(AudioSource, "Platform", PLATFORM_FIELD(clip_, PLATFORM_NAME("clip")),
                   PLATFORM_FIELD(outputGroup_, PLATFORM_NAME("outputGroup")),
                   PLATFORM_PROPERTY(volume, volume, SetVolume),
                   PLATFORM_PROPERTY(pitch, pitch, SetPitch), PLATFORM_PROPERTY(loop, loop, SetLoop),
                   PLATFORM_PROPERTY(mute, mute, SetMute))

public:
    using Spectrum = std::span<float, AudioSpectrum::kBins>;
    // Stands in for the computed spectrum (tests).
    using SpectrumFunction = std::function<void(Spectrum out, int channel, SpectrumWindow window)>;

    AudioSource() = default;
    // A copy has the settings (clip, volume, pitch, loop, mute, output group, spectrum function)
    // and is silent.
    AudioSource(const AudioSource& other);

    // Null when none is set or it was destroyed.
    AudioClip* clip() const noexcept { return clip_.Get(); }
    // Ends the playback of the clip there was (even when it is the same one) and rewinds;
    // one-shots go on.
    void SetClip(Ref<AudioClip> clip);

    // 0 to 1 (values outside are clamped); ArgumentException for NaN.
    float volume() const noexcept { return volume_; }
    void SetVolume(float volume);
    // A factor of the playback rate, 1 at first; ArgumentOutOfRangeException unless finite and
    // not negative.
    float pitch() const noexcept { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }
    bool mute() const noexcept { return mute_; }
    void SetMute(bool mute) noexcept { mute_ = mute; }

    // The clip's play position in seconds (0 without a clip). Setting it seeks, clamped to the
    // clip's length; ArgumentException for NaN.
    float time() const noexcept { return static_cast<float>(position_); }
    void SetTime(float seconds);

    bool playing() const noexcept;
    // Starts the clip: from the start when it is playing or paused already, else from time().
    // Clears a pause. Nothing without a clip.
    void Play();
    // Ends the clip (rewinding it) and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; Resume goes on.
    void Pause() noexcept;
    void Resume() noexcept { paused_ = false; }
    // Plays clip once beside whatever sounds, at volumeScale times the source's volume.
    // ArgumentNullException for a null or destroyed clip; ArgumentException for a NaN scale.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);

    // Null for none (or one of a destroyed mixer).
    AudioMixerGroup* outputGroup() const noexcept { return outputGroup_.Get(); }
    void SetOutputGroup(Ref<AudioMixerGroup> group) noexcept { outputGroup_ = std::move(group); }

    float audibleVolume() const noexcept;

    // The spectrum of the clip's samples at the play position (AudioSpectrum.h), before the
    // volume; zeros unless the clip plays and has samples. With a spectrum function, that
    // function's answer instead. ArgumentOutOfRangeException for a negative channel or one the
    // clip does not have.
    void ReadSpectrum(Spectrum out, int channel, SpectrumWindow window) const;
    // Null restores the computed spectrum.
    void SetSpectrumFunction(SpectrumFunction function) { spectrumFunction_ = std::move(function); }

    void OnDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        Ref<AudioClip> clip;
        double position;
    };

    // The playback rate: pitch times the pitches of the output group and its parents.
    double Rate() const noexcept;
    // One frame's step; false once nothing sounds any more.
    bool Advance(double seconds);
    bool Sounding() const noexcept { return clipPlaying_ || !oneShots_.empty(); }
    bool CanPlay(const char* operation) const;

    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> outputGroup_;
    SpectrumFunction spectrumFunction_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;

    double position_ = 0.0;
    std::vector<OneShot> oneShots_;
    bool clipPlaying_ = false;
    bool paused_ = false;
    bool listed_ = false;  // in the advancing list
};

}  // namespace Platform
