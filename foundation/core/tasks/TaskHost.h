#pragma once
// TaskHost: keeps the list of started tasks and updates each Active one once a frame, in start
// order; an ended task is dropped at the host's next pass and told OnHostRemoved (which hands a
// pooled task back to its pool). TaskHost::Main, made on first use, runs for the whole run on
// a scene node of its own that survives scene loads; Engine::Reset forgets it.
//
// A task is listed once: starting a task the host still lists (an ended task restarted before
// the next pass, or a pooled task handed out again) only runs its start. At most 999 tasks are
// listed per pass; further starts in that pass are dropped (never started, no End) and the
// pass writes one engine error line saying how many.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/TaskRef.h"
#include "foundation/engine/ObjectBox.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Vask {

class TaskHostComponent;

class TaskHost {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr int kMaxStartsPerPass = 999;

    explicit TaskHost(Key) {}
    TaskHost(const TaskHost&) = delete;
    TaskHost& operator=(const TaskHost&) = delete;

    // A new host with its driver: a scene node "TaskHost", kept across scene loads, whose
    // TaskHostComponent runs Update once a frame.
    static std::shared_ptr<TaskHost> Create();

    // The process-wide host, made on first use.
    static TaskHost& Main();
    // Null: the next Main() makes a new one.
    static void SetMain(std::shared_ptr<TaskHost> host);

    // The listed tasks in start order (entries of destroyed tasks read null until the next pass).
    const std::vector<TaskRef>& Tasks() const noexcept { return _tasks; }

    // A task in state None is listed (unless already listed, or over the per-pass limit: then
    // it is dropped and nothing else happens); then OnStart runs, also for an Active task (a
    // restart). ArgumentException for a task that TaskRef cannot hold.
    void StartTask(ITask& task);

    // One pass: updates every Active task (tasks appended meanwhile included); drops the
    // others, calling their OnHostRemoved. An exception escaping a task is logged and the pass
    // goes on.
    void Update();

    // Stops every listed Active task as cancelled and calls OnHostRemoved on every listed task
    // (tasks started by their End handlers included), then empties the list.
    void Clear();

    // The first listed task (any state) for which callback(task) is true, else null.
    template <class F>
        requires std::is_invocable_r_v<bool, F&, ITask&>
    ITask* FindTask(F&& callback) const {
        for (std::size_t i = 0; i < _tasks.size(); ++i) {
            const TaskRef ref = _tasks[i];
            if (ITask* task = ref.Get(); task != nullptr && callback(*task)) return task;
        }
        return nullptr;
    }
    // The first listed task (any state) for which callback(task, context) is true, else null.
    template <class TContext, class F>
        requires std::is_invocable_r_v<bool, F&, ITask&, const TContext&>
    ITask* FindTask(const TContext& context, F&& callback) const {
        return FindTask([&](ITask& task) { return callback(task, context); });
    }
    // The first listed T (any state) for which callback(task, context) is true, else null.
    template <class T, class TContext, class F>
        requires std::is_base_of_v<ITask, T> && std::is_invocable_r_v<bool, F&, T&, const TContext&>
    T* FindTask(const TContext& context, F&& callback) const {
        return dynamic_cast<T*>(FindTask([&](ITask& task) {
            T* typed = dynamic_cast<T*>(&task);
            return typed != nullptr && callback(*typed, context);
        }));
    }

    // The first listed task whose Context is endArgument (the same object), in any state.
    ITask* GetTaskWithArgument(const Platform::Any& endArgument) const;
    // The first listed Active T whose Context is endArgument.
    template <class T>
        requires std::is_base_of_v<ITask, T>
    T* GetTaskWithArgument(const Platform::Any& endArgument) const {
        return dynamic_cast<T*>(FindTask([&](ITask& task) {
            return task.State() == TaskState::Active && dynamic_cast<T*>(&task) != nullptr &&
                   Kestrel::Engine::ObjectBox::IsSame(task.Context(), endArgument);
        }));
    }

    // The stopping walks go by index and read the length again at each step, so tasks started
    // by End handlers meanwhile are visited too; stopped tasks stay listed until the next pass.

    // Stops every listed Active task whose Context is endArgument.
    void StopAllTasksWithArgument(Platform::Any endArgument, bool isCancelled);
    template <class T>
        requires std::is_base_of_v<ITask, T>
    void StopAllTasksWithArgument(Platform::Any endArgument, bool isCancelled) {
        StopAllWhere([&](ITask& task) {
            return dynamic_cast<T*>(&task) != nullptr && Kestrel::Engine::ObjectBox::IsSame(task.Context(), endArgument);
        }, isCancelled);
    }
    // Stops every listed Active T for which predicate(task, context) is true.
    template <class T, class TContext, class F>
        requires std::is_base_of_v<ITask, T> && std::is_invocable_r_v<bool, F&, T&, const TContext&>
    void StopAllTasks(F&& predicate, const TContext& context, bool isCancelled) {
        StopAllWhere([&](ITask& task) {
            T* typed = dynamic_cast<T*>(&task);
            return typed != nullptr && predicate(*typed, context);
        }, isCancelled);
    }

private:
    template <class F>
    void StopAllWhere(F&& match, bool isCancelled) {
        for (std::size_t i = 0; i < _tasks.size(); ++i) {
            const TaskRef ref = _tasks[i];  // the task stays valid through its End handlers
            ITask* task = ref.Get();
            if (task != nullptr && task->State() == TaskState::Active && match(*task)) task->Stop(isCancelled);
        }
    }

    void Run(ITask& task, void (ITask::*step)());

    std::vector<TaskRef> _tasks;
    std::unordered_set<const void*> _listed;  // identities of the listed tasks
    int _addedCounter = 0;                    // listings since the last pass ended
    int _droppedCounter = 0;                  // starts dropped in the current pass
    Platform::Ref<TaskHostComponent> _taskHostComponent;
};

// Drives its host: one pass per frame.
class TaskHostComponent final : public Platform::ComponentT<TaskHostComponent> {
    PLATFORM_CLASS(TaskHostComponent, "Vask")

public:
    TaskHostComponent() = default;
    // A copy would run the same host twice a frame.
    TaskHostComponent(const TaskHostComponent&) = delete;

    std::shared_ptr<Vask::TaskHost> TaskHost;

    void Update() override;
};

}  // namespace Vask
