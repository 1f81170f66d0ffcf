#pragma once
// State<Sm>: the plain base of states run by a StateMachine (Sm is the machine type). Derived
// states override the hooks; the machine drives the life cycle:
//
//   OnBeginInternal: Beginning, Begin event, OnBegin(), Active, OnActive(), Active event.
//   End(forced): while Beginning the request is kept and carried out right after the state is
//     active (once: it is cleared then); while Active: Ending, OnEnding(), Ending event. Then,
//     while Ending, forced or IsImmediateEnd() ends it finally at once; otherwise the state
//     stays Ending until something calls EndFinally.
//   EndFinally(forced): OnEnded(), Ended event (the status is still Ending), Ended, then the
//     machine's OnStateEnded.
//   OnDeactivateInternal: None, Deactivated event, the deactivation hook, all events emptied.

#include <utility>

#include "foundation/core/util/IState.h"
#include "foundation/core/util/IStateMachine.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::States {

namespace StateDetail {

// Plain states derive from nothing else.
struct NoBase {};

// What State<Sm> and StateConfigAssetBase<Sm> share; Base is NoBase or the engine's data asset.
template <class Sm, class Base>
class StateBase : public Base, public virtual IState {
public:
    IStateMachine* GetStateMachine() const override { return _machine.Get(); }
    // The machine as its own type; null before Initialize and once the machine is destroyed.
    Sm* StateMachine() const noexcept { return _machine ? _typedMachine : nullptr; }
    StateStatus Status() const override { return _status; }

    LifeEvent& Begin() override { return _begin; }
    LifeEvent& Active() override { return _active; }
    LifeEvent& Ending() override { return _ending; }
    LifeEvent& Ended() override { return _ended; }
    LifeEvent& Deactivated() override { return _deactivated; }

    // InvalidCastException when stateMachine is not an Sm; null leaves the state without one.
    void Initialize(IStateMachine* stateMachine) override {
        if (stateMachine == nullptr) {
            _machine.Reset();
            _typedMachine = nullptr;
        } else {
            Sm* typed = dynamic_cast<Sm*>(stateMachine);
            if (typed == nullptr) throw Platform::InvalidCastException("The state machine is not of the state's machine type");
            _machine = stateMachine->Handle();
            _typedMachine = typed;
        }
        OnInitialized();
    }

    void End(bool forced) override {
        if (_status == StateStatus::Beginning) {
            _wantsEnd = true;
            _wantsEndForced = forced;
            return;
        }
        if (_status == StateStatus::Active) {
            _status = StateStatus::Ending;
            OnEnding(forced);
            RaiseEnding();
        }
        if (_status == StateStatus::Ending && (forced || IsImmediateEnd())) EndFinally(false);
    }

    void EndFinally(bool forced) override {
        OnEnded(forced);
        RaiseEnded();
        _status = StateStatus::Ended;
        if (IStateMachine* machine = _machine.Get()) machine->OnStateEnded(*this);
    }

    void OnBeginInternal() override {
        _status = StateStatus::Beginning;
        _begin.Invoke(*this);
        OnBegin();
        _status = StateStatus::Active;
        OnActive();
        _active.Invoke(*this);
    }

    void OnAfterBeginInternal() override {
        // A request is carried out once; a state begun again later must not end with it again.
        if (!_wantsEnd) return;
        _wantsEnd = false;
        End(_wantsEndForced);
    }

    void OnDeactivateInternal() override {
        _status = StateStatus::None;
        _deactivated.Invoke(*this);
        DeactivationHook();
        _begin.Clear();
        _active.Clear();
        _ending.Clear();
        _ended.Clear();
        _deactivated.Clear();
    }

protected:
    StateBase() = default;
    StateBase(const StateBase&) = default;

    virtual void OnInitialized() {}
    virtual void OnBegin() {}
    virtual void OnActive() {}
    virtual bool IsImmediateEnd() { return true; }
    virtual void OnEnding(bool /*forced*/) {}
    virtual void OnEnded(bool /*forced*/) {}

    void RaiseEnding() { _ending.Invoke(*this); }
    void RaiseEnded() { _ended.Invoke(*this); }

private:
    // The derived class's deactivation hook.
    virtual void DeactivationHook() = 0;

    LifeEvent _begin;
    LifeEvent _active;
    LifeEvent _ending;
    LifeEvent _ended;
    LifeEvent _deactivated;
    StateMachineHandle _machine;
    Sm* _typedMachine = nullptr;  // valid while _machine is
    StateStatus _status = StateStatus::None;
    bool _wantsEnd = false;
    bool _wantsEndForced = false;
};

}  // namespace StateDetail

template <class Sm>
class State : public StateDetail::StateBase<Sm, StateDetail::NoBase> {
public:
    // Yes: plain states ignore the machine's ending lock unless they override this.
    CanEnd CanEndCurrent(IState* /*nextState*/) override { return CanEnd::Yes; }

protected:
    State() = default;
    State(const State&) = default;

    virtual void OnDeactivated() {}

    void _invokeOnEnding() { this->RaiseEnding(); }
    void _invokeOnEnded() { this->RaiseEnded(); }

private:
    void DeactivationHook() final { OnDeactivated(); }
};

}  // namespace Kestrel::States
