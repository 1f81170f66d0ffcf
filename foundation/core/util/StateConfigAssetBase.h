#pragma once
// StateConfigAssetBase<Sm>: a state that is a data asset made in the editor. It behaves as
// State<Sm> (State.h) except that by default it refuses to end for a scheduled state while its
// machine's ending lock is on. Being an asset, one state object outlives a run of the machine and
// can be scheduled again; machines hold it as Platform::Ref<S>.
//
//   class IntroState : public Platform::DataAssetT<IntroState, StateConfigAssetBase<Machine>> { ... };

#include "foundation/core/util/IState.h"
#include "foundation/core/util/IStateMachine.h"
#include "foundation/core/util/State.h"
#include "platform/engine/DataAsset.h"

namespace Kestrel::States {

template <class Sm>
class StateConfigAssetBase : public StateDetail::StateBase<Sm, Platform::DataAsset> {
public:
    CanEnd CanEndCurrent(IState* /*nextState*/) override {
        const IStateMachine* machine = this->GetStateMachine();
        return machine != nullptr && machine->IsStateEndingLocked() ? CanEnd::No : CanEnd::Yes;
    }

protected:
    StateConfigAssetBase() = default;
    StateConfigAssetBase(const StateConfigAssetBase&) = default;

    virtual void _onDeactivated() {}

    void InvokeOnEnding() { this->RaiseEnding(); }
    void InvokeOnEnded() { this->RaiseEnded(); }

private:
    void DeactivationHook() final { _onDeactivated(); }
};

}  // namespace Kestrel::States
