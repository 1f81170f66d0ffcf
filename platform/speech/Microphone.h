#pragma once
// The device microphone. Start opens it into a new mono clip of maxSeconds at the frequency
// asked; in the FrameStart phase of every later frame the samples of that frame's unscaled step
// are written at Position() until the clip is full or End() is called. The clip lives until the
// next Start or Engine::Reset.
//
// Headless, the sound comes from MicrophoneFeed: what tests queue (silence, tones, clips), then
// silence. The feed is listened to only while the microphone records.

#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

namespace Platform {

class Microphone {
public:
    static constexpr std::string_view Permission = "android.permission.RECORD_AUDIO";

    Microphone() = delete;

    // Ends a running recording first. Without the permission: nothing (an empty Ref) and one
    // warning. ArgumentOutOfRangeException for a frequency outside 1..48000 or maxSeconds
    // outside 1..600.
    static Ref<AudioClip> Start(int frequency, int maxSeconds);
    // Stops writing; the clip keeps what was written.
    static void End();
    static bool IsRecording() noexcept;
    // Frames written into the current clip (0 before any recording).
    static int Position() noexcept;

    static void Reset();
};

// What the headless microphone hears, in queue order.
class MicrophoneFeed {
public:
    MicrophoneFeed() = delete;

    static void QueueSilence(float seconds);
    // A sine of that peak amplitude (0..1) and pitch.
    static void QueueTone(float amplitude, float seconds, float hertz = 440.0f);
    // The clip's values mixed down to mono; a clip without samples is silence of its length.
    static void QueueClip(const AudioClip& clip);
    // What is queued and not heard yet, in seconds.
    static double QueuedSeconds() noexcept;
    static void Clear() noexcept;

    // Fills out with the next frames at that frequency (the microphone does this).
    static void Hear(std::span<float> out, int frequency);
};

}  // namespace Platform
