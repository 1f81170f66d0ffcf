#include "foundation/core/tasks/SequencePairTask.h"

#include "platform/runtime/Exceptions.h"

namespace Vask {

SequencePairTask& SequencePairTask::WithTasks(ITask& one, ITask& two) {
    _one = TaskRef(one);
    _two = TaskRef(two);
    return *this;
}

void SequencePairTask::_onStart() {
    if (!_one || !_two) throw Platform::InvalidOperationException("A sequence pair needs two tasks");
    _state = TaskState::Active;
    _startAnyChildTask(_one.Get());
}

void SequencePairTask::Update() {
    const TaskRef one = _one;
    const TaskRef two = _two;
    ITask* second = two.Get();
    if (second == nullptr) {
        // Destroyed while running: nothing is left to wait for.
        Stop(false);
        return;
    }
    if (second->State() != TaskState::None) {
        second->Update();
        if (second->State() == TaskState::None) Stop(false);
        return;
    }
    ITask* first = one.Get();
    if (first != nullptr) first->Update();
    if (first == nullptr || first->State() == TaskState::None) _startAnyChildTask(second);
}

void SequencePairTask::_onStop(bool isCancelled) {
    Task::_onStop(isCancelled);
    Detail::CancelChildTasks(_one, _two);
}

void SequencePairTask::CopyTo(ITask& target) {
    Task::CopyTo(target);
    auto* pair = dynamic_cast<SequencePairTask*>(&target);
    if (pair == nullptr) throw Platform::InvalidCastException("The target of a sequence pair's copy must be a sequence pair");
    pair->_one = Detail::CloneChildTask(_one);
    pair->_two = Detail::CloneChildTask(_two);
}

}  // namespace Vask
