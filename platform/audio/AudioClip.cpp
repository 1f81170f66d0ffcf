/*
 * Creates clips, clones them and moves sample values in and out. Both Create overloads check their
 * arguments before Engine::CreateObject runs the constructor, and only the one given a sample
 * count allocates values. GetData and SetData treat the interleaved buffer as a ring, starting
 * where StartIndex puts the frame offset.
 */
#include "platform/audio/AudioClip.h"

#include <climits>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

AudioClip& AudioClip::Create(std::string name, float lengthSeconds) {
    // Computed as double so that the count can be compared with INT_MAX before it is narrowed:
    // 2147483647 / 44100 is about 48696 s, or 13.5 hours.
    const double frames = static_cast<double>(lengthSeconds) * kDefaultFrequency;
    // The negated comparison is also true for NaN, which a test for less than zero would let
    // through.
    if (!(lengthSeconds >= 0.0f) || !std::isfinite(lengthSeconds) || frames > INT_MAX)
        throw ArgumentOutOfRangeException("AudioClip.Create: the length must be finite, not negative and below 13 hours");
    return Engine::CreateObject<AudioClip>(Key{}, std::move(name), lengthSeconds,
                                           static_cast<int>(std::lround(frames)), 1, kDefaultFrequency, false);
}

AudioClip& AudioClip::Create(std::string name, int sampleCount, int channels, int frequency) {
    if (sampleCount < 0) throw ArgumentOutOfRangeException("AudioClip.Create: the sample count must not be negative");
    if (channels < 1) throw ArgumentOutOfRangeException("AudioClip.Create: a clip needs at least one channel");
    if (frequency < 1) throw ArgumentOutOfRangeException("AudioClip.Create: the frequency must be positive");
    // Widened before multiplying, since 2^30 frames of 4 channels would overflow an int.
    if (static_cast<long long>(sampleCount) * channels > INT_MAX)
        throw ArgumentOutOfRangeException("AudioClip.Create: too many samples");
    const float length = static_cast<float>(static_cast<double>(sampleCount) / frequency);
    return Engine::CreateObject<AudioClip>(Key{}, std::move(name), length, sampleCount, channels, frequency, true);
}

// samples_ counts frames, data_ holds frames times channels: 100 stereo frames make 200 zeros.
// Without data the buffer stays empty although samples_ is set.
AudioClip::AudioClip(Key, std::string name, float length, int sampleCount, int channels, int frequency, bool withData)
    : EngineObject(std::move(name)),
      length_(length),
      samples_(sampleCount),
      channels_(channels),
      frequency_(frequency),
      hasData_(withData),
      data_(withData ? static_cast<std::size_t>(sampleCount) * static_cast<std::size_t>(channels) : 0, 0.0f) {}

// The values are copied too, so SetData on a clone leaves its source unchanged.
AudioClip::AudioClip(Key, const AudioClip& source)
    : EngineObject(source),
      length_(source.length_),
      samples_(source.samples_),
      channels_(source.channels_),
      frequency_(source.frequency_),
      hasData_(source.hasData_),
      data_(source.data_) {}

std::shared_ptr<EngineObject> AudioClip::CloneObject() const { return std::make_shared<AudioClip>(Key{}, *this); }

// Needs samples_ above zero, which both callers make sure of first. With 100 stereo frames, offset
// 250 falls on frame 50, index 100.
std::size_t AudioClip::StartIndex(int offsetSamples) const {
    return static_cast<std::size_t>(offsetSamples % samples_) * static_cast<std::size_t>(channels_);
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0) throw ArgumentOutOfRangeException("AudioClip.GetData: the sample offset must not be negative");
    // A clip created with zero frames has hasData_ set but an empty buffer, so both are tested.
    if (!hasData_ || data_.empty()) return false;
    std::size_t r = StartIndex(offsetSamples);
    for (float& v : out) {
        v = data_[r];
        if (++r == data_.size()) r = 0;
    }
    return true;
}

void AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0) throw ArgumentOutOfRangeException("AudioClip.SetData: the sample offset must not be negative");
    if (samples_ == 0) return;
    // A clip given by length gets its buffer on the first write, sized by the frame count Create
    // rounded.
    if (!hasData_) {
        data_.assign(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_), 0.0f);
        hasData_ = true;
    }
    std::size_t r = StartIndex(offsetSamples);
    for (float v : data) {
        data_[r] = v;
        if (++r == data_.size()) r = 0;
    }
}

}  // namespace Platform
