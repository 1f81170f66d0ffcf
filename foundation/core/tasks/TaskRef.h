#pragma once
// TaskRef: a task kept across frames. Engine-object tasks are held weakly (the reference tests
// empty once the task is destroyed), pooled plain tasks are shared, so that a task handed back
// to its pool while still listed somewhere stays valid.

#include <memory>

#include "foundation/core/tasks/ITask.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

namespace Vask {

class TaskRef {
public:
    TaskRef() noexcept = default;
    // ArgumentException for a task that is neither an engine object nor a Pooled object owned
    // by a std::shared_ptr.
    explicit TaskRef(ITask& task);

    // The task; null when none is held or it was destroyed.
    ITask* Get() const noexcept { return owner_ || engineObject_ ? task_ : nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    ITask* operator->() const noexcept { return Get(); }

    // Unique among the tasks held anywhere while this reference lives (the engine object's
    // liveness token, or the plain task itself).
    const void* Identity() const noexcept { return identity_; }

private:
    ITask* task_ = nullptr;
    Platform::Ref<Platform::EngineObject> engineObject_;
    std::shared_ptr<const void> owner_;
    const void* identity_ = nullptr;
};

}  // namespace Vask
