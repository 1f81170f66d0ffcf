#pragma once
// An asynchronous operation of the engine (scene loads and unloads, later web requests and
// asset bundle loads): routines wait for it (co_yield op / WaitForOperation(op)), callers
// subscribe to completed. Producers report progress and complete it, on the main thread.

#include "platform/runtime/Event.h"

namespace Platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const noexcept { return done_; }
    // 0 to 1; 1 once done.
    float progress() const noexcept { return progress_; }

    // Raised once, when the operation completes.
    Event<AsyncOperation&> completed;

    void SetProgress(float progress) noexcept {
        if (!done_) progress_ = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    }
    // Marks it done and raises completed; a second call does nothing.
    void Complete() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        completed.Invoke(*this);
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

}  // namespace Platform
