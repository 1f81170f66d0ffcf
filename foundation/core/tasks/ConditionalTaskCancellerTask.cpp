/*
 * Polls a condition on each update and stops another task, as cancelled, once it holds.
 * StartCanceller fills a canceller and has it executed; from then on Update ends either both tasks
 * or just the canceller.
 */
#include "foundation/core/tasks/ConditionalTaskCancellerTask.h"

#include "foundation/core/tasks/TaskHelper.h"
#include "platform/runtime/Exceptions.h"

namespace Vask {

void ConditionalTaskCancellerTask::StartCanceller(ITask& task, ConditionCallback condition, Platform::Any context,
                                                  ITask::EndHandler onEnd) {
    auto& canceller = Vask::Task::New<ConditionalTaskCancellerTask>(true);
    canceller.Condition = std::move(condition);
    canceller.SetContext(std::move(context));
    canceller.Task = TaskRef(task);
    TaskHelper::Execute(canceller);
    if (onEnd) canceller.AddEnd(std::move(onEnd));
}

void ConditionalTaskCancellerTask::_onStart() {
    if (!Condition) throw Platform::InvalidOperationException("A task canceller needs a Condition");
    Vask::Task::_onStart();
}

void ConditionalTaskCancellerTask::_reset() {
    Vask::Task::_reset();
    // Frees whatever the callback captured, so a reset canceller does not keep it alive.
    Condition = nullptr;
    Task = TaskRef();
}

void ConditionalTaskCancellerTask::Update() {
    // Condition gets this canceller as non-const and could reassign Task; the copy keeps the whole
    // update on one task.
    const TaskRef watched = Task;
    ITask* task = watched.Get();
    if (task == nullptr || task->State() == TaskState::None) {
        Stop(true);
        return;
    }
    if (Condition(*this, Context())) {
        task->Stop(true);
        Stop(false);
    }
}

}  // namespace Vask
