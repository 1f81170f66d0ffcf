/*
 * Detects one stretch of talk in a stream of samples. Feed adds samples to the open block and
 * EndBlock judges each full one, moving the state from Waiting to Talking to Ended. The open block
 * survives between calls, so how the stream is cut into Feed calls does not change the events. The
 * state never goes back, so each talk needs a new detector.
 */
#include "platform/speech/VoiceDetector.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// Not-a-number fails the comparison; infinity passes it and is stopped by isfinite.
bool PositiveFinite(float value) { return value > 0.0f && std::isfinite(value); }

// Rounds to whole blocks, at least one: 0.1 s of 0.02 s blocks is 5, 0.7 s is 35.
int BlocksOf(float seconds, float blockSeconds) {
    return static_cast<int>(std::max<long>(1, std::lround(static_cast<double>(seconds) / blockSeconds)));
}

}  // namespace

VoiceDetector::VoiceDetector(int frequency, VoiceDetectorSettings settings, float afterDetectionTimeout) {
    if (frequency < 1) throw ArgumentOutOfRangeException("VoiceDetector: the frequency must be positive");
    // The threshold test is negated so that not-a-number is refused too.
    if (!PositiveFinite(settings.BlockSeconds) || !PositiveFinite(settings.BeginSeconds) ||
        !PositiveFinite(settings.EndSeconds) || !(settings.Threshold >= 0.0f) || !std::isfinite(settings.Threshold))
        throw ArgumentOutOfRangeException("VoiceDetector: the settings must be positive and finite");
    if (!std::isfinite(afterDetectionTimeout))
        throw ArgumentOutOfRangeException("VoiceDetector: the time-out must be finite");
    // 0.02 s at 16000 Hz is 320 frames. The minimum of 1 matters at very low frequencies: with 0
    // the count in Feed would never match and no block would close.
    blockFrames_ = std::max<std::int64_t>(1, std::llround(static_cast<double>(settings.BlockSeconds) * frequency));
    beginBlocks_ = BlocksOf(settings.BeginSeconds, settings.BlockSeconds);
    endBlocks_ = BlocksOf(settings.EndSeconds, settings.BlockSeconds);
    // 0 stands for no time-out, so a positive one that rounds to 0 frames is none either.
    timeoutFrames_ = afterDetectionTimeout > 0 ? std::llround(static_cast<double>(afterDetectionTimeout) * frequency) : 0;
    threshold_ = settings.Threshold;
}

void VoiceDetector::Feed(std::span<const float> samples, std::vector<VoiceEvent>& events) {
    for (const float sample : samples) {
        // Samples after the end are not counted, so FramesFed stays equal to TalkEnd.
        if (state_ == State::Ended) return;
        // A non-finite sample counts as silence; added to the sums it would spoil the running
        // average for good.
        const float value = std::isfinite(sample) ? sample : 0.0f;
        sumSquares_ += static_cast<double>(value) * value;
        peak_ = std::max(peak_, std::fabs(value));
        ++fed_;
        if (++inBlock_ == blockFrames_) EndBlock(events);
    }
}

// Closes the full block. Its Level event comes before any Began or Ended event that the same block
// causes.
void VoiceDetector::EndBlock(std::vector<VoiceEvent>& events) {
    const bool voiced = std::sqrt(sumSquares_ / static_cast<double>(inBlock_)) > threshold_;
    ++blocks_;
    peakSum_ += peak_;
    events.push_back({VoiceEvent::Kind::Level, peak_, static_cast<float>(peakSum_ / static_cast<double>(blocks_))});
    sumSquares_ = 0;
    peak_ = 0;
    inBlock_ = 0;

    if (state_ == State::Waiting) {
        if (!voiced) {
            run_ = 0;
            return;
        }
        // The run starts at the first frame of the block just closed. With 320-frame blocks and a
        // voice from frame 8000, fed_ is 8320 here and runStart_ 8000; the fifth voiced block
        // raises Began at 9600.
        if (run_++ == 0) runStart_ = fed_ - blockFrames_;
        if (run_ < beginBlocks_) return;
        state_ = State::Talking;
        talkStart_ = runStart_;
        detectedAt_ = fed_;
        run_ = 0;
        events.push_back({VoiceEvent::Kind::Began});
        return;
    }
    // While talking, run_ counts unvoiced blocks instead, which is why it was cleared on the
    // change of state.
    run_ = voiced ? 0 : run_ + 1;
    // The time-out runs from detectedAt_, not talkStart_, so 1 s of it gives a talk of 1.1 s with
    // the default settings. It is tested only when a block closes. The end includes the silence
    // that proved it.
    if (run_ >= endBlocks_ || (timeoutFrames_ > 0 && fed_ - detectedAt_ >= timeoutFrames_)) {
        state_ = State::Ended;
        talkEnd_ = fed_;
        events.push_back({VoiceEvent::Kind::Ended});
    }
}

}  // namespace Platform
