#pragma once
// The base of progress tasks. Process() runs the task once:
//   first step: ProgressChanged(0), Started, then the body's routine as a nested routine;
//   when the body has ended (or failed): ProgressChanged(1), Finished.
// IsCompleted is set by the body alone (derived classes); a body that throws, or whose nested
// routines throw, is logged and ends with IsCompleted false, so its queue stops instead of never
// finishing.
//
// Tasks are owned by std::shared_ptr (make them with std::make_shared): a run keeps its task
// alive, so the body may be a member coroutine of the derived class.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/engine/tasks/IProgressTask.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Tasks {

class ProgressTaskBase : public Platform::Object,
                         public virtual IProgressTask,
                         public std::enable_shared_from_this<ProgressTaskBase> {
    PLATFORM_CLASS(ProgressTaskBase, "Kestrel.Engine.Tasks", PLATFORM_INTERFACES(IProgressTask))

public:
    explicit ProgressTaskBase(std::string name, float weight = 1.0f) : Name(std::move(name)), _weight(weight) {}
    ProgressTaskBase(const ProgressTaskBase&) = delete;
    ProgressTaskBase& operator=(const ProgressTaskBase&) = delete;

    ProgressReportEvent& Started() override { return _startedEvent; }
    ProgressReportEvent& Finished() override { return _finishedEvent; }
    float Weight() const override { return _weight; }
    bool IsCompleted() const override { return _isCompleted; }
    Platform::Event<float>& ProgressChanged() override { return _progressChanged; }
    // InvalidOperationException "Task <Name> not started" before the first run.
    float TotalDuration() const override;

    // A new run of the task. InvalidOperationException when no shared_ptr owns the task.
    Platform::Routine Process() override;

    // An info line "[<real time since start-up, 3 decimals>][<Name>] <message>".
    void Log(std::string_view message) const;

    std::string Name;

protected:
    // The task's work; a new routine on each call.
    virtual Platform::Routine Body() = 0;

    void SetIsCompleted(bool completed) noexcept { _isCompleted = completed; }
    void InvokeProgressChanged(float progress) { _progressChanged.Invoke(progress); }
    void InvokeStarted(const ProgressReport& args) { _startedEvent.Invoke(args); }
    void InvokeFinished(const ProgressReport& args) { _finishedEvent.Invoke(args); }

private:
    static Platform::Routine Run(std::shared_ptr<ProgressTaskBase> self);

    ProgressReportEvent _startedEvent;
    ProgressReportEvent _finishedEvent;
    float _weight;
    bool _isCompleted = false;
    Platform::Event<float> _progressChanged;
    float _startTime = 0.0f;
    float _finishTime = 0.0f;
    bool _started = false;
};

}  // namespace Kestrel::Engine::Tasks
