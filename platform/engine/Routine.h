#pragma once
// Resumable routines: C++20 coroutines returning Routine, stepped once a frame by the engine
// when started on a behaviour (Behaviour::StartRoutine), or driven by plain code as an
// enumerator (MoveNext / Current), as the foundation's routine chains do.
//
//   Routine FadeIn(Ref<Foo> foo) {          // parameters by value: the frame outlives the call
//       co_yield nullptr;                     // resume next frame (also Routines::NextFrame)
//       co_yield WaitSeconds(0.5f);        // scaled time
//       co_yield WaitUntil([foo] { return !foo || foo->ready; });
//       co_yield LoadSomething();             // a nested routine: resume once it has ended
//   }
//
// A Routine is a shared handle: copies drive the same run (as an enumerator object would).
// Nothing runs until the first MoveNext. MoveNext rethrows an exception from the body; after
// that (and after the end) MoveNext returns false. Reset is not supported.
//
// The engine's stepping (see Engine.h for the frame order):
// - StartRoutine runs the first step inside the call.
// - A nested routine is stepped at once, in the same step; when it ends, its parent resumes in
//   that same step. So a chain of routines that yield nothing runs through in one step.
// - Every other wait resumes in a later frame: NextFrame in the next frame's routine pass;
//   WaitSeconds once the scaled time reached the yield time + seconds (WaitSecondsRealtime:
//   unscaled time); WaitUntil / WaitWhile / WaitForOperation once the condition holds (checked
//   from the next frame on); WaitEndOfFrame in the end-of-frame pass of this frame (of the
//   next frame when yielded during that pass or outside a frame).
// - A routine ends when its behaviour is destroyed or its node deactivated (and with
//   StopRoutine / StopAllRoutines). An exception in a routine (or in its wait condition) is
//   logged with Debug::LogException and ends the routine and the routines waiting on it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/runtime/Exceptions.h"

namespace Platform {

class AsyncOperation;
class Routine;
class RoutineYield;

struct NextFrameWait {};
namespace Routines {
inline constexpr NextFrameWait NextFrame{};
}

// Resume once this much scaled time has passed.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};

// Resume once this much unscaled time has passed.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};

// Resume in the end-of-frame pass (after LateUpdate and layout).
struct WaitEndOfFrame {};

// Resume once predicate() is true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Resume once predicate() is false.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Resume once the operation reports isDone(); the wait keeps the operation alive.
struct WaitForOperation {
    template <class Op>
        requires requires(const Op& op) {
            { op.isDone() } -> std::convertible_to<bool>;
        }
    explicit WaitForOperation(std::shared_ptr<Op> op) {
        ThrowIfNull(op, "op");
        isDone = [op = std::move(op)] { return static_cast<bool>(op->isDone()); };
    }
    std::function<bool()> isDone;
};

namespace Detail {
class RoutineState;
}

class Routine {
public:
    struct promise_type;

    // A null routine (tests false; MoveNext gives false).
    Routine() noexcept = default;
    Routine(std::nullptr_t) noexcept {}  // NOLINT: implicit, as a null enumerator

    explicit operator bool() const noexcept { return state_ != nullptr; }

    // Runs the body to its next yield; false when it has ended. Rethrows the body's exception.
    // InvalidOperationException when called from inside this same routine's step.
    bool MoveNext();
    // What the last step yielded (NextFrame before the first step and after the end).
    const RoutineYield& Current() const;
    // True once the body has run to its end (or failed).
    bool IsDone() const noexcept;
    [[noreturn]] void Reset() { throw NotSupportedException("Specified method is not supported."); }

    // Same run.
    friend bool operator==(const Routine& a, const Routine& b) noexcept { return a.state_ == b.state_; }

private:
    friend class RoutineYield;
    explicit Routine(std::shared_ptr<Detail::RoutineState> state) noexcept : state_(std::move(state)) {}
    std::shared_ptr<Detail::RoutineState> state_;
};

// One step's yield value.
class RoutineYield {
public:
    enum class Kind : std::uint8_t { NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Nested };

    RoutineYield() noexcept = default;
    RoutineYield(std::nullptr_t) noexcept {}                                 // NOLINT
    RoutineYield(NextFrameWait) noexcept {}                                  // NOLINT
    RoutineYield(WaitSeconds w) noexcept : kind_(Kind::Seconds), seconds_(w.seconds) {}  // NOLINT
    RoutineYield(WaitSecondsRealtime w) noexcept : kind_(Kind::SecondsRealtime), seconds_(w.seconds) {}  // NOLINT
    RoutineYield(WaitEndOfFrame) noexcept : kind_(Kind::EndOfFrame) {}    // NOLINT
    RoutineYield(WaitUntil w);                                               // NOLINT
    RoutineYield(WaitWhile w);                                               // NOLINT
    RoutineYield(WaitForOperation w);                                        // NOLINT
    RoutineYield(std::shared_ptr<AsyncOperation> op);                        // NOLINT
    // A null nested routine counts as NextFrame.
    RoutineYield(Routine nested) noexcept;                                   // NOLINT

    Kind kind() const noexcept { return kind_; }
    float seconds() const noexcept { return seconds_; }
    // Until: true once the wait is over.
    const std::function<bool()>& condition() const noexcept { return condition_; }
    Routine nested() const noexcept { return Routine(nested_); }

private:
    Kind kind_ = Kind::NextFrame;
    float seconds_ = 0.0f;
    std::function<bool()> condition_;
    std::shared_ptr<Detail::RoutineState> nested_;
};

namespace Detail {

class RoutineState {
public:
    explicit RoutineState(std::coroutine_handle<Routine::promise_type> h) noexcept : handle(h) {}
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    std::coroutine_handle<Routine::promise_type> handle;
    bool running = false;
};

}  // namespace Detail

struct Routine::promise_type {
    RoutineYield current;
    std::exception_ptr error;

    Routine get_return_object() {
        return Routine(std::make_shared<Detail::RoutineState>(std::coroutine_handle<promise_type>::from_promise(*this)));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(RoutineYield value) noexcept {
        current = std::move(value);
        return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Routines wait by yielding; awaiting inside one is a mistake.
    template <class U>
    std::suspend_never await_transform(U&&) = delete;
};

// A handle to a routine started on a behaviour, for StopRoutine. Default: none.
class RoutineHandle {
public:
    RoutineHandle() noexcept = default;
    explicit operator bool() const noexcept { return id_ != 0; }
    // True while the engine still runs it.
    bool IsRunning() const;
    std::uint64_t Id() const noexcept { return id_; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class EngineCore;
    explicit RoutineHandle(std::uint64_t id) noexcept : id_(id) {}
    std::uint64_t id_ = 0;
};

}  // namespace Platform
