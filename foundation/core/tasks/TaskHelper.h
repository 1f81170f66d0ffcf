#pragma once
// TaskHelper: the front door of the task runner: starting tasks (on TaskHost::Main unless a host
// is given), exclusive starts that first stop the running tasks with the same key, chaining
// setters, copies of tasks, and the curve functions of effect tasks.

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "foundation/core/tasks/ConditionalTaskCancellerTask.h"
#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/core/tasks/TaskInterfaces.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/ObjectBox.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"

namespace Vask {

class TaskHelper {
public:
    TaskHelper() = delete;

    // ---- Starting -----------------------------------------------------------------------------

    // Cancels task once condition turns true (see ConditionalTaskCancellerTask::CancelIf).
    template <class T>
        requires std::is_base_of_v<ITask, T>
    static T& CancelIf(T& task, ConditionalTaskCancellerTask::ConditionCallback condition, Platform::Any context,
                       TaskHost* host, const Platform::Any& argument, ITask::EndHandler onEnd = {}) {
        return ConditionalTaskCancellerTask::CancelIf(task, std::move(condition), std::move(context), host, argument,
                                                      std::move(onEnd));
    }

    // A non-empty argument becomes the task's Context; then the host starts the task.
    template <class T>
        requires std::is_base_of_v<ITask, T>
    static T& Execute(T& task, TaskHost* host = nullptr, const Platform::Any& argument = {}) {
        TaskHost& h = HostOrMain(host);
        if (argument.HasValue()) task.SetContext(argument);
        h.StartTask(task);
        return task;
    }

    // A non-empty argument first stops (cancelled) the host's Active tasks keyed by it; then it
    // becomes the task's Context (also when empty) and the task is started.
    template <class T>
        requires std::is_base_of_v<ITask, T>
    static T& ExecuteExclusiveForArgument(T& task, Platform::Any argument, TaskHost* host = nullptr) {
        TaskHost& h = HostOrMain(host);
        if (argument.HasValue()) h.StopAllTasksWithArgument(argument, true);
        task.SetContext(std::move(argument));
        h.StartTask(task);
        return task;
    }

    // Keyed by the task's target.
    template <class T>
        requires std::is_base_of_v<ITargetableTask, T>
    static T& ExecuteExclusive(T& task, TaskHost* host = nullptr) {
        return ExecuteExclusiveForArgument(task, task.TaskTarget(), host);
    }

    // Stops (cancelled) the first listed task of exactly the task's class with the same target,
    // then starts the task with argument as its Context.
    template <class T>
        requires std::is_base_of_v<ITargetableTask, T>
    static T& ExecuteTypeExclusive(T& task, Platform::Any argument, TaskHost* host = nullptr) {
        TaskHost& h = HostOrMain(host);
        const Platform::Any target = task.TaskTarget();
        const std::type_info& taskClass = typeid(task);
        ITask* running = h.FindTask([&](ITask& other) {
            if (typeid(other) != taskClass) return false;
            auto* targetable = dynamic_cast<ITargetableTask*>(&other);
            return targetable != nullptr && Kestrel::Engine::ObjectBox::IsSame(targetable->TaskTarget(), target);
        });
        if (running != nullptr) running->Stop(true);
        task.SetContext(std::move(argument));
        h.StartTask(task);
        return task;
    }

    // ---- Chaining -----------------------------------------------------------------------------

    template <class T>
        requires std::is_base_of_v<ITransformTask, T>
    static T& With(T& task, Platform::Transform* transform) {
        task.SetTransform(transform);
        return task;
    }
    template <class T>
        requires std::is_base_of_v<ITask, T>
    static T& WithArgument(T& task, Platform::Any argument) {
        task.SetContext(std::move(argument));
        return task;
    }
    template <class T>
        requires std::is_base_of_v<ITask, T>
    static T& WithCallback(T& task, ITask::EndHandler callback) {
        task.AddEnd(std::move(callback));
        return task;
    }

    // ---- Copies -------------------------------------------------------------------------------

    // A plain engine copy of the task (not pooled).
    template <class T>
        requires std::is_base_of_v<Task, T>
    static T& New(const T& task) {
        return Kestrel::Engine::EngineUtil::Clone(task);
    }
    // A task of the same class from its pool with the task's settings (Task::GetPooledClone).
    template <class T>
        requires std::is_base_of_v<Task, T>
    static T& CopyPooled(T& task, bool returnToPoolAfterStop) {
        return static_cast<T&>(task.GetPooledClone(returnToPoolAfterStop));
    }

    // ---- Curves -------------------------------------------------------------------------------

    // min + (max - min) * current, rounded to the nearest integer (halves to even).
    static int GetLinearValue(int min, int max, float current);
    static float GetLinearValue(float min, float max, float current);
    // clamp01(value / overall)
    static float GetNormalizedValue(float value, float overall);
    // count / time
    static float GetFrequency(float time, float count);
    // The attenuation that brings an amplitude down to 1 % at time.
    static float GetFluctAttenuation(float time);
    // e^(-att * time) * a * cos(time * f * pi)
    static float Fluct(float a, float att, float time, float f);
    // cos(time * f * pi)
    static float FluctSignedMagnitudeNormalized(float time, float f);
    // (r, 0, s): r uniform in [-ampValue, ampValue] (engine random), s = ampValue - r when r > 0,
    // else r - ampValue.
    static Platform::Vector3 GetRandomAplitude(float ampValue);
    // A ramp from -1 to 1 within each of count equal segments of overallTime.
    static float GetJumpAmpInSegmentTime(int count, float time, float overallTime);
    // A swing between -A and +A, count times over overallTime, the amplitude A falling linearly
    // from a to 0.
    static float Linear(float a, int count, float time, float overallTime);

private:
    static TaskHost& HostOrMain(TaskHost* host) { return host != nullptr ? *host : TaskHost::Main(); }
};

}  // namespace Vask
