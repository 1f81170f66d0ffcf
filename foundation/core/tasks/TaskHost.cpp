#include "foundation/core/tasks/TaskHost.h"

#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/SceneNode.h"

namespace Vask {

namespace {

std::shared_ptr<TaskHost>& MainSlot() {
    static std::shared_ptr<TaskHost> main;
    // Engine::Reset destroys the host's scene node: the next Main() makes a new host.
    static const bool registered = (Platform::FrameHooks::AddReset([] { main.reset(); }), true);
    (void)registered;
    return main;
}

}  // namespace

std::shared_ptr<TaskHost> TaskHost::Create() {
    auto host = std::make_shared<TaskHost>(Key{});
    Platform::SceneNode& node = Platform::SceneNode::Create("TaskHost");
    TaskHostComponent& driver = node.AddComponent<TaskHostComponent>();
    driver.TaskHost = host;
    host->_taskHostComponent = &driver;
    Platform::EngineObject::KeepAcrossSceneLoads(node);
    return host;
}

TaskHost& TaskHost::Main() {
    std::shared_ptr<TaskHost>& main = MainSlot();
    if (!main) main = Create();
    return *main;
}

void TaskHost::SetMain(std::shared_ptr<TaskHost> host) { MainSlot() = std::move(host); }

void TaskHost::StartTask(ITask& task) {
    if (task.State() == TaskState::None) {
        TaskRef ref(task);
        if (!_listed.contains(ref.Identity())) {
            if (_addedCounter >= kMaxStartsPerPass) {
                if (_droppedCounter < std::numeric_limits<int>::max()) ++_droppedCounter;
                return;
            }
            ++_addedCounter;
            _listed.insert(ref.Identity());
            _tasks.push_back(std::move(ref));
        }
    }
    task.OnStart();
}

void TaskHost::Run(ITask& task, void (ITask::*step)()) {
    try {
        (task.*step)();
    } catch (...) {
        Platform::Debug::LogException(std::current_exception(), _taskHostComponent.Get());
    }
}

void TaskHost::Update() {
    for (std::size_t i = 0; i < _tasks.size();) {
        const TaskRef ref = _tasks[i];  // keeps a plain task alive through its own step
        ITask* task = ref.Get();
        if (task != nullptr && task->State() != TaskState::None) {
            Run(*task, &ITask::Update);
            ++i;
            continue;
        }
        _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(i));
        _listed.erase(ref.Identity());
        if (task != nullptr) Run(*task, &ITask::OnHostRemoved);
    }
    if (_droppedCounter != 0) {
        Platform::Debug::LogError("[TaskHost] " + std::to_string(_droppedCounter) +
                                      " task start(s) dropped: at most " + std::to_string(kMaxStartsPerPass) +
                                      " tasks can be started in one pass",
                                  _taskHostComponent.Get());
        _droppedCounter = 0;
    }
    _addedCounter = 0;
}

void TaskHost::Clear() {
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        const TaskRef ref = _tasks[i];
        // Unlisted first: an End handler that restarts the task lists it again, to be cleared
        // in turn further on.
        _listed.erase(ref.Identity());
        ITask* task = ref.Get();
        if (task == nullptr) continue;
        if (task->State() == TaskState::Active) task->Stop(true);
        task->OnHostRemoved();
    }
    _tasks.clear();
    _listed.clear();
}

ITask* TaskHost::GetTaskWithArgument(const Platform::Any& endArgument) const {
    return FindTask([&](ITask& task) { return Kestrel::Engine::ObjectBox::IsSame(task.Context(), endArgument); });
}

void TaskHost::StopAllTasksWithArgument(Platform::Any endArgument, bool isCancelled) {
    StopAllWhere([&](ITask& task) { return Kestrel::Engine::ObjectBox::IsSame(task.Context(), endArgument); },
                 isCancelled);
}

void TaskHostComponent::Update() {
    if (TaskHost) TaskHost->Update();
}

}  // namespace Vask
