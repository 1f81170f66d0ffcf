/*
 * Stops another running state, waits, then stops itself; the stop is what starts the next state.
 */
#include "app/shell/states/TransitionState.h"

#include "app/shell/state/IStateMachine.h"

namespace Parlorama {

void TransitionState::OnStart() {
    _stopped = false;
    IStateMachine& machine = *StateMachine();
    if (IState* other = machine.GetOtherState<TransitionState>()) machine.StopState(other);
    // The delayed call does not keep the state alive and does nothing if it is no longer enabled.
    const std::weak_ptr<TransitionState> self = weak_from_this();
    _delay = Platform::Tweens::DelayedCall(
        DelaySeconds,
        [self] {
            if (const auto state = self.lock(); state && state->Enabled()) state->StateMachine()->StopState(state.get());
        },
        true);
}

void TransitionState::OnStop() {
    // Stopped by another state: its pending call must not stop it again later.
    _delay.Kill();
    // The next state is started once per run; OnStart rearms this.
    if (_stopped) return;
    _stopped = true;
    if (_nextState) StateMachine()->StartState(_nextState);
}

}  // namespace Parlorama
