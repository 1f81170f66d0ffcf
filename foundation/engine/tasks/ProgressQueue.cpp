/*
 * Runs queued progress tasks in order and folds their reports into the queue's own. Add hooks a
 * task's Started and Finished at once, while Body hooks ProgressChanged only when the task's turn
 * comes. OnTaskProgress relies on that, since it reads the current task and the weight completed
 * before it.
 */
#include "foundation/engine/tasks/ProgressQueue.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine::Tasks {

namespace {

// The queue's handlers hold it weakly: a task may outlive its queue.
template <class Handler>
auto Weakly(const std::weak_ptr<ProgressTaskBase>& queue, Handler handler) {
    // The lock also keeps the queue alive until the handler returns.
    return [queue, handler](auto&&... args) {
        if (auto strong = queue.lock()) (static_cast<ProgressQueue&>(*strong).*handler)(args...);
    };
}

}  // namespace

void ProgressQueue::Add(std::shared_ptr<IProgressTask> task) {
    Platform::ThrowIfNull(task, "task");
    const std::weak_ptr<ProgressTaskBase> self = weak_from_this();
    if (self.expired()) throw Platform::InvalidOperationException("Progress queue " + Name + " is not owned by a std::shared_ptr");
    task->Started().Add(Weakly(self, &ProgressQueue::OnTaskStarted));
    task->Finished().Add(Weakly(self, &ProgressQueue::OnTaskFinished));
    _queuedTaskTotalWeight += task->Weight();
    _tasks.push_back(std::move(task));
}

Platform::Routine ProgressQueue::Body() {
    Platform::Debug::Log("ProgressQueue. Start");
    while (!_tasks.empty()) {
        co_yield nullptr;
        Platform::Debug::Log("ProgressQueue. Task");
        _currentTask = std::move(_tasks.front());
        _tasks.pop_front();
        // Hooked before Process runs, so the task's opening report of 0 is heard.
        _currentTask->ProgressChanged().Add(Weakly(weak_from_this(), &ProgressQueue::OnTaskProgress));
        co_yield _currentTask->Process();
        if (!_currentTask->IsCompleted()) {
            Platform::Debug::Log("ProgressQueue. Task not completed");
            // Later tasks stay queued; the base still reports 1 and raises Finished.
            co_return;
        }
        Platform::Debug::Log("ProgressQueue. Task completed");
        // Added only after the task's last report of 1, or that report would count its weight
        // twice.
        _completedWeight += _currentTask->Weight();
    }
    Platform::Debug::Log("ProgressQueue. Completed");
    SetIsCompleted(true);
    _completed.Invoke();
}

void ProgressQueue::OnTaskProgress(float progress) {
    // Without weights to share out, the running task's own progress is the best there is.
    const float total = _queuedTaskTotalWeight;
    // With weights 1 and 3, halfway through the second task gives (1 + 3 x 0.5) / 4 = 0.625.
    InvokeProgressChanged(total > 0.0f ? (_completedWeight + _currentTask->Weight() * progress) / total : progress);
}

void ProgressQueue::OnTaskStarted(const ProgressReport& args) {
    args->FullName = Name + "." + args->FullName;
    InvokeStarted(args);
}

void ProgressQueue::OnTaskFinished(const ProgressReport& args) {
    args->FullName = Name + "." + args->FullName;
    InvokeFinished(args);
}

}  // namespace Kestrel::Engine::Tasks
