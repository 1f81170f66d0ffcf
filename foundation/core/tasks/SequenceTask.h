#pragma once
// SequenceTask: runs its tasks one after the other, each from the frame after the previous one
// ended, and ends (not cancelled) in the update that finds the last one ended. However it ends,
// it cancels the child still running, hands every child back to its pool and forgets them, all
// before its own End is raised. Its children belong to it: no host lists them.
//
//   auto& sequence = Task::New<SequenceTask>().WithTasks(fadeIn, wait, fadeOut);
//   TaskHelper::Execute(sequence);

#include "foundation/core/collections/Array.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskInterfaces.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"

namespace Vask {

class SequenceTask : public TaskT<SequenceTask>, public virtual IContainerTask {
    PLATFORM_CLASS(SequenceTask, "Vask", PLATFORM_INTERFACES(IContainerTask))

public:
    using ItemArray = Kestrel::Collections::Array<Platform::Ref<Task>>;

    SequenceTask() : _items(4) {}
    // An engine copy starts empty, as a pooled clone does.
    SequenceTask(const SequenceTask& other) : IContainerTask(), TaskT(other), _items(4) {}

    // Each empties the items, then appends the given tasks in order.
    SequenceTask& WithTask(Task& task);
    SequenceTask& WithTasks(Task& one, Task& two);
    SequenceTask& WithTasks(Task& one, Task& two, Task& three);

    // A SequencePairTask from its pool (back there after its host drops it) running one, then
    // two.
    static IContainerTask& New(ITask& one, ITask& two);
    using Task::New;

    ItemArray& Items() noexcept { return _items; }
    const ItemArray& Items() const noexcept { return _items; }
    int CurrentTaskIndex() const noexcept { return _currentTaskIndex; }
    // The running child; null when none runs.
    Task* Current() const noexcept { return _current.Get(); }

    int TaskCount() const override { return _items.Count; }
    // The item at index (null when it was destroyed); ArgumentOutOfRangeException outside the
    // items.
    ITask* GetTask(int index) const override;

    void Update() override;
    // The remaining items are told OnHostRemoved and forgotten; then the sequence itself.
    void OnHostRemoved() override;

protected:
    // Starts the first item; InvalidOperationException when there is none.
    void _onStart() override;
    void _onStop(bool isCancelled) override;

private:
    ItemArray _items;
    int _currentTaskIndex = 0;
    Platform::Ref<Task> _current;
};

}  // namespace Vask
