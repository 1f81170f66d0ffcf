#pragma once
// Measures a loading and reports a step that shows no sign of life for maxFreezeTimeout unscaled
// seconds: one "FreezeDetected" per silence. The owner feeds it the queue's started events,
// its steps' finished events and every progress change, and disposes it when the queue ends.

#include <memory>

#include "foundation/engine/tasks/IProgressTask.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::UI {

class LoadingStageWatcher : public virtual Platform::IDisposable {
public:
    explicit LoadingStageWatcher(float maxFreezeTimeout);
    ~LoadingStageWatcher() override;
    LoadingStageWatcher(const LoadingStageWatcher&) = delete;
    LoadingStageWatcher& operator=(const LoadingStageWatcher&) = delete;

    void TaskStarted(const Kestrel::Engine::Tasks::ProgressReport& args);
    // A sign of life.
    void ReportAction();
    void TaskFinished(const Kestrel::Engine::Tasks::ProgressReport& args);
    // Whole seconds of real time since construction, also after Dispose.
    int GetTotalSeconds() const;
    void Dispose() override;

private:
    void RestartCheck();
    void OnFreeze();

    float _startTime;
    float _maxFreezeTimeout;
    Kestrel::Engine::Tasks::ProgressReport _lastStartedTask;
    Platform::Tween _check;
    bool _disposed = false;
    // Tells the delayed check whether the watcher still lives.
    std::shared_ptr<LoadingStageWatcher*> _alive;
};

}  // namespace Corvane::UI
