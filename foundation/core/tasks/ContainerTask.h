#pragma once
// ContainerTask: a pooled scene node that runs as a task. Its node is active exactly while it
// runs; stopping it raises End and then hands it back to its pool (which deactivates the node),
// so nothing is left to do once its host drops it.
//
//   Pool<DurationContainerTask> pool(makeContainerWithNode);
//   std::shared_ptr<DurationContainerTask> effect = pool.Get();
//   effect->Duration = 0.5f;
//   TaskHelper::Execute(*effect);
//
// A host that still lists a container from its last run does not list it again when it is
// taken and started anew before the host's next pass, so it is updated once a frame.

#include "foundation/core/tasks/ITask.h"
#include "foundation/engine/SceneNodeContainer.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Vask {

class ContainerTask : public Kestrel::Engine::SceneNodeContainer, public virtual ITask {
    PLATFORM_CLASS(ContainerTask, "Vask", PLATFORM_INTERFACES(ITask))

public:
    ContainerTask() = default;

    Platform::EventToken AddEnd(EndHandler handler) override { return _end.Add(std::move(handler)); }
    bool RemoveEnd(Platform::EventToken token) override { return _end.Remove(token); }
    // Removes every End handler.
    void ClearEndEvent() noexcept { _end.Clear(); }

    const Platform::Any& Context() const override { return _context; }
    void SetContext(Platform::Any context) override { _context = std::move(context); }
    TaskState State() const override { return _state; }

    int ArrayIndex() const noexcept { return _arrayIndex; }
    void SetArrayIndex(int index) noexcept { _arrayIndex = index; }

    void Update() override {}
    // State Active, the held node activated.
    void OnStart() override;
    void OnHostRemoved() override {}
    // When Active: state None, End with (this, Context, isCancelled), then back to the pool,
    // unless an End handler started the container again. A container that no pool made is
    // only cleaned (its node deactivated). Nothing when not Active.
    void Stop(bool isCancelled) override;

    // Containers are not copied as tasks: NotImplementedException.
    void CopyTo(ITask& target) override;
    ITask& New() override;

protected:
    // The node deactivated (SceneNodeContainer), then End handlers, Context and state cleared.
    void OnDisposed() override;

    TaskState _state = TaskState::None;

private:
    EndEvent _end;
    Platform::Any _context;
    int _arrayIndex = -1;
};

// A container that stops itself once it has run for Duration seconds (in the frame in which
// the elapsed time reaches it).
class DurationContainerTask : public ContainerTask {
    PLATFORM_CLASS(DurationContainerTask, "Vask")

public:
    DurationContainerTask() = default;

    // Seconds.
    float Duration = 0.0f;

    float ElapsedTime() const noexcept { return _elapsedTime; }

    void Update() override;
    void OnStart() override;

private:
    float _elapsedTime = 0.0f;
};

}  // namespace Vask
