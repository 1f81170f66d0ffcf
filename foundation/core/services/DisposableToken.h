#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "foundation/core/services/IObservableDisposable.h"
#include "platform/runtime/Event.h"

namespace Kestrel::Disposable {

// Holds at most one disposable. Setting a new value disposes the held one; a held value that
// is disposed elsewhere leaves the token. DisposableToken<> holds any observable disposable.
template <class T = IObservableDisposable>
    requires std::derived_from<T, IObservableDisposable>
class DisposableToken {
public:
    DisposableToken() = default;
    DisposableToken(const DisposableToken&) = delete;
    DisposableToken& operator=(const DisposableToken&) = delete;
    ~DisposableToken() { Unwatch(); }

    // The held disposable, or null.
    const std::shared_ptr<T>& Value() const noexcept { return _value; }

    // Disposes the held value and holds the new one. The value already held stays as it is.
    void SetValue(std::shared_ptr<T> value) {
        if (value == _value) return;
        DisposeValue();
        _value = std::move(value);
        if (!_value) return;
        IObservableDisposable& observable = *_value;
        _subscription = observable.AddDisposed([this, &observable](IObservableDisposable& disposed) {
            // Only the value held now: an earlier value raising again must not clear a newer one.
            if (&disposed != &observable || !_value || static_cast<IObservableDisposable*>(_value.get()) != &observable)
                return;
            Unwatch();
            _value.reset();
        });
    }

    // Disposes the held value, if any, and empties the token.
    void DisposeValue() {
        Unwatch();
        if (std::shared_ptr<T> value = std::exchange(_value, nullptr)) value->Dispose();
    }

private:
    void Unwatch() {
        if (_value && _subscription) _value->RemoveDisposed(_subscription);
        _subscription = {};
    }

    std::shared_ptr<T> _value;
    Platform::EventToken _subscription;
};

}  // namespace Kestrel::Disposable
