#pragma once
// AudioClip: a recorded or generated sound: a length in seconds, a channel count, a sample rate
// and, optionally, its PCM samples (floats in -1..1, channels interleaved). Clips that content
// describes by name and length alone carry no samples; reading their data fails.
//
// Clips live in the engine's object store until destroyed; keep them in a Ref<AudioClip>.
// Sample offsets count frames (one value per channel each), as the sample count does.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/EngineObject.h"

namespace Platform {

class AudioClip final : public EngineObject {
    PLATFORM_CLASS(AudioClip, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // The rate assumed for clips given by length alone.
    static constexpr int kDefaultFrequency = 44100;

    // A clip known by name and length only (mono at the default rate, no samples).
    // ArgumentOutOfRangeException for a negative, non-finite or over-long length.
    static AudioClip& Create(std::string name, float lengthSeconds);
    // A clip of sampleCount frames of silence that SetData fills. ArgumentOutOfRangeException for
    // a negative count, a channel count or frequency below 1, or more than 2^31 - 1 values.
    static AudioClip& Create(std::string name, int sampleCount, int channels, int frequency);

    AudioClip(Key, std::string name, float length, int sampleCount, int channels, int frequency, bool withData);
    AudioClip(Key, const AudioClip& source);
    // Copies go through Instantiate, so that the engine owns them.
    AudioClip(const AudioClip&) = delete;

    float length() const noexcept { return length_; }
    int samples() const noexcept { return samples_; }
    int channels() const noexcept { return channels_; }
    int frequency() const noexcept { return frequency_; }
    // False for clips given by length alone (until SetData gives them samples).
    bool hasData() const noexcept { return hasData_; }

    // Fills out with the values from frame offsetSamples on, wrapping around the end as often as
    // out needs. False (out untouched) for a clip without samples or without any frame.
    // ArgumentOutOfRangeException for a negative offset.
    bool GetData(std::span<float> out, int offsetSamples) const;
    // Writes data from frame offsetSamples on, wrapping around the end; a clip without samples
    // gets silent ones first. Nothing for a clip without frames. ArgumentOutOfRangeException for
    // a negative offset.
    void SetData(std::span<const float> data, int offsetSamples);

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    // Index of the first value of frame offsetSamples (taken around the clip) in data_.
    std::size_t StartIndex(int offsetSamples) const;

    float length_;
    int samples_;
    int channels_;
    int frequency_;
    bool hasData_;
    std::vector<float> data_;
};

}  // namespace Platform
