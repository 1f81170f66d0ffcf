#pragma once
// The app's states (screens): a state is started once by the machine, runs until it is stopped,
// and usually starts its successor from its own stop.

namespace Parlorama {

class IStateMachine;

class IState {
public:
    virtual ~IState() = default;

    // The machine that started the state; null before the first start.
    virtual IStateMachine* StateMachine() const = 0;
    virtual bool Enabled() const = 0;
    virtual void Start(IStateMachine& stateMachine) = 0;
    virtual void Stop() = 0;
};

// The base of every app state: Enabled between Start and Stop; the machine is kept after Stop.
class StateBase : public IState {
public:
    IStateMachine* StateMachine() const override { return _stateMachine; }
    bool Enabled() const override { return _enabled; }

    void Start(IStateMachine& stateMachine) override {
        _enabled = true;
        _stateMachine = &stateMachine;
        OnStart();
    }
    void Stop() override {
        _enabled = false;
        OnStop();
    }

protected:
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;

private:
    bool _enabled = false;
    IStateMachine* _stateMachine = nullptr;
};

}  // namespace Parlorama
