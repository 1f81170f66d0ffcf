#include "foundation/core/tasks/PairTask.h"

#include <utility>

#include "platform/runtime/Exceptions.h"

namespace Vask {

namespace Detail {

void CancelChildTask(ITask* task) {
    if (task != nullptr && task->State() == TaskState::Active) task->Stop(true);
}

void CancelChildTasks(TaskRef one, TaskRef two) {
    CancelChildTask(one.Get());
    CancelChildTask(two.Get());
}

TaskRef CloneChildTask(const TaskRef& task) {
    ITask* original = task.Get();
    if (original == nullptr) return {};
    ITask& copy = original->New();
    original->CopyTo(copy);
    return TaskRef(copy);
}

}  // namespace Detail

PairTask& PairTask::WithTasks(ITask& one, ITask& two) {
    _one = TaskRef(one);
    _two = TaskRef(two);
    return *this;
}

void PairTask::_onStart() {
    if (!_one || !_two) throw Platform::InvalidOperationException("A pair needs two tasks");
    _state = TaskState::Active;
    _startAnyChildTask(_one.Get());
    _startAnyChildTask(_two.Get());
}

void PairTask::Update() {
    // Held here: a child's End handler may give the pair other children.
    const TaskRef one = _one;
    const TaskRef two = _two;
    if (ITask* task = one.Get(); task != nullptr && task->State() == TaskState::Active) task->Update();
    if (ITask* task = two.Get(); task != nullptr && task->State() == TaskState::Active) task->Update();
    const bool oneEnded = !one || one->State() == TaskState::None;
    const bool twoEnded = !two || two->State() == TaskState::None;
    if (oneEnded && twoEnded) Stop(false);
}

void PairTask::_onStop(bool isCancelled) {
    Task::_onStop(isCancelled);
    // A child left running would never be updated again (and a container child would never
    // go back to its pool).
    Detail::CancelChildTasks(_one, _two);
}

void PairTask::OnHostRemoved() {
    const TaskRef one = std::exchange(_one, {});
    const TaskRef two = std::exchange(_two, {});
    if (ITask* task = one.Get()) task->OnHostRemoved();
    if (ITask* task = two.Get()) task->OnHostRemoved();
    Task::OnHostRemoved();
}

void PairTask::CopyTo(ITask& target) {
    Task::CopyTo(target);
    auto* pair = dynamic_cast<PairTask*>(&target);
    if (pair == nullptr) throw Platform::InvalidCastException("The target of a pair's copy must be a pair");
    pair->_one = Detail::CloneChildTask(_one);
    pair->_two = Detail::CloneChildTask(_two);
}

}  // namespace Vask
