#pragma once
// Finds where a child begins and stops talking in a mono stream, in blocks of BlockSeconds:
// a block is voiced when its RMS is above Threshold. Talking begins after BeginSeconds of
// voiced blocks in a row (from the first of them) and ends after EndSeconds of unvoiced blocks
// in a row, or once the after-detection time-out has passed since talking began was noticed.
// Every block also reports its peak and the running average of the peaks so far.

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

struct VoiceDetectorSettings {
    float BlockSeconds = 0.02f;
    float Threshold = 0.02f;
    float BeginSeconds = 0.1f;
    float EndSeconds = 0.7f;
};

struct VoiceEvent {
    enum class Kind { Level, Began, Ended } kind = Kind::Level;
    float peak = 0;     // Level
    float average = 0;  // Level
};

class VoiceDetector {
public:
    enum class State { Waiting, Talking, Ended };

    // ArgumentOutOfRangeException for a frequency below 1, settings that are not positive and
    // finite (a threshold may be 0) or a non-finite time-out; a time-out of 0 or less is none.
    VoiceDetector(int frequency, VoiceDetectorSettings settings = {}, float afterDetectionTimeout = 0);

    // Appends what the samples make happen, in order; after Ended nothing more.
    void Feed(std::span<const float> samples, std::vector<VoiceEvent>& events);

    State state() const noexcept { return state_; }
    // Frame numbers counted from the first sample fed.
    std::int64_t TalkStart() const noexcept { return talkStart_; }
    std::int64_t TalkEnd() const noexcept { return talkEnd_; }
    std::int64_t FramesFed() const noexcept { return fed_; }

private:
    void EndBlock(std::vector<VoiceEvent>& events);

    std::int64_t blockFrames_;
    int beginBlocks_;
    int endBlocks_;
    std::int64_t timeoutFrames_;
    float threshold_;

    State state_ = State::Waiting;
    std::int64_t fed_ = 0;
    // The open block.
    double sumSquares_ = 0;
    float peak_ = 0;
    std::int64_t inBlock_ = 0;
    // Over the blocks so far.
    std::int64_t blocks_ = 0;
    double peakSum_ = 0;
    int run_ = 0;
    std::int64_t runStart_ = 0;
    std::int64_t talkStart_ = 0;
    std::int64_t detectedAt_ = 0;
    std::int64_t talkEnd_ = 0;
};

}  // namespace Platform
