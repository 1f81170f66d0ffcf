/*
 * Advances a coroutine one yield at a time and turns conditional, operation and nested waits into
 * RoutineYield values. Copies of a Routine share one RoutineState, which destroys the coroutine
 * frame when its last owner goes. Conditional waits are all reduced to one predicate that is true
 * once the wait is over.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/AsyncOperation.h"

namespace Platform {

namespace Detail {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

}  // namespace Detail

bool Routine::MoveNext() {
    if (!state_) return false;
    Detail::RoutineState& s = *state_;
    if (s.handle.done()) return false;
    if (s.running) throw InvalidOperationException("The routine is already running (it cannot advance itself)");
    std::shared_ptr<Detail::RoutineState> keep = state_;  // survives this Routine being reassigned by the body
    s.running = true;
    // The promise stores an exception from the body instead of letting it out of resume, so
    // running is cleared after a failure too.
    s.handle.resume();
    s.running = false;
    promise_type& p = s.handle.promise();
    if (p.error) {
        // Taken out of the promise before the rethrow, so it is thrown once; the next call finds
        // the coroutine done and returns false.
        std::exception_ptr error = std::move(p.error);
        p.error = nullptr;
        p.current = RoutineYield();
        std::rethrow_exception(error);
    }
    if (s.handle.done()) {
        p.current = RoutineYield();
        return false;
    }
    return true;
}

const RoutineYield& Routine::Current() const {
    static const RoutineYield none;
    return state_ ? state_->handle.promise().current : none;
}

bool Routine::IsDone() const noexcept { return !state_ || state_->handle.done(); }

RoutineYield::RoutineYield(WaitUntil w) : kind_(Kind::Until), condition_(std::move(w.predicate)) {
    ThrowIfNull(condition_, "predicate");
}

RoutineYield::RoutineYield(WaitWhile w) : kind_(Kind::Until) {
    // Tested before wrapping, because the lambda below would never count as an empty function.
    ThrowIfNull(w.predicate, "predicate");
    condition_ = [p = std::move(w.predicate)] { return !p(); };
}

RoutineYield::RoutineYield(WaitForOperation w) : kind_(Kind::Until), condition_(std::move(w.isDone)) {}

RoutineYield::RoutineYield(std::shared_ptr<AsyncOperation> op) {
    if (!op) return;  // a null operation waits one frame, as a null yield does
    kind_ = Kind::Until;
    condition_ = [op = std::move(op)] { return op->isDone(); };
}

RoutineYield::RoutineYield(Routine nested) noexcept {
    if (!nested) return;
    kind_ = Kind::Nested;
    nested_ = std::move(nested.state_);
}

}  // namespace Platform
