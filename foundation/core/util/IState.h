#pragma once
// The state side of the queued state machine (StateMachine.h): the life cycle of a state and
// the operations the machine drives it through.
//
// Life cycle: None -> Beginning -> Active (both inside OnBeginInternal) -> Ending (End) ->
// Ended (EndFinally) -> None (OnDeactivateInternal, by the machine).
//
// Machines hold their states through a handle type: std::shared_ptr<S> for plain states (the
// machine shares ownership) or Platform::Ref<S> for states that are engine objects (data
// assets, owned by the engine). StatePtrTraits maps both to the IState they point at.

#include <cstdint>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::States {

enum class StateStatus : std::int32_t { None = 0, Beginning = 1, Active = 2, Ending = 3, Ended = 4 };
PLATFORM_ENUM(StateStatus, "Kestrel.States", None, Beginning, Active, Ending, Ended)

// A state's answer when asked to end for another one; YesInstant also skips a slow ending.
enum class CanEnd : std::int32_t { No = 0, Yes = 1, YesInstant = 2 };
PLATFORM_ENUM(CanEnd, "Kestrel.States", No, Yes, YesInstant)

class IStateMachine;

// Plain states are owned by std::shared_ptr; the interface form of SheduleState finds the owner
// through shared_from_this.
class IState : public std::enable_shared_from_this<IState> {
public:
    PLATFORM_INTERFACE(IState, "Kestrel.States")

    using LifeEvent = Platform::Event<IState&>;

    virtual ~IState() = default;

    // The machine given to Initialize; null before that, and once that machine is destroyed.
    virtual IStateMachine* GetStateMachine() const = 0;
    virtual StateStatus Status() const = 0;

    // Life-cycle events, each raised with the state; all are emptied when it is deactivated.
    virtual LifeEvent& Begin() = 0;
    virtual LifeEvent& Active() = 0;
    virtual LifeEvent& Ending() = 0;
    virtual LifeEvent& Ended() = 0;
    virtual LifeEvent& Deactivated() = 0;

    virtual void Initialize(IStateMachine* stateMachine) = 0;
    virtual void End(bool forced) = 0;
    virtual void EndFinally(bool forced) = 0;
    virtual CanEnd CanEndCurrent(IState* nextState) = 0;
    virtual void OnBeginInternal() = 0;
    virtual void OnAfterBeginInternal() = 0;
    virtual void OnDeactivateInternal() = 0;

protected:
    IState() = default;
    IState(const IState&) = default;
    IState& operator=(const IState&) = default;
};

// How a machine's handle type reaches its state. Get gives null for an empty handle (and for a
// destroyed engine object); From makes a handle from a state, InvalidCastException when the
// state is not an S.
template <class T>
struct StatePtrTraits;

template <class S>
struct StatePtrTraits<std::shared_ptr<S>> {
    static IState* Get(const std::shared_ptr<S>& state) noexcept { return state.get(); }

    static std::shared_ptr<S> From(IState& state) {
        S* typed = dynamic_cast<S*>(&state);
        if (typed == nullptr) throw Platform::InvalidCastException("The state is not of the machine's state type");
        std::shared_ptr<IState> owner = state.weak_from_this().lock();
        if (!owner) throw Platform::InvalidOperationException("The state is not owned by a std::shared_ptr");
        return std::shared_ptr<S>(std::move(owner), typed);
    }
};

template <class S>
struct StatePtrTraits<Platform::Ref<S>> {
    static IState* Get(const Platform::Ref<S>& state) noexcept { return state.Get(); }

    static Platform::Ref<S> From(IState& state) {
        S* typed = dynamic_cast<S*>(&state);
        if (typed == nullptr) throw Platform::InvalidCastException("The state is not of the machine's state type");
        return Platform::Ref<S>(typed);
    }
};

}  // namespace Kestrel::States
