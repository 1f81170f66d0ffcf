#pragma once
// PairTask: runs two tasks side by side and ends (not cancelled) in the update that finds both
// ended. Stopped before that, it cancels the child still running. Once its host drops it, both
// children are told OnHostRemoved (so pooled ones go back to their pools) and forgotten.
// Children are Vask tasks or pooled container tasks; no host lists them.

#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskInterfaces.h"
#include "foundation/core/tasks/TaskRef.h"
#include "platform/runtime/Type.h"

namespace Vask {

class PairTask : public TaskT<PairTask>, public virtual IContainerTask {
    PLATFORM_CLASS(PairTask, "Vask", PLATFORM_INTERFACES(IContainerTask))

public:
    PairTask() = default;
    PairTask(const PairTask&) = default;

    // ArgumentException for a task that TaskRef cannot hold.
    PairTask& WithTasks(ITask& one, ITask& two);

    // Null when missing or destroyed.
    ITask* One() const noexcept { return _one.Get(); }
    ITask* Two() const noexcept { return _two.Get(); }

    int TaskCount() const override { return 2; }
    // Index 0 is the first child, any other the second.
    ITask* GetTask(int index) const override { return index == 0 ? One() : Two(); }

    void Update() override;
    void OnHostRemoved() override;
    // The target's children become clones of this pair's (a missing one stays missing);
    // InvalidCastException unless target is a PairTask.
    void CopyTo(ITask& target) override;

protected:
    // Starts the first child, then the second; InvalidOperationException when one is missing.
    void _onStart() override;
    void _onStop(bool isCancelled) override;

private:
    TaskRef _one;
    TaskRef _two;
};

namespace Detail {

// Stops the task as cancelled when it is Active.
void CancelChildTask(ITask* task);
// Both, in order; taken by value because a child's End handler may give the owner other children.
void CancelChildTasks(TaskRef one, TaskRef two);
// An unlisted clone of the task (its New, then its CopyTo); empty for none.
TaskRef CloneChildTask(const TaskRef& task);

}  // namespace Detail

}  // namespace Vask
