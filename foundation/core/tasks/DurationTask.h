#pragma once
// DurationTask: the base of tasks that run for a fixed time. Each update adds the frame's
// delta time and calls _updateStep while the elapsed time is below the duration; the first
// update that finds it reached ends the task (so the last step may see DurationNormalized
// above 1, and the task ends one frame after the time was reached). However it ends, the
// elapsed time is then the duration.

#include "foundation/core/tasks/Task.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Vask {

class DurationTask : public Task {
    PLATFORM_CLASS(DurationTask, "Vask", PLATFORM_FIELD(_duration))

public:
    // Seconds.
    float Duration() const noexcept { return _duration; }
    void SetDuration(float duration) noexcept { _duration = duration; }

    // Elapsed / duration, not clamped; writing sets the elapsed time to duration * value.
    float DurationNormalized() const noexcept { return _elapsedTime / _duration; }
    void SetDurationNormalized(float value) noexcept { _elapsedTime = _duration * value; }

    DurationTask& WithDuration(float duration) noexcept {
        _duration = duration;
        return *this;
    }
    // InvalidCastException when this task is not a T.
    template <class T>
    T& WithDuration(float duration) {
        T* typed = dynamic_cast<T*>(this);
        if (typed == nullptr) throw Platform::InvalidCastException("The task is not of the asked class");
        _duration = duration;
        return *typed;
    }

    void Update() override;
    // Copies Duration; InvalidCastException unless target is a DurationTask.
    void CopyTo(ITask& target) override;

protected:
    DurationTask() = default;
    DurationTask(const DurationTask&) = default;

    // One step of the run, after the elapsed time was advanced.
    virtual void _updateStep() = 0;

    void _onStart() override;
    void _onStop(bool isCancelled) override;

    float _duration = 0.0f;
    float _elapsedTime = 0.0f;
};

// Only waits.
class WaitTask : public TaskT<WaitTask, DurationTask> {
    PLATFORM_CLASS(WaitTask, "Vask")

protected:
    void _updateStep() override {}
};

}  // namespace Vask
