/*
 * Moves play positions along and answers what a source would sound like at the moment. Play and
 * PlayOneShot change the state and enter the source in one shared list; a FrameStart hook walks
 * that list, calls Advance on each source and drops those with nothing left to sound. The list
 * holds Refs, so a destroyed source falls out at the next walk. Rate and audibleVolume climb the
 * output group's parents on every call, so a mixer change takes effect without telling the source.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioLog.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

// The sources that sound, advanced once per frame.
class AudioSystem {
public:
    static void List(AudioSource& source) {
        // listed_ mirrors membership in the list. Without it a second Play or a one-shot would
        // enter the source twice and advance it twice per frame.
        if (source.listed_) return;
        State& s = Get();
        if (!s.registered) {
            s.registered = true;
            FrameHooks::Add(FramePhase::FrameStart, [] { Advance(Time::unscaledDeltaTime()); });
            FrameHooks::AddReset([] { Get().sounding.clear(); });
        }
        source.listed_ = true;
        s.sounding.emplace_back(source);
    }

private:
    struct State {
        std::vector<Ref<AudioSource>> sounding;
        bool registered = false;
    };
    static State& Get() {
        static State state;
        return state;
    }

    static void Advance(float dt) {
        std::erase_if(Get().sounding, [dt](const Ref<AudioSource>& ref) {
            AudioSource* source = ref.Get();
            if (source == nullptr) return true;
            if (source->Advance(dt)) return false;
            // Stop leaves the entry where it is; it goes here, at the next walk. Clearing the flag
            // lets a later Play enter the source again.
            source->listed_ = false;
            return true;
        });
    }
};

// The play state keeps its defaults. A copy that took over listed_ as true would never be entered
// in the list, and its clip would stand still.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT(other),
      clip_(other.clip_),
      outputGroup_(other.outputGroup_),
      spectrumFunction_(other.spectrumFunction_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_) {}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    clip_ = std::move(clip);
    clipPlaying_ = false;
    position_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) throw ArgumentException("AudioSource: the volume is not a number");
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (!(pitch >= 0.0f) || !std::isfinite(pitch))
        throw ArgumentOutOfRangeException("AudioSource: the pitch must be finite and not negative");
    pitch_ = pitch;
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) throw ArgumentException("AudioSource: the time is not a number");
    const AudioClip* c = clip();
    // Infinity passes the check above and is clamped as well: it seeks to the clip's end, where
    // the next unpaused step ends or wraps the playback.
    position_ = c == nullptr ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(c->length()));
}

// Stricter than Sounding: a clip destroyed while it plays makes this false at once, whereas
// Sounding follows only after the next Advance.
bool AudioSource::playing() const noexcept {
    if (paused_) return false;
    if (clipPlaying_ && clip_) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return static_cast<bool>(s.clip); });
}

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource.") + operation + ": the source is disabled or its node is inactive", this);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !clip_) return;
    // clipPlaying_ stays set during a pause, so a paused clip restarts too; after a seek on a
    // stopped source it is false and the position is kept.
    if (clipPlaying_) position_ = 0.0;
    clipPlaying_ = true;
    paused_ = false;
    AudioSystem::List(*this);
    AudioLog::Write(AudioLogEvent::Play, *this, clip(), volume_);
}

void AudioSource::Stop() {
    // Read before the state is cleared, so that stopping a silent source, as OnDisable may do,
    // logs nothing.
    const bool sounded = Sounding();
    clipPlaying_ = false;
    paused_ = false;
    position_ = 0.0;
    oneShots_.clear();
    if (sounded) AudioLog::Write(AudioLogEvent::Stop, *this, clip(), volume_);
}

void AudioSource::Pause() noexcept {
    if (Sounding()) paused_ = true;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    if (!clip) throw ArgumentNullException("clip");
    if (std::isnan(volumeScale)) throw ArgumentException("AudioSource.PlayOneShot: the volume scale is not a number");
    if (!CanPlay("PlayOneShot")) return;
    oneShots_.push_back(OneShot{clip, 0.0});
    AudioSystem::List(*this);
    AudioLog::Write(AudioLogEvent::OneShot, *this, clip.Get(), volumeScale);
}

double AudioSource::Rate() const noexcept {
    double rate = pitch_;
    // Pitch 2 in a group of pitch 0.5 gives rate 1. A zero anywhere up the chain holds the
    // position.
    for (const AudioMixerGroup* g = outputGroup(); g != nullptr; g = g->parent()) rate *= g->pitch();
    return rate;
}

float AudioSource::audibleVolume() const noexcept {
    if (mute_) return 0.0f;
    float v = volume_;
    for (const AudioMixerGroup* g = outputGroup(); g != nullptr; g = g->parent()) v *= g->gain();
    return v;
}

bool AudioSource::Advance(double seconds) {
    // A paused source keeps its place in the list, so Resume need only clear the flag.
    if (paused_) return Sounding();
    const double step = seconds * Rate();
    if (clipPlaying_) {
        const AudioClip* c = clip();
        const double length = c != nullptr ? c->length() : 0.0;
        position_ += step;
        if (c == nullptr) {
            clipPlaying_ = false;
            position_ = 0.0;
        } else if (position_ >= length) {
            if (loop_) {
                // The overshoot carries into the next round: length 1, position 0.9 and step 2.3
                // give 3.2, which wraps to 0.2. A length of 0 is kept from fmod, which would
                // return NaN.
                position_ = length > 0.0 ? std::fmod(position_, length) : 0.0;
            } else {
                clipPlaying_ = false;
                position_ = 0.0;
            }
        }
    }
    std::erase_if(oneShots_, [step](OneShot& s) {
        const AudioClip* c = s.clip.Get();
        if (c == nullptr) return true;
        s.position += step;
        return s.position >= c->length();
    });
    return Sounding();
}

void AudioSource::ReadSpectrum(Spectrum out, int channel, SpectrumWindow window) const {
    if (spectrumFunction_) {
        spectrumFunction_(out, channel, window);
        return;
    }
    if (channel < 0) throw ArgumentOutOfRangeException("AudioSource.ReadSpectrum: the channel must not be negative");
    std::fill(out.begin(), out.end(), 0.0f);
    const AudioClip* c = clip();
    // Comes before the upper channel check, so a clip without samples yields zeros for any channel
    // that is not negative.
    if (c == nullptr || !c->hasData() || c->samples() == 0) return;
    if (channel >= c->channels()) throw ArgumentOutOfRangeException("AudioSource.ReadSpectrum: the clip has no such channel");
    if (!clipPlaying_ || paused_) return;

    const auto channels = static_cast<std::size_t>(c->channels());
    // After a seek to the end the position equals the length: 0.5 s at 44100 Hz is frame 22050,
    // one past the last of 22050 frames, hence the min.
    const int frame = std::min(static_cast<int>(position_ * c->frequency()), c->samples() - 1);
    std::vector<float> frames(AudioSpectrum::kSamples * channels);
    // GetData goes around the clip's end, so a stretch that begins near it is filled up from the
    // start.
    c->GetData(frames, frame);
    std::array<float, AudioSpectrum::kSamples> samples;
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = frames[i * channels + static_cast<std::size_t>(channel)];
    AudioSpectrum::Compute(samples, window, out);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Platform
