#pragma once
// The "Permanent" layer's state machine. It has no transition table: each state starts its
// successor itself (as a rule from its stop, once the screen has faded).

#include <memory>
#include <span>
#include <vector>

#include "app/shell/state/IStateMachine.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Ref.h"
#include <utility>

namespace Parlorama {

class StateMachine : public Kestrel::Service::ServiceBase, public virtual IStateMachine {
    PLATFORM_CLASS(StateMachine, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase), PLATFORM_INTERFACES(IStateMachine))

public:
    // In the order of the configuration list; a handful of entries.
    using ConfigTable = std::vector<std::pair<const Platform::Type*, Platform::Ref<StateConfigBase>>>;

    StateMachine() = default;
    explicit StateMachine(ConfigTable stateConfigs) : _stateConfigs(std::move(stateConfigs)) {}

    void StartState(std::shared_ptr<IState> state) override;
    void StopState(IState* state) override;
    using IStateMachine::StopState;
    std::span<const std::shared_ptr<IState>> States() const override { return _states; }
    IState* CurrentState() const override { return _currentState.get(); }
    StateConfigBase* FindStateConfig(const Platform::Type& configType) const override;

    const ConfigTable& StateConfigs() const noexcept { return _stateConfigs; }

    // The table of the given configurations, each under its own run-time type, in order. A null
    // entry, or a second one of a type already listed, is left out with an error line.
    static ConfigTable MakeConfigTable(std::span<const Platform::Ref<StateConfigBase>> configs);

private:
    std::vector<std::shared_ptr<IState>> _states;
    std::shared_ptr<IState> _currentState;
    ConfigTable _stateConfigs;
};

}  // namespace Parlorama
