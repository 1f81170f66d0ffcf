#pragma once
// StateMachine<T>: runs one current state at a time and keeps a first-in first-out queue of
// scheduled states. T is the handle the machine holds its states by: std::shared_ptr<S> for
// plain states (State.h), Platform::Ref<S> for data-asset states (StateConfigAssetBase.h).
//
//   SheduleState(s): s is queued (the queue emptied first unless clearPrevious is false). An idle
//   machine starts the head at once; a running state is asked to end for the head
//   (TryEndForNext) and the head starts when it has ended.
//   Activation: PreviousState = State, State = the new state, StateChanging, the state begins,
//   StateChanged, then an end asked for while it was beginning is carried out.
//
// Two locks hold things back: while IsNextStateLocked, an ended state stays current (Ended) and
// nothing starts; while IsStateEndingLocked, asset states refuse to end for a scheduled state
// (plain ones ignore it unless their CanEndCurrent consults it). Releasing either lock carries
// out what it held back. Setting a lock to the value it has does nothing.
//
// Events and hooks run inside the machine's operations and may re-enter it; the machine keeps
// the states it is working on alive until the operation returns. It writes nothing to the log.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/util/EventArguments.h"
#include "foundation/core/util/IState.h"
#include "foundation/core/util/IStateMachine.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::States {

template <class T>
class StateMachine : public IStateMachine {
    using Traits = StatePtrTraits<T>;

public:
    using StateType = T;
    using Change = ChangedEventArgument<T>;
    using ChangeEvent = Platform::Event<const Change&>;

    const std::string LogPrefix = LogUtil::CreateLogPrefix("StateMachine");
    // Both are raised on every activation, with (PreviousState, new state), after State holds the
    // new state: StateChanging before it begins, StateChanged once it is active.
    ChangeEvent StateChanged;
    ChangeEvent StateChanging;
    // Kept for callers; the machine writes nothing at any level.
    States::LoggingLevel LoggingLevel = States::LoggingLevel::None;

    StateMachine() = default;

    // Initializes gameState with this machine and queues it (see the top of this file).
    // ArgumentNullException for an empty handle.
    void SheduleState(T gameState, bool clearPrevious = true, CanEnd forceEnd = CanEnd::No) {
        IState* scheduled = Traits::Get(gameState);
        if (scheduled == nullptr) throw Platform::ArgumentNullException("gameState");
        scheduled->Initialize(this);
        if (clearPrevious) _sheduledStates.clear();
        _sheduledStates.push_back(std::move(gameState));
        const T current = _state;
        if (IState* running = Traits::Get(current); running != nullptr && running->Status() != StateStatus::Ended) {
            TryEndForNext(_sheduledStates.front(), forceEnd);
            return;
        }
        if (!_isNextStateLocked) ActivateHead();
    }

    void SheduleState(IState& gameState, bool clearPrevious = true) override {
        SheduleState(Traits::From(gameState), clearPrevious, CanEnd::No);
    }

    // Asks the current state to end for nextState: with forceEnd No the state's CanEndCurrent
    // decides (No keeps it); a beginning or active state is ended; with YesInstant a state left
    // Ending is ended finally at once. InvalidOperationException on an idle machine.
    void TryEndForNext(T nextState, CanEnd forceEnd = CanEnd::No) {
        const T keep = _state;
        IState* current = RequireCurrent(keep);
        if (forceEnd == CanEnd::No) {
            forceEnd = current->CanEndCurrent(Traits::Get(nextState));
            if (forceEnd == CanEnd::No) return;
        }
        if (current->Status() == StateStatus::Beginning || current->Status() == StateStatus::Active) {
            _nextState = nextState;
            current->End(false);
        }
        if (forceEnd == CanEnd::YesInstant && current->Status() == StateStatus::Ending) {
            _nextState = std::move(nextState);
            current->EndFinally(true);
        }
    }

    // Ends the current state at once, releasing the ending lock first (which may already end it
    // for the head of the queue; the state current after that is the one ended).
    // InvalidOperationException on an idle machine.
    void ForceEndCurrent() {
        RequireCurrent(_state);
        if (_isStateEndingLocked) SetIsStateEndingLocked(false);
        const T keep = _state;
        IState* current = Traits::Get(keep);
        if (current == nullptr) return;
        switch (current->Status()) {
            case StateStatus::Beginning:
            case StateStatus::Active: current->End(true); break;
            case StateStatus::Ending: current->EndFinally(true); break;
            default: break;
        }
    }

    // Empties the queue, then ends and deactivates the current state; the machine is idle after.
    void StopAndClear() {
        const T keep = _state;
        IState* current = Traits::Get(keep);
        if (current == nullptr) return;
        _sheduledStates.clear();
        ForceEndCurrent();
        // Under the next-state lock the ended state is still current and not yet deactivated.
        if (Traits::Get(_state) == current && current->Status() == StateStatus::Ended) current->OnDeactivateInternal();
        _state = T{};
    }

    void OnStateEnded(IState& /*state*/) override {
        if (!_isNextStateLocked) DeactivateCurrentAndMaybeStartNextState();
    }

    void DeactivateCurrentAndMaybeStartNextState() {
        const T keep = _state;
        if (IState* current = Traits::Get(keep)) current->OnDeactivateInternal();
        if (!_sheduledStates.empty()) ActivateHead();
        else _state = T{};
    }

    // True when a queued state, from the head on, satisfies predicate (the walk stops there).
    bool IsStateSheduled(const std::function<bool(IState&)>& predicate) const override {
        for (std::size_t i = 0; i < _sheduledStates.size(); ++i) {
            const T queued = _sheduledStates[i];  // predicate may change the queue
            if (IState* state = Traits::Get(queued); state != nullptr && predicate(*state)) return true;
        }
        return false;
    }

    // The head of the queue without removing it; an empty handle when the queue is empty.
    T NextSheduled() const { return _sheduledStates.empty() ? T{} : _sheduledStates.front(); }

    bool IsStateEndingLocked() const override { return _isStateEndingLocked; }
    // Released while the current state is active and a state is queued: asks it to end for the
    // head of the queue.
    void SetIsStateEndingLocked(bool value) override {
        if (_isStateEndingLocked == value) return;
        _isStateEndingLocked = value;
        if (value || _sheduledStates.empty()) return;
        const T keep = _state;
        if (IState* current = Traits::Get(keep); current != nullptr && current->Status() == StateStatus::Active)
            TryEndForNext(_sheduledStates.front(), CanEnd::No);
    }

    bool IsNextStateLocked() const override { return _isNextStateLocked; }
    // Released while the current state has ended: deactivates it and starts the head of the queue.
    void SetIsNextStateLocked(bool value) override {
        if (_isNextStateLocked == value) return;
        _isNextStateLocked = value;
        if (value) return;
        if (IState* current = Traits::Get(_state); current != nullptr && current->Status() == StateStatus::Ended)
            DeactivateCurrentAndMaybeStartNextState();
    }

    // The current state; an empty handle when idle.
    const T& State() const noexcept { return _state; }
    // The state that was current before the last activation.
    const T& PreviousState() const noexcept { return _previousState; }
    // The state the current one was last asked to end for.
    const T& NextState() const noexcept { return _nextState; }

    IState* GetPreviousState() const override { return Traits::Get(_previousState); }
    IState* GetState() const override { return Traits::Get(_state); }
    IState* GetNextState() const override { return Traits::Get(_nextState); }
    IState* GetNextSheduled() const override { return _sheduledStates.empty() ? nullptr : Traits::Get(_sheduledStates.front()); }

private:
    static IState* RequireCurrent(const T& state) {
        IState* current = Traits::Get(state);
        if (current == nullptr) throw Platform::InvalidOperationException("The state machine has no current state");
        return current;
    }

    void ActivateHead() {
        const T next = _sheduledStates.front();
        _sheduledStates.pop_front();
        _previousState = std::move(_state);
        _state = next;
        StateChanging.Invoke(Change(_previousState, next));
        if (IState* state = Traits::Get(next)) state->OnBeginInternal();
        StateChanged.Invoke(Change(_previousState, next));
        if (IState* state = Traits::Get(next)) state->OnAfterBeginInternal();
    }

    bool _isStateEndingLocked = false;
    bool _isNextStateLocked = false;
    T _previousState{};
    T _nextState{};
    T _state{};
    std::deque<T> _sheduledStates;
};

}  // namespace Kestrel::States
