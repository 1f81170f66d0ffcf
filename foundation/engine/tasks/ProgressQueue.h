#pragma once
// A progress task that runs queued progress tasks one after the other, one frame apart, and
// reports the weighted progress of the whole: (weights of the completed tasks + weight of the
// running one x its progress) / the total weight of every task ever added. A task that ends
// not completed stops the queue; Completed is raised once every task has completed.
//
// Sub-task reports pass through with the queue's name in front ("Loading.Step"); the report
// object is shared, so listeners of the sub-task after the queue see the longer name too.

#include <deque>
#include <memory>
#include <string>

#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Tasks {

class ProgressQueue : public ProgressTaskBase {
    PLATFORM_CLASS(ProgressQueue, "Kestrel.Engine.Tasks")

public:
    explicit ProgressQueue(std::string name, float weight = 1.0f) : ProgressTaskBase(std::move(name), weight) {}

    // Raised once every queued task has finished completed.
    Platform::Event<>& Completed() noexcept { return _completed; }

    float QueuedTaskTotalWeight() const noexcept { return _queuedTaskTotalWeight; }
    void SetQueuedTaskTotalWeight(float weight) noexcept { _queuedTaskTotalWeight = weight; }

    // Queues the task (before or while the queue runs) and counts its weight at once.
    // InvalidOperationException when no shared_ptr owns the queue; ArgumentNullException for no task.
    void Add(std::shared_ptr<IProgressTask> task);

protected:
    Platform::Routine Body() override;

private:
    void OnTaskProgress(float progress);
    void OnTaskStarted(const ProgressReport& args);
    void OnTaskFinished(const ProgressReport& args);

    Platform::Event<> _completed;
    float _queuedTaskTotalWeight = 0.0f;
    std::deque<std::shared_ptr<IProgressTask>> _tasks;
    std::shared_ptr<IProgressTask> _currentTask;
    float _completedWeight = 0.0f;
};

}  // namespace Kestrel::Engine::Tasks
