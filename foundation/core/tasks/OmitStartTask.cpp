/*
 * Carries the omit-start flag over when a task is copied and clears it on reset, each time after
 * the base class's part.
 */
#include "foundation/core/tasks/OmitStartTask.h"

#include "platform/runtime/Exceptions.h"

namespace Vask {

void OmitStartTask::CopyTo(ITask& target) {
    Task::CopyTo(target);
    auto* other = dynamic_cast<OmitStartTask*>(&target);
    if (other == nullptr) throw Platform::InvalidCastException("The target of the copy must be an omit-start task");
    other->_omitStart = _omitStart;
}

void OmitStartTask::_reset() {
    Task::_reset();
    _omitStart = false;
}

}  // namespace Vask
