#pragma once
// SimpleStateMachine<T>: holds one state; changing it disposes the old one and starts the new.

#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/core/services/IDisposable.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::States {

class ISimpleState : public virtual Disposable::IDisposable {
public:
    PLATFORM_INTERFACE(ISimpleState, "Kestrel.States", PLATFORM_INTERFACES(Disposable::IDisposable))

    virtual void Start() = 0;
};

template <class T>
class SimpleStateMachine : public virtual Disposable::IDisposable {
    static_assert(std::is_base_of_v<ISimpleState, T>, "SimpleStateMachine<T>: T must be an ISimpleState");

public:
    const std::shared_ptr<T>& State() const noexcept { return _state; }

    // Disposes the current state, then makes newState current and starts it.
    // ArgumentNullException for no new state (the old one is disposed and State is empty then).
    void ChangeState(std::shared_ptr<T> newState) {
        DisposeCurrent();
        _state = std::move(newState);
        if (!_state) throw Platform::ArgumentNullException("newState");
        const std::shared_ptr<T> started = _state;  // Start may change the state again
        started->Start();
    }

    void Stop() {
        DisposeCurrent();
        _state = nullptr;
    }

    void Dispose() override { Stop(); }

private:
    void DisposeCurrent() {
        if (const std::shared_ptr<T> old = _state) old->Dispose();
    }

    std::shared_ptr<T> _state;
};

}  // namespace Kestrel::States
