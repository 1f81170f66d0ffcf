/*
 * Keeps the running states in start order and finds configurations by exact type. States may call
 * back into the machine from their own start or stop, so both methods finish their bookkeeping
 * before they call the state.
 */
#include "app/shell/state/StateMachine.h"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/Debug.h"

namespace Parlorama {

void StateMachine::StartState(std::shared_ptr<IState> state) {
    Platform::ThrowIfNull(state, "state");
    // The type of the object itself, so a derived state may run beside one of its base type.
    const std::type_info& type = typeid(*state);
    for (const auto& running : _states)
        if (typeid(*running) == type) return;
    _states.push_back(state);
    // Set before Start: a state that starts another from its OnStart must not overwrite that newer
    // one afterwards.
    _currentState = state;
    state->Start(*this);
}

void StateMachine::StopState(IState* state) {
    if (state == nullptr) return;
    // The machine may hold the only owner: keep the state alive through its own stop.
    std::shared_ptr<IState> keep;
    const auto listed = std::find_if(_states.begin(), _states.end(), [state](const auto& s) { return s.get() == state; });
    if (listed != _states.end()) {
        keep = *listed;
        // Removed before Stop, so that OnStop can start a new state of the same type.
        _states.erase(listed);
    }
    state->Stop();
}

StateConfigBase* StateMachine::FindStateConfig(const Platform::Type& configType) const {
    for (const auto& [type, config] : _stateConfigs)
        if (type == &configType) return config.Get();
    return nullptr;
}

StateMachine::ConfigTable StateMachine::MakeConfigTable(std::span<const Platform::Ref<StateConfigBase>> configs) {
    ConfigTable table;
    for (const Platform::Ref<StateConfigBase>& config : configs) {
        StateConfigBase* asset = config.Get();
        if (asset == nullptr) {
            Platform::Debug::LogError("StateMachine: an empty state configuration is left out");
            continue;
        }
        const Platform::Type& type = asset->GetType();
        // The first asset of a type wins; later ones are reported and skipped.
        if (std::any_of(table.begin(), table.end(), [&type](const auto& entry) { return entry.first == &type; })) {
            Platform::Debug::LogError("StateMachine: a second configuration of " + type.FullName() + " is left out");
            continue;
        }
        table.emplace_back(&type, config);
    }
    return table;
}

}  // namespace Parlorama
