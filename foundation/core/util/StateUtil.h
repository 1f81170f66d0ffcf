#pragma once
// Short operations on a state that work through the state's machine; those that return
// something return the state, for chaining. InvalidOperationException for a state that has no
// machine (never scheduled, or its machine is gone).

#include <utility>

#include "foundation/core/util/IState.h"
#include "foundation/core/util/IStateMachine.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::States {

struct StateUtil {
    StateUtil() = delete;

    template <class S>
    static S& LockEnding(S& state) {
        MachineOf(state).SetIsStateEndingLocked(true);
        return state;
    }
    template <class S>
    static S& UnlockEnding(S& state) {
        MachineOf(state).SetIsStateEndingLocked(false);
        return state;
    }
    template <class S>
    static S& LockNext(S& state) {
        MachineOf(state).SetIsNextStateLocked(true);
        return state;
    }
    template <class S>
    static S& UnlockNext(S& state) {
        MachineOf(state).SetIsNextStateLocked(false);
        return state;
    }
    // Ends the state and keeps it current (Ended) until the next-state lock is released.
    template <class S>
    static S& EndWithLockNext(S& state) {
        LockNext(state);
        state.End(false);
        return state;
    }
    template <class S>
    static S& EndAndUnlockNext(S& state) {
        state.End(false);
        UnlockNext(state);
        return state;
    }
    template <class S>
    static S& OnEnded(S& state, IState::LifeEvent::Handler action) {
        state.Ended().Add(std::move(action));
        return state;
    }

    // Schedules nextState (emptying the queue) once state has ended, on the machine state has at
    // that moment. On a state that has already ended: at once when it is still its machine's
    // current state, else nothing. nextState is a handle (std::shared_ptr or Platform::Ref) kept
    // by the handler; ArgumentNullException for an empty one.
    template <class H>
    static void SheduleOnEnded(IState& state, H nextState) {
        if (StatePtrTraits<H>::Get(nextState) == nullptr) throw Platform::ArgumentNullException("nextState");
        if (state.Status() != StateStatus::Ended) {
            state.Ended().Add([next = std::move(nextState)](IState& ended) {
                if (IState* scheduled = StatePtrTraits<H>::Get(next)) MachineOf(ended).SheduleState(*scheduled, true);
            });
            return;
        }
        IStateMachine* machine = state.GetStateMachine();
        if (machine != nullptr && machine->GetState() == &state) machine->SheduleState(*StatePtrTraits<H>::Get(nextState), true);
    }

    // Beginning or Active.
    static bool ActiveAndNotEnding(const IState& state) {
        return state.Status() == StateStatus::Active || state.Status() == StateStatus::Beginning;
    }

private:
    static IStateMachine& MachineOf(const IState& state) {
        IStateMachine* machine = state.GetStateMachine();
        if (machine == nullptr) throw Platform::InvalidOperationException("The state has no state machine");
        return *machine;
    }
};

}  // namespace Kestrel::States
