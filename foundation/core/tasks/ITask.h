#pragma once
// The task contract of the Vask task runner. A task is a small piece of per-frame work that a
// TaskHost updates once a frame while it is Active; it ends itself (or is ended) with Stop,
// which raises End once per run with (the task, its context, isCancelled).
//
// Implementations are either engine objects (Vask::Task and its kinds, visual effects), which
// hosts and fields keep as Ref, or pooled plain objects (Kestrel::Pooling::Pooled, e.g. the
// container tasks), which they keep as std::shared_ptr.

#include <functional>

#include "foundation/core/tasks/TaskState.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Vask {

// CopyTo copies this object's settings into target; New returns a new copy (an engine object:
// the engine owns it).
template <class T>
class IClonable {
public:
    PLATFORM_INTERFACE(IClonable, "Vask", PLATFORM_GENERIC_ARGS(T))

    virtual ~IClonable() = default;
    virtual void CopyTo(T& target) = 0;
    virtual T& New() = 0;
};

class ITask : public virtual IClonable<ITask> {
public:
    PLATFORM_INTERFACE(ITask, "Vask", PLATFORM_INTERFACES(IClonable<ITask>))

    // (the task, its context, isCancelled)
    using EndHandler = std::function<void(ITask& task, const Platform::Any& context, bool isCancelled)>;
    using EndEvent = Platform::Event<ITask&, const Platform::Any&, bool>;

    virtual Platform::EventToken AddEnd(EndHandler handler) = 0;
    virtual bool RemoveEnd(Platform::EventToken token) = 0;

    // A caller's value handed back in End; the host's exclusive starts use it as the task's key
    // (compared by identity, Kestrel::Engine::ObjectBox::IsSame).
    virtual const Platform::Any& Context() const = 0;
    virtual void SetContext(Platform::Any context) = 0;

    virtual TaskState State() const = 0;

    // One step, once a frame while the task is Active.
    virtual void Update() = 0;
    // Begins the task, or restarts it when it is Active.
    virtual void OnStart() = 0;
    // The host has dropped the ended task from its list.
    virtual void OnHostRemoved() = 0;
    // Ends the task: nothing when it is not Active, else End is raised once.
    virtual void Stop(bool isCancelled) = 0;
};

}  // namespace Vask
