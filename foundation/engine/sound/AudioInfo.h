#pragma once
// AudioInfo: the handle every play of the sound player returns. It names the clip, the source it
// plays on and, for instances, the pooled task that owns that source; the empty handle (all
// fields empty) means nothing was played.
//
// The handle does not own the play: it asks the source. So a handle whose task ended and was
// reused for the same clip reports the new play as its own, and a one-shot's handle stops
// counting once its source plays another clip.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Sound {

class AudioTask;

struct AudioInfo {
    PLATFORM_STRUCT(AudioInfo, "Kestrel.Sound")

    Platform::Ref<Platform::AudioClip> Clip;
    Platform::Ref<Platform::AudioSource> Source;
    // Empty for one-shots and music.
    std::shared_ptr<AudioTask> Task;
    bool IsLooping = false;

    AudioInfo() = default;
    AudioInfo(Platform::Ref<Platform::AudioClip> clip, Platform::Ref<Platform::AudioSource> source, bool isLooping)
        : Clip(std::move(clip)), Source(std::move(source)), IsLooping(isLooping) {}

    // The source is live and holds Clip, and it plays or the task runs (without a task only the
    // source counts).
    bool IsPlaying() const;
    explicit operator bool() const { return IsPlaying(); }
    // The same clip, source, task and loop flag.
    friend bool operator==(const AudioInfo&, const AudioInfo&) = default;

    // Nothing unless IsPlaying. Without a fade the source stops, and the task with it. With one,
    // the task fades its source out and then ends; a handle without a task fades the source out
    // itself, then stops it and gives it back the volume it had when the fade began. That fade
    // writes only while the source still plays the handle's clip: a new play on the source ends
    // it and keeps its own volume.
    void Stop(float fade = 0.0f) const;

    // Moves the source under transform, keeping its world place (a sound that follows an
    // object). MissingReferenceException when the source is gone.
    void Parent(Platform::Transform& transform) const;
};

}  // namespace Kestrel::Sound
