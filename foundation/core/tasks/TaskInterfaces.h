#pragma once
// The task interfaces beside ITask: containers of child tasks, tasks with a target, tasks on a
// transform, tasks with a normalized time, tasks whose start can be skipped.

#include "foundation/core/tasks/ITask.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Vask {

class IContainerTask : public virtual ITask {
public:
    PLATFORM_INTERFACE(IContainerTask, "Vask", PLATFORM_INTERFACES(ITask))

    virtual int TaskCount() const = 0;
    // The child at index; null for a missing one.
    virtual ITask* GetTask(int index) const = 0;
};

class ITargetableTask : public virtual ITask {
public:
    PLATFORM_INTERFACE(ITargetableTask, "Vask", PLATFORM_INTERFACES(ITask))

    // What the task acts on; an engine object comes boxed by Kestrel::Engine::ObjectBox.
    virtual Platform::Any TaskTarget() const = 0;
};

class ITransformTask : public virtual ITargetableTask {
public:
    PLATFORM_INTERFACE(ITransformTask, "Vask", PLATFORM_INTERFACES(ITargetableTask))

    // Null when none is set or it was destroyed.
    virtual Platform::Transform* Transform() const = 0;
    virtual void SetTransform(Platform::Transform* transform) = 0;
};

class INormalizedTime : public virtual ITask {
public:
    PLATFORM_INTERFACE(INormalizedTime, "Vask", PLATFORM_INTERFACES(ITask))

    virtual float NormalizedTime() const = 0;
};

class IOmitStartTask : public virtual ITask {
public:
    PLATFORM_INTERFACE(IOmitStartTask, "Vask", PLATFORM_INTERFACES(ITask))

    virtual bool OmitStart() const = 0;
    virtual void SetOmitStart(bool value) = 0;
};

}  // namespace Vask
