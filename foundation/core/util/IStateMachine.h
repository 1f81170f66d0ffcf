#pragma once
// The untyped view of a queued state machine, as its states see it.

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/core/util/IState.h"
#include "platform/runtime/Type.h"

namespace Kestrel::States {

enum class LoggingLevel : std::int32_t { None = 0, Basic = 1, Full = 2 };
PLATFORM_ENUM(LoggingLevel, "Kestrel.States", None, Basic, Full)

class IStateMachine;

// A machine as its states remember it: empty once the machine is destroyed, so a state that
// outlives its machine (a data asset) never reaches freed memory.
class StateMachineHandle {
public:
    StateMachineHandle() noexcept = default;

    IStateMachine* Get() const noexcept {
        if (auto cell = cell_.lock()) return *cell;
        return nullptr;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept { cell_.reset(); }

private:
    friend class IStateMachine;
    explicit StateMachineHandle(std::weak_ptr<IStateMachine* const> cell) noexcept : cell_(std::move(cell)) {}
    std::weak_ptr<IStateMachine* const> cell_;
};

// The typed machine (StateMachine<T>) offers State, PreviousState and NextState as its handle
// type; these Get forms give the same states as IState pointers, valid for the current call.
// Machines are fixed in place (states remember them): neither copied nor moved.
class IStateMachine {
public:
    PLATFORM_INTERFACE(IStateMachine, "Kestrel.States")

    virtual ~IStateMachine() = default;
    IStateMachine(const IStateMachine&) = delete;
    IStateMachine& operator=(const IStateMachine&) = delete;

    virtual bool IsStateEndingLocked() const = 0;
    virtual void SetIsStateEndingLocked(bool value) = 0;
    virtual bool IsNextStateLocked() const = 0;
    virtual void SetIsNextStateLocked(bool value) = 0;

    virtual IState* GetPreviousState() const = 0;
    virtual IState* GetState() const = 0;
    virtual IState* GetNextState() const = 0;
    virtual IState* GetNextSheduled() const = 0;

    // Called by a state once it has ended.
    virtual void OnStateEnded(IState& state) = 0;
    virtual bool IsStateSheduled(const std::function<bool(IState&)>& predicate) const = 0;
    // InvalidCastException when gameState is not of the machine's state type.
    virtual void SheduleState(IState& gameState, bool clearPrevious = true) = 0;

    StateMachineHandle Handle() const noexcept { return StateMachineHandle(self_); }

protected:
    IStateMachine() = default;

private:
    std::shared_ptr<IStateMachine* const> self_ = std::make_shared<IStateMachine* const>(this);
};

}  // namespace Kestrel::States
