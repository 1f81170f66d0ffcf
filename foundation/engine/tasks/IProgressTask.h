#pragma once
// Progress tasks: weighted steps of a longer operation, each run as a routine across frames and
// reporting its progress from 0 to 1.

#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Tasks {

class IProgressTask;

// Something that runs as a routine; each call makes a new one.
class ICoroutineTask {
public:
    PLATFORM_INTERFACE(ICoroutineTask, "Kestrel.Engine.Tasks")

    virtual ~ICoroutineTask() = default;
    virtual Platform::Routine Process() = 0;
};

// The argument of Started and Finished. A queue rewrites FullName in place as the report passes
// through it, so every listener after it sees the longer name.
class ProgressReportEventArgs : public Platform::Object {
    PLATFORM_CLASS(ProgressReportEventArgs, "Kestrel.Engine.Tasks")

public:
    ProgressReportEventArgs(std::shared_ptr<IProgressTask> task, std::string fullName)
        : Task(std::move(task)), FullName(std::move(fullName)) {}

    // The task that started or finished.
    std::shared_ptr<IProgressTask> Task;
    // Its name as seen from the listener.
    std::string FullName;
};

using ProgressReport = std::shared_ptr<ProgressReportEventArgs>;
using ProgressReportEvent = Platform::Event<const ProgressReport&>;

class IProgressTask : public virtual ICoroutineTask {
public:
    PLATFORM_INTERFACE(IProgressTask, "Kestrel.Engine.Tasks", PLATFORM_INTERFACES(ICoroutineTask))

    virtual ProgressReportEvent& Started() = 0;
    virtual ProgressReportEvent& Finished() = 0;
    // The task's share of a queue's total.
    virtual float Weight() const = 0;
    // Whether the task's body said it succeeded.
    virtual bool IsCompleted() const = 0;
    virtual Platform::Event<float>& ProgressChanged() = 0;
    // Seconds of scaled frame time the run took (or has taken so far).
    virtual float TotalDuration() const = 0;
};

}  // namespace Kestrel::Engine::Tasks
