#pragma once

#include <functional>
#include <memory>

#include "foundation/core/services/IDisposable.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Disposable {

// A disposable that raises Disposed with itself when it is disposed; an owner's list drops such
// an item when somebody else disposes it.
//
// A Disposed handler may release the last owner of the object (an owner's list, a token), so
// implementations keep themselves alive while disposing: weak_from_this().lock() gives a strong
// reference for objects that shared pointers manage.
class IObservableDisposable : public virtual IDisposable, public std::enable_shared_from_this<IObservableDisposable> {
public:
    PLATFORM_INTERFACE(IObservableDisposable, "Kestrel.Disposable", PLATFORM_INTERFACES(IDisposable))

    using DisposedHandler = std::function<void(IObservableDisposable&)>;

    virtual Platform::EventToken AddDisposed(DisposedHandler handler) = 0;
    virtual bool RemoveDisposed(Platform::EventToken token) = 0;

protected:
    IObservableDisposable() = default;
    IObservableDisposable(const IObservableDisposable&) = default;
    IObservableDisposable& operator=(const IObservableDisposable&) = default;
};

}  // namespace Kestrel::Disposable
