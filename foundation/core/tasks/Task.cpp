#include "foundation/core/tasks/Task.h"

#include <unordered_map>

#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/ObjectBox.h"
#include "platform/engine/FrameHooks.h"

namespace Vask {

namespace {

using PoolMap = std::unordered_map<std::type_index, std::shared_ptr<TaskPool>>;

// The pools of all task classes, for the whole run. Engine::Reset destroys every task, so it
// empties the map too.
PoolMap& TaskPools() {
    static PoolMap pools;
    static const bool registered = (Platform::FrameHooks::AddReset([] { pools.clear(); }), true);
    (void)registered;
    return pools;
}

}  // namespace

Task::Task(const Task& other) : ITask(), IPoolable(), DataAsset(other) {}

void Task::OnHostRemoved() {
    if (_returnAfterStop) Dispose();
}

void Task::Stop(bool isCancelled) {
    if (_state == TaskState::None) return;
    _onStop(isCancelled);
    _state = TaskState::None;
    // Handlers may clear or change the context; each of them gets the one the run ended with.
    const Platform::Any context = _context;
    _end.Invoke(*this, context, isCancelled);
}

ITask& Task::New() { return Kestrel::Engine::EngineUtil::Clone(*this); }

Task& Task::Clone() {
    Task& copy = Kestrel::Engine::EngineUtil::Clone(*this);
    CopyTo(copy);
    return copy;
}

Task& Task::GetPooledClone(bool returnAfterStop) {
    std::shared_ptr<TaskPool> pool = _classPool.lock();
    if (!pool) {
        pool = _classPoolOf();
        _classPool = pool;
    }
    Task& task = CheckedTake(*pool, typeid(*this));
    task._returnAfterStop = returnAfterStop;
    CopyTo(task);
    return task;
}

void Task::Destroy() { Kestrel::Engine::EngineUtil::DestroyObject(this); }

void Task::Dispose() {
    _returnAfterStop = false;
    _end.Clear();
    _context = {};
    _state = TaskState::None;
    _arrayIndex = -1;
    if (IsDestroyed()) return;
    if (Kestrel::Pooling::IPool* pool = _pool.Get()) pool->Return(Kestrel::Engine::ObjectBox::Box(this));
}

void Task::_startChildTask(Task* task) {
    if (Platform::IsPresent(task)) task->_onStart();
}

void Task::_startAnyChildTask(ITask* task) {
    if (auto* vaskTask = dynamic_cast<Task*>(task)) _startChildTask(vaskTask);
    else if (task != nullptr) task->OnStart();
}

std::shared_ptr<TaskPool> Task::GetOrCreatePool(std::type_index taskClass, TaskMaker make) {
    PoolMap& pools = TaskPools();
    auto it = pools.find(taskClass);
    if (it != pools.end()) return it->second;
    auto pool = std::make_shared<TaskPool>(std::move(make), 4, 0);
    pools.emplace(taskClass, pool);
    return pool;
}

Task& Task::CheckedTake(TaskPool& pool, const std::type_info& taskClass) {
    Task& task = *pool.Get();
    if (typeid(task) != taskClass) throw Platform::InvalidOperationException("A task pool gave a task of another class");
    return task;
}

}  // namespace Vask
