#pragma once
// Vask::Task: the base of the task kinds. A task is an engine data asset (made by the engine,
// copied by its instantiate, destroyed like any engine object), so callers keep it in a Ref.
// Tasks come from per-class pools:
//
//   WaitTask& wait = Task::New<WaitTask>().WithDuration<WaitTask>(1.0f);  // pooled again when done
//   TaskHelper::Execute(wait);
//
// Every concrete task class derives through TaskT<Class, Base>, which gives it its pool:
//
//   class WaitTask : public TaskT<WaitTask, DurationTask> { ... };
//
// A run: OnStart -> _onStart (state Active) -> Update once a frame -> Stop(isCancelled) ->
// _onStop -> state None -> End -> the host drops it and calls OnHostRemoved -> with
// return-after-stop, Dispose: the task is cleaned and free in its pool again.

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "foundation/core/tasks/ITask.h"
#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/Pool.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Vask {

class Task;
using TaskPool = Kestrel::Pooling::Pool<Task>;

class Task : public Platform::DataAsset, public virtual ITask, public virtual Kestrel::Pooling::IPoolable {
    PLATFORM_CLASS(Task, "Vask", PLATFORM_INTERFACES(ITask, Kestrel::Pooling::IPoolable))

public:
    // ---- ITask --------------------------------------------------------------------------------
    Platform::EventToken AddEnd(EndHandler handler) override { return _end.Add(std::move(handler)); }
    bool RemoveEnd(Platform::EventToken token) override { return _end.Remove(token); }
    const Platform::Any& Context() const override { return _context; }
    void SetContext(Platform::Any context) override { _context = std::move(context); }
    TaskState State() const override { return _state; }
    // One frame of work; a task ends itself with Stop(false).
    void Update() override = 0;
    void OnStart() override { _onStart(); }
    // With return-after-stop, Dispose.
    void OnHostRemoved() override;
    // When Active: _onStop, state None, then End with (this task, Context, isCancelled).
    void Stop(bool isCancelled) override;
    void Cancel() { Stop(true); }

    // ---- Copies -------------------------------------------------------------------------------
    // Copies this kind's settings (not its run state) into target, which must be of this class.
    void CopyTo(ITask& target) override { (void)target; }
    // A plain engine copy (not pooled).
    ITask& New() override;
    // An engine copy, then CopyTo(copy).
    Task& Clone();
    // A task of this object's class from its pool, with return-after-stop as given and this
    // task's settings copied in (no _reset). This object (an editor template, say) learns its
    // class's pool but never becomes pooled itself.
    Task& GetPooledClone(bool returnAfterStop);

    // A task of class T from its pool, _reset, with return-after-stop as given.
    template <class T>
    static T& New(bool returnToPoolAfterStop = true);

    // ---- Pool life ----------------------------------------------------------------------------
    void OnCreated(Kestrel::Pooling::IPool& pool) override { _pool = pool.Handle(); }
    void OnTaken() override { _arrayIndex = -1; }
    // Destroys the task object through the engine.
    void Destroy() override;
    // Clears return-after-stop, the End handlers and Context, state None, ArrayIndex -1, then
    // hands the task back to the pool it came from. A task that no pool made (an editor
    // template, an engine copy) or that was destroyed is only cleaned.
    void Dispose() override;

    // For containers that store tasks by index: -1 when not stored, and whenever the task is
    // taken from its pool or handed back.
    int ArrayIndex() const noexcept { return _arrayIndex; }
    void SetArrayIndex(int index) noexcept { _arrayIndex = index; }

    // When the field holds a task: stops it with isCancelled if it is Active; then clears the
    // field.
    template <class T>
    static void StopAndNullTaskField(Platform::Ref<T>& field, bool isCancelled) {
        if (T* task = field.Get(); task != nullptr && task->State() == TaskState::Active) task->Stop(isCancelled);
        field.Reset();
    }
    template <class T>
    static void StopAndNullTaskField(std::shared_ptr<T>& field, bool isCancelled) {
        if (field && field->State() == TaskState::Active) field->Stop(isCancelled);
        field.reset();
    }

protected:
    Task() = default;
    // An engine copy takes the settings of derived kinds only: no handlers, context, run state,
    // index or pool.
    Task(const Task& other);

    // Sets the state to Active; kinds that override it set up their run and set Active
    // themselves.
    virtual void _onStart() { _state = TaskState::Active; }
    // Kinds release their run here (any reason).
    virtual void _onStop(bool isCancelled) { (void)isCancelled; }
    // Kinds return their settings to defaults here (on each take through New<T>).
    virtual void _reset() {}

    // Starts a child that no host holds (containers): _onStart when the task is present.
    static void _startChildTask(Task* task);
    // The same for a child of any kind: a Vask task as above, any other through OnStart.
    static void _startAnyChildTask(ITask* task);

    // The pool of this object's run-time class (TaskT provides it).
    virtual std::shared_ptr<TaskPool> _classPoolOf() const = 0;

    // The process-wide pool of class T (4 free slots, none made up front), made on first use.
    template <class T>
    static std::shared_ptr<TaskPool> _getOrCreatePool();

    TaskState _state = TaskState::None;

private:
    using TaskMaker = std::function<Platform::Ref<Task>(TaskPool&)>;
    static std::shared_ptr<TaskPool> GetOrCreatePool(std::type_index taskClass, TaskMaker make);
    static Task& CheckedTake(TaskPool& pool, const std::type_info& taskClass);

    EndEvent _end;
    Platform::Any _context;
    int _arrayIndex = -1;
    bool _returnAfterStop = false;
    // The pool this task came from; only pool-made tasks have one.
    Kestrel::Pooling::PoolHandle _pool;
    // On a template: the pool of its class, kept apart from _pool so that disposing the
    // template never hands it to that pool.
    std::weak_ptr<TaskPool> _classPool;
};

// The CRTP base of every concrete task class: its copy for the engine and its pool.
template <class Derived, class Base = Task>
class TaskT : public Platform::DataAssetT<Derived, Base> {
    static_assert(std::is_base_of_v<Task, Base>, "TaskT: the base must be a task");

public:
    // Task::New<T> checks that T is its own TaskSelf.
    using TaskSelf = Derived;

protected:
    TaskT() = default;
    TaskT(const TaskT&) = default;

    std::shared_ptr<TaskPool> _classPoolOf() const override {
        if (typeid(*this) != typeid(Derived))
            throw Platform::InvalidOperationException("A task class must derive from TaskT<Class, Base>");
        return Task::template _getOrCreatePool<Derived>();
    }
};

template <class T>
std::shared_ptr<TaskPool> Task::_getOrCreatePool() {
    // The process-wide map owns the pool; this cache forgets it when the map is reset.
    static std::weak_ptr<TaskPool> cached;
    if (auto pool = cached.lock()) return pool;
    auto pool = GetOrCreatePool(typeid(T), [](TaskPool&) { return Platform::Ref<Task>(Platform::DataAsset::Create<T>()); });
    cached = pool;
    return pool;
}

template <class T>
T& Task::New(bool returnToPoolAfterStop) {
    static_assert(std::is_same_v<typename T::TaskSelf, T>, "Task::New<T>: derive T from TaskT<T, Base>");
    std::shared_ptr<TaskPool> pool = _getOrCreatePool<T>();
    Task& task = CheckedTake(*pool, typeid(T));
    task._reset();
    task._returnAfterStop = returnToPoolAfterStop;
    return static_cast<T&>(task);
}

}  // namespace Vask
