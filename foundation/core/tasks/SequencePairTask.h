#pragma once
// SequencePairTask: runs one task and, from the frame after it ended, a second one; ends (not
// cancelled) in the update that finds the second ended. Stopped before that, it cancels the
// child still running. Its children belong to its owner: it never hands them back to their
// pools. Children are Vask tasks or pooled container tasks; no host lists them.

#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/PairTask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskInterfaces.h"
#include "foundation/core/tasks/TaskRef.h"
#include "platform/runtime/Type.h"

namespace Vask {

class SequencePairTask : public TaskT<SequencePairTask>, public virtual IContainerTask {
    PLATFORM_CLASS(SequencePairTask, "Vask", PLATFORM_INTERFACES(IContainerTask))

public:
    SequencePairTask() = default;
    SequencePairTask(const SequencePairTask&) = default;

    // ArgumentException for a task that TaskRef cannot hold.
    SequencePairTask& WithTasks(ITask& one, ITask& two);

    int TaskCount() const override { return 2; }
    // Index 0 is the first child, any other the second; null when missing or destroyed.
    ITask* GetTask(int index) const override { return index == 0 ? _one.Get() : _two.Get(); }

    void Update() override;
    // The target's children become clones of this pair's (a missing one stays missing);
    // InvalidCastException unless target is a SequencePairTask.
    void CopyTo(ITask& target) override;

protected:
    // Starts the first child; InvalidOperationException when a child is missing.
    void _onStart() override;
    void _onStop(bool isCancelled) override;

private:
    TaskRef _one;
    TaskRef _two;
};

}  // namespace Vask
