/*
 * Keeps one delayed call as a watchdog: each started step and each sign of life replaces it, and
 * if it runs out, OnFreeze reports the last started step. Finishing a step is only logged and does
 * not restart the check. Dispose stops the check for good.
 */
#include "framework/ui/loading/LoadingStageWatcher.h"

#include <cstdio>
#include <string>

#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Corvane::UI {

namespace {

std::string FullNameOf(const Kestrel::Engine::Tasks::ProgressReport& args) { return args ? args->FullName : std::string(); }

// A missing report or task counts as 0 seconds, so callers need no null check.
float DurationOf(const Kestrel::Engine::Tasks::ProgressReport& args) {
    return args && args->Task ? args->Task->TotalDuration() : 0.0f;
}

}  // namespace

LoadingStageWatcher::LoadingStageWatcher(float maxFreezeTimeout)
    : _startTime(Platform::Time::realtimeSinceStartup()),
      _maxFreezeTimeout(maxFreezeTimeout),
      _alive(std::make_shared<LoadingStageWatcher*>(this)) {}

LoadingStageWatcher::~LoadingStageWatcher() { _check.Kill(); }

void LoadingStageWatcher::TaskStarted(const Kestrel::Engine::Tasks::ProgressReport& args) {
    if (_disposed) return;
    _lastStartedTask = args;
    RestartCheck();
}

void LoadingStageWatcher::ReportAction() { RestartCheck(); }

void LoadingStageWatcher::TaskFinished(const Kestrel::Engine::Tasks::ProgressReport& args) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(DurationOf(args)));
    Platform::Debug::Log("Task Finished " + FullNameOf(args) + " " + seconds);
}

int LoadingStageWatcher::GetTotalSeconds() const {
    // The cast drops the fraction: 12.9 s gives 12.
    return static_cast<int>(Platform::Time::realtimeSinceStartup() - _startTime);
}

void LoadingStageWatcher::Dispose() {
    _disposed = true;
    _check.Kill();
    // The step holds the loading's trouble reporter, which holds this watcher: let go of it.
    _lastStartedTask.reset();
}

void LoadingStageWatcher::RestartCheck() {
    if (_disposed) return;
    // The earlier call must go first, or it would still fire and report a freeze despite the new
    // sign of life.
    _check.Kill();
    const std::weak_ptr<LoadingStageWatcher*> alive = _alive;
    _check = Platform::Tweens::DelayedCall(
        _maxFreezeTimeout,
        [alive] {
            // The shared pointer dies with the watcher, so a call that comes later finds nothing
            // to lock.
            if (const auto self = alive.lock()) (*self)->OnFreeze();
        },
        true);
}

// Does not restart the check, which keeps it to one report per silence. If ReportAction armed the
// check before any step started, the name is empty and the duration 0.
void LoadingStageWatcher::OnFreeze() {
    const std::string name = FullNameOf(_lastStartedTask);
    Analytics::StandardAnalyticTracker::TrackFreezeTaskDetected(name, DurationOf(_lastStartedTask));
    Platform::Debug::Log("Freeze detected in task " + name);
}

}  // namespace Corvane::UI
