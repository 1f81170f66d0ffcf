#pragma once
// TaskSwitcherTask: once Condition turns true, cancels TaskToStop and starts TaskToSTart on
// TaskHost::Main, then ends (not cancelled). When TaskToStop ends first, the switcher ends
// cancelled and starts nothing.

#include <functional>

#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskRef.h"
#include "platform/runtime/Type.h"

namespace Vask {

class TaskSwitcherTask : public TaskT<TaskSwitcherTask> {
    PLATFORM_CLASS(TaskSwitcherTask, "Vask")

public:
    // (this switcher) -> switch now
    using ConditionCallback = std::function<bool(TaskSwitcherTask& switcher)>;

    TaskSwitcherTask() = default;
    TaskSwitcherTask(const TaskSwitcherTask&) = default;

    ConditionCallback Condition;
    TaskRef TaskToStop;
    TaskRef TaskToSTart;

    void Update() override;

protected:
    // InvalidOperationException without a Condition.
    void _onStart() override;
    // No condition and no tasks.
    void _reset() override;
};

}  // namespace Vask
