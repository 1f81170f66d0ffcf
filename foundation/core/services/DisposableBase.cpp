/*
 * Ties an object's lifetime to a CompositeDisposable that holds what it owns. Each AddDisposable
 * here puts a wrapper in the composite, and Watch subscribes to the wrapper's Disposed event. When
 * an item is disposed elsewhere, HandleDisposed takes it out of the list; during the owner's own
 * Dispose the _disposing flag turns that off, because the composite pops its entries itself.
 */
#include "foundation/core/services/DisposableBase.h"

#include <string>

#include "platform/engine/Debug.h"

namespace Kestrel::Disposable {

void DisposableBase::Dispose() {
    // A Disposed handler may drop the last shared owner of this object.
    const auto keepAlive = weak_from_this().lock();
    _disposing = true;
    if (_compositeDisposable.IsDisposed()) {
        Platform::Debug::LogError("Object already disposed " + GetType().FullName() + " ");
        return;
    }
    // Owned items go first, so OnDispose and the Disposed handlers already see IsDisposed() as
    // true.
    _compositeDisposable.Dispose();
    OnDispose();
    _disposed.Invoke(*this);
    _disposing = false;
}

std::shared_ptr<IObservableDisposable> DisposableBase::AddDisposable(std::function<void()> disposeAction) {
    auto wrapper = _compositeDisposable.Add(std::move(disposeAction));
    if (wrapper) Watch(*wrapper);
    return wrapper;
}

std::shared_ptr<IObservableDisposable> DisposableBase::AddDisposable(Platform::Ref<Platform::SceneNode> sceneNode) {
    auto wrapper = _compositeDisposable.Add(std::move(sceneNode));
    if (wrapper) Watch(*wrapper);
    return wrapper;
}

std::shared_ptr<IObservableDisposable> DisposableBase::AddDisposable(Platform::Tween tween) {
    auto wrapper = _compositeDisposable.Add(std::move(tween));
    if (wrapper) Watch(*wrapper);
    return wrapper;
}

void DisposableBase::HandleDisposed(IObservableDisposable& observableDisposable) {
    if (_disposing) return;
    RemoveDisposable(&observableDisposable);
}

void DisposableBase::Watch(IObservableDisposable& observable) {
    if (!_life) _life = std::make_shared<DisposableBase*>(this);
    // The handler keeps a weak reference: a strong one would leave the owner's address reachable
    // after the owner is gone.
    observable.AddDisposed([life = std::weak_ptr<DisposableBase*>(_life)](IObservableDisposable& disposed) {
        if (const auto owner = life.lock()) (*owner)->HandleDisposed(disposed);
    });
}

}  // namespace Kestrel::Disposable
