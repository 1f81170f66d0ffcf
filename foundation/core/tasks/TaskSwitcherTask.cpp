#include "foundation/core/tasks/TaskSwitcherTask.h"

#include "foundation/core/tasks/TaskHelper.h"
#include "platform/runtime/Exceptions.h"

namespace Vask {

void TaskSwitcherTask::_onStart() {
    if (!Condition) throw Platform::InvalidOperationException("A task switcher needs a Condition");
    Task::_onStart();
}

void TaskSwitcherTask::_reset() {
    Task::_reset();
    Condition = nullptr;
    TaskToStop = TaskRef();
    TaskToSTart = TaskRef();
}

void TaskSwitcherTask::Update() {
    const TaskRef toStop = TaskToStop;
    ITask* stopping = toStop.Get();
    if (stopping == nullptr || stopping->State() == TaskState::None) {
        Stop(true);
        return;
    }
    if (!Condition(*this)) return;
    stopping->Stop(true);
    const TaskRef toStart = TaskToSTart;
    if (ITask* starting = toStart.Get()) TaskHelper::Execute(*starting);
    Stop(false);
}

}  // namespace Vask
