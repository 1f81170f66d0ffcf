/*
 * Counts frame time towards a duration, running the subclass's step on each update until it is
 * reached.
 */
#include "foundation/core/tasks/DurationTask.h"

#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Vask {

void DurationTask::Update() {
    // With a duration of 0.5 and frames of 0.2, three updates step (0.2, 0.4, 0.6) and the fourth
    // stops.
    if (_duration > _elapsedTime) {
        _elapsedTime += Platform::Time::deltaTime();
        _updateStep();
    } else {
        Stop(false);
    }
}

void DurationTask::CopyTo(ITask& target) {
    Task::CopyTo(target);
    auto* other = dynamic_cast<DurationTask*>(&target);
    if (other == nullptr) throw Platform::InvalidCastException("The target of a duration task's copy must be a duration task");
    other->_duration = _duration;
}

void DurationTask::_onStart() {
    _elapsedTime = 0.0f;
    _state = TaskState::Active;
}

void DurationTask::_onStop(bool isCancelled) {
    Task::_onStop(isCancelled);
    _elapsedTime = _duration;
}

}  // namespace Vask
