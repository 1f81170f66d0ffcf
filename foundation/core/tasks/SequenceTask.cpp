#include "foundation/core/tasks/SequenceTask.h"

#include "foundation/core/tasks/SequencePairTask.h"
#include "platform/runtime/Exceptions.h"

namespace Vask {

SequenceTask& SequenceTask::WithTask(Task& task) {
    _items.Clear();
    _items.Add(&task);
    return *this;
}

SequenceTask& SequenceTask::WithTasks(Task& one, Task& two) {
    _items.Clear();
    _items.Add(&one);
    _items.Add(&two);
    return *this;
}

SequenceTask& SequenceTask::WithTasks(Task& one, Task& two, Task& three) {
    _items.Clear();
    _items.Add(&one);
    _items.Add(&two);
    _items.Add(&three);
    return *this;
}

IContainerTask& SequenceTask::New(ITask& one, ITask& two) {
    return Task::New<SequencePairTask>(true).WithTasks(one, two);
}

ITask* SequenceTask::GetTask(int index) const {
    if (index < 0 || index >= _items.Count) throw Platform::ArgumentOutOfRangeException("index");
    return _items[index].Get();
}

void SequenceTask::_onStart() {
    if (_items.Count == 0) throw Platform::InvalidOperationException("A sequence needs at least one task");
    _currentTaskIndex = 0;
    _state = TaskState::Active;
    _current = _items[0];
    _startChildTask(_current.Get());
}

void SequenceTask::Update() {
    Task* current = _current.Get();
    if (current != nullptr) {
        current->Update();
        if (current->State() == TaskState::Active) return;
    }
    ++_currentTaskIndex;
    if (_currentTaskIndex >= _items.Count) {
        Stop(false);
        return;
    }
    _current = _items[_currentTaskIndex];
    _startChildTask(_current.Get());
}

void SequenceTask::_onStop(bool isCancelled) {
    Task::_onStop(isCancelled);
    // By index with the count read again: the children's End handlers run in this walk.
    for (int i = 0; i < _items.Count; ++i) {
        const Platform::Ref<Task> item = _items[i];
        Task* task = item.Get();
        if (task == nullptr) continue;
        if (task->State() == TaskState::Active) task->Stop(true);
        task->Dispose();
    }
    _items.Clear();
    _current.Reset();
}

void SequenceTask::OnHostRemoved() {
    for (int i = 0; i < _items.Count; ++i) {
        if (Task* task = _items[i].Get()) task->OnHostRemoved();
    }
    _items.Clear();
    _current.Reset();
    Task::OnHostRemoved();
}

}  // namespace Vask
