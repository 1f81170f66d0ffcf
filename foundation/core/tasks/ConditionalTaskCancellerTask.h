#pragma once
// ConditionalTaskCancellerTask: watches a task and cancels it once Condition turns true, then
// ends (not cancelled). When the watched task ends first, the canceller ends cancelled and
// leaves it alone.
//
//   ConditionalTaskCancellerTask::CancelIf(
//       move, [](ConditionalTaskCancellerTask&, const Any& door) { return IsOpen(door); }, door, nullptr, {});

#include <functional>
#include <type_traits>
#include <utility>

#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskRef.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Vask {

class TaskHost;

class ConditionalTaskCancellerTask : public TaskT<ConditionalTaskCancellerTask> {
    PLATFORM_CLASS(ConditionalTaskCancellerTask, "Vask")

public:
    // (this canceller, its Context) -> cancel now
    using ConditionCallback = std::function<bool(ConditionalTaskCancellerTask& canceller, const Platform::Any& context)>;

    ConditionalTaskCancellerTask() = default;
    ConditionalTaskCancellerTask(const ConditionalTaskCancellerTask&) = default;

    ConditionCallback Condition;
    // The watched task.
    TaskRef Task;

    // Takes a canceller from its pool (back there after its host drops it), gives it condition,
    // context and the watched task, starts it on TaskHost::Main, then adds onEnd (when given)
    // to its End. host and argument do not take part. Returns the watched task.
    template <class T>
        requires std::is_base_of_v<ITask, T>
    static T& CancelIf(T& task, ConditionCallback condition, Platform::Any context, TaskHost* /*host*/,
                       const Platform::Any& /*argument*/, ITask::EndHandler onEnd = {}) {
        StartCanceller(task, std::move(condition), std::move(context), std::move(onEnd));
        return task;
    }

    void Update() override;

protected:
    // InvalidOperationException without a Condition.
    void _onStart() override;
    // No condition and no watched task.
    void _reset() override;

private:
    static void StartCanceller(ITask& task, ConditionCallback condition, Platform::Any context,
                               ITask::EndHandler onEnd);
};

}  // namespace Vask
