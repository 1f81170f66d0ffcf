/*
 * Simulates a microphone whose sound comes from a queue of segments. Start creates the clip, and
 * PumpMicrophone turns elapsed time into a number of due frames, draws them from
 * MicrophoneFeed::Hear and writes them at the current position. The queue and the microphone state
 * are separate globals, so starting or ending a recording leaves queued sound in place, while
 * Reset clears both.
 */
#include "platform/speech/Microphone.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "platform/speech/SpeechInternal.h"

namespace Platform {

namespace {

// ---- The feed ----------------------------------------------------------------------------------

struct Segment {
    enum class Kind { Silence, Tone, Samples } kind = Kind::Silence;
    double seconds = 0;
    float amplitude = 0;
    float hertz = 0;
    std::vector<float> mono;  // Samples
    int rate = 0;             // Samples
    // Frames heard so far, counted at heardRate.
    std::int64_t heard = 0;
    // Starts at 1 so that a segment not heard yet divides 0 by 1; Hear then sets the real rate,
    // which it requires to be positive.
    int heardRate = 1;

    // Rounds to the nearest frame: 0.5 seconds at 16000 are 8000 frames, and a segment shorter
    // than half a frame has none.
    std::int64_t FramesAt(int frequency) const { return std::llround(seconds * frequency); }

    float ValueAt(std::int64_t frame, int frequency) const {
        switch (kind) {
            case Kind::Silence:
                return 0.0f;
            case Kind::Tone:
                // The phase follows from the frame number within the segment, so a tone continues
                // without a jump across separate Hear calls.
                return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(frame) / frequency));
            case Kind::Samples: {
                // Resamples by linear interpolation. At rate 8000 and frequency 16000, frame 3
                // falls at 1.5, halfway between mono[1] and mono[2].
                const double at = static_cast<double>(frame) * rate / frequency;
                const auto i = static_cast<std::size_t>(at);
                // With no following value to blend towards, the last one is held.
                if (i + 1 >= mono.size()) return mono.empty() ? 0.0f : mono.back();
                const auto t = static_cast<float>(at - static_cast<double>(i));
                return mono[i] + (mono[i + 1] - mono[i]) * t;
            }
        }
        return 0.0f;
    }
};

std::deque<Segment> g_feed;

void CheckSeconds(float seconds, const char* what) {
    // The negated comparison also catches NaN, for which seconds < 0 would be false.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        throw ArgumentOutOfRangeException(std::string(what) + ": the length must be finite and not negative");
}

// ---- The microphone ----------------------------------------------------------------------------

struct MicrophoneState {
    Ref<AudioClip> clip;
    bool recording = false;
    int position = 0;
    int capacity = 0;
    int frequency = 0;
    double elapsed = 0;  // unscaled seconds recorded
    std::vector<float> scratch;
};

MicrophoneState g_mic;

}  // namespace

void MicrophoneFeed::QueueSilence(float seconds) {
    CheckSeconds(seconds, "MicrophoneFeed.QueueSilence");
    Segment segment;
    segment.seconds = seconds;
    g_feed.push_back(std::move(segment));
}

void MicrophoneFeed::QueueTone(float amplitude, float seconds, float hertz) {
    CheckSeconds(seconds, "MicrophoneFeed.QueueTone");
    if (!(amplitude >= 0.0f && amplitude <= 1.0f))
        throw ArgumentOutOfRangeException("MicrophoneFeed.QueueTone: the amplitude must lie in 0..1");
    if (!(hertz > 0.0f) || !std::isfinite(hertz))
        throw ArgumentOutOfRangeException("MicrophoneFeed.QueueTone: the pitch must be positive and finite");
    Segment segment;
    segment.kind = Segment::Kind::Tone;
    segment.seconds = seconds;
    segment.amplitude = amplitude;
    segment.hertz = hertz;
    g_feed.push_back(std::move(segment));
}

void MicrophoneFeed::QueueClip(const AudioClip& clip) {
    Segment segment;
    segment.seconds = clip.length();
    std::vector<float> values(static_cast<std::size_t>(clip.samples()) * static_cast<std::size_t>(clip.channels()));
    // When there are no values or they cannot be read, the segment keeps its default kind and
    // plays as silence for the clip's length.
    if (!values.empty() && clip.GetData(values, 0)) {
        const auto channels = static_cast<std::size_t>(clip.channels());
        segment.kind = Segment::Kind::Samples;
        segment.rate = clip.frequency();
        segment.seconds = static_cast<double>(clip.samples()) / clip.frequency();
        segment.mono.resize(values.size() / channels);
        for (std::size_t f = 0; f < segment.mono.size(); ++f) {
            float sum = 0;
            // The values are interleaved by channel, and a frame becomes their mean: 0.2 and 0.6
            // in stereo give 0.4.
            for (std::size_t c = 0; c < channels; ++c) sum += values[f * channels + c];
            segment.mono[f] = sum / static_cast<float>(channels);
        }
    }
    g_feed.push_back(std::move(segment));
}

double MicrophoneFeed::QueuedSeconds() noexcept {
    double total = 0;
    // Heard frames are converted back to seconds at the rate they were counted in: 2 seconds
    // queued with 8000 frames heard at 16000 leave 1.5.
    for (const Segment& s : g_feed) total += s.seconds - static_cast<double>(s.heard) / s.heardRate;
    return total;
}

void MicrophoneFeed::Clear() noexcept { g_feed.clear(); }

// Drains segments from the front until out is full, running from one into the next within a single
// call. Each pass fills out or removes a segment, so even empty segments cannot stall the loop.
void MicrophoneFeed::Hear(std::span<float> out, int frequency) {
    if (frequency < 1) throw ArgumentOutOfRangeException("MicrophoneFeed.Hear: the frequency must be positive");
    std::size_t i = 0;
    while (i < out.size() && !g_feed.empty()) {
        Segment& s = g_feed.front();
        if (s.heardRate != frequency) {
            // Keeps the place in time when the rate changes: 8000 frames heard at 16000 become
            // 24000 at 48000.
            s.heard = std::llround(static_cast<double>(s.heard) * frequency / s.heardRate);
            s.heardRate = frequency;
        }
        const std::int64_t total = s.FramesAt(frequency);
        for (; i < out.size() && s.heard < total; ++i, ++s.heard) out[i] = s.ValueAt(s.heard, frequency);
        if (s.heard >= total) g_feed.pop_front();
    }
    for (; i < out.size(); ++i) out[i] = 0.0f;
}

Ref<AudioClip> Microphone::Start(int frequency, int maxSeconds) {
    Detail::HookSpeech();
    if (frequency < 1 || frequency > 48000)
        throw ArgumentOutOfRangeException("Microphone.Start: the frequency must lie in 1..48000");
    if (maxSeconds < 1 || maxSeconds > 600)
        throw ArgumentOutOfRangeException("Microphone.Start: the length must lie in 1..600 seconds");
    // Comes after the argument checks, so an invalid call leaves a running recording alone,
    // whereas a missing permission still ends it.
    End();
    if (!RuntimePermissions::IsGranted(std::string(Permission))) {
        Debug::LogWarning("Microphone: no permission " + std::string(Permission) + ", nothing is recorded");
        return {};
    }
    // Clips handed out by an earlier Start are destroyed here, so their sound must be copied
    // before recording again.
    if (AudioClip* previous = g_mic.clip.Get()) EngineObject::Destroy(previous);
    // The limits above keep this product within int: at most 48000 * 600 = 28800000.
    const int capacity = frequency * maxSeconds;
    g_mic = MicrophoneState{};
    g_mic.clip = AudioClip::Create("Microphone", capacity, 1, frequency);
    g_mic.recording = true;
    g_mic.capacity = capacity;
    g_mic.frequency = frequency;
    return g_mic.clip;
}

// Position and clip stay as they are, so the recorded part can still be read afterwards.
void Microphone::End() { g_mic.recording = false; }
bool Microphone::IsRecording() noexcept { return g_mic.recording; }
int Microphone::Position() noexcept { return g_mic.position; }

void Microphone::Reset() {
    g_mic = MicrophoneState{};
    MicrophoneFeed::Clear();
}

void Detail::PumpMicrophone() {
    if (!g_mic.recording) return;
    AudioClip* clip = g_mic.clip.Get();
    if (!clip) {
        g_mic.recording = false;
        return;
    }
    g_mic.elapsed += Time::unscaledDeltaTime();
    // Due frames are computed from the total time, so rounding does not add up. Steps of 1/60
    // second at 16000 reach 267, 533 and 800 frames. The cap keeps the write inside the clip.
    const auto due = std::min<std::int64_t>(std::llround(g_mic.elapsed * g_mic.frequency), g_mic.capacity);
    const auto count = static_cast<std::size_t>(due - g_mic.position);
    if (count > 0) {
        g_mic.scratch.resize(count);
        MicrophoneFeed::Hear(g_mic.scratch, g_mic.frequency);
        clip->SetData(g_mic.scratch, g_mic.position);
        g_mic.position = static_cast<int>(due);
    }
    // A full clip ends the recording by itself; CloudSpeechClient::Pump notices through
    // IsRecording and closes the talk.
    if (g_mic.position == g_mic.capacity) g_mic.recording = false;
}

}  // namespace Platform
