#pragma once
// The app's state machine as the rest of the app finds it (a service interface): the states that
// run, in start order, at most one of each run-time type, and the states' configuration assets.

#include <memory>
#include <span>

#include "app/shell/state/IState.h"
#include "app/shell/state/StateConfig.h"
#include "foundation/core/services/IService.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class IStateMachine : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(IStateMachine, "Parlorama", PLATFORM_INTERFACES(Kestrel::Service::IService))

    // Ignored, silently, while a state of exactly the same run-time type runs; otherwise the
    // state joins the list, becomes CurrentState and starts.
    virtual void StartState(std::shared_ptr<IState> state) = 0;
    // Null is ignored; otherwise the state leaves the list (when there) and stops, listed or not.
    virtual void StopState(IState* state) = 0;
    virtual std::span<const std::shared_ptr<IState>> States() const = 0;
    // The state started last; stopping does not change it.
    virtual IState* CurrentState() const = 0;
    // The configuration stored under exactly that registered type; null when none.
    virtual StateConfigBase* FindStateConfig(const Platform::Type& configType) const = 0;

    // The first running state (in start order) that is a T, derived types included; null when none.
    template <class T>
    T* GetState() const {
        for (const auto& state : States())
            if (auto* typed = dynamic_cast<T*>(state.get())) return typed;
        return nullptr;
    }
    // The first running state that is not a T; null when none.
    template <class T>
    IState* GetOtherState() const {
        for (const auto& state : States())
            if (dynamic_cast<T*>(state.get()) == nullptr) return state.get();
        return nullptr;
    }
    template <class T>
    void StopState() {
        StopState(GetState<T>());
    }
    // The configuration of exactly the type T (an entry of a base type does not count).
    template <class T>
    T* GetStateConfig() const {
        return dynamic_cast<T*>(FindStateConfig(Platform::TypeOf<T>()));
    }
};

}  // namespace Parlorama
