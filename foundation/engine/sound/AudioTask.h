#pragma once
// AudioTask: the pooled task that owns the source of one sound instance. It runs on the main
// task host while the instance plays and ends (not cancelled) when its source stops sounding,
// or, when Duration is set, once that much game time has passed whatever the source does.
// Fade ends it (cancelled) at the end of a volume fade. Ending hands it back to its pool: the
// source keeps its node under the sound player, inactive and at volume 1, for the next instance.

#include <optional>

#include "foundation/core/tasks/ContainerTask.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Sound {

class AudioTask final : public Vask::ContainerTask {
    PLATFORM_CLASS(AudioTask, "Kestrel.Sound")

public:
    AudioTask() = default;

    // Seconds after which the task ends; none: it ends with its source.
    std::optional<float> Duration;
    // True once a fade has begun.
    bool IsStopping = false;

    // Null when none is set or it was destroyed.
    Platform::AudioSource* AudioSource() const noexcept { return _audioSource.Get(); }
    // The task owns source: its node becomes the container's node and is deactivated.
    void SetSource(Platform::AudioSource& source);

    // Tweens the source's volume to 0 over seconds, then stops the task (cancelled). Nothing
    // while a fade runs. MissingReferenceException without a source.
    void Fade(float seconds);
    // Stops the source when it is playing and drops every End handler.
    void StopPlayAndClearEndEvent();

    void Update() override;

protected:
    // The fade killed without completing (it must not reach the next instance that reuses the
    // source), the source's volume back to 1, the run cleared; then the container's return.
    void OnDisposed() override;

private:
    Platform::Ref<Platform::AudioSource> _audioSource;
    float _elapsedTime = 0.0f;
    Platform::Tween _fade;
};

}  // namespace Kestrel::Sound
