#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/core/services/CompositeDisposable.h"
#include "foundation/core/services/IDisposable.h"
#include "foundation/core/services/IObservableDisposable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Disposable {

// Lifetime base of services and controllers. What the owner adds (disposables, clean-up
// actions, scene nodes, tweens) is disposed with it, the last added first; then OnDispose runs
// and Disposed is raised. An owned observable disposable that is disposed elsewhere leaves the
// list at once. A second Dispose writes "Object already disposed <full type name> " to the
// engine log and changes nothing.
class DisposableBase : public Platform::Object, public virtual IObservableDisposable {
    PLATFORM_CLASS(DisposableBase, "Kestrel.Disposable", PLATFORM_INTERFACES(IObservableDisposable))

public:
    DisposableBase() = default;
    DisposableBase(const DisposableBase&) = delete;
    DisposableBase& operator=(const DisposableBase&) = delete;

    Platform::EventToken AddDisposed(DisposedHandler handler) override { return _disposed.Add(std::move(handler)); }
    bool RemoveDisposed(Platform::EventToken token) override { return _disposed.Remove(token); }

    void Dispose() override;

    bool IsDisposed() const noexcept { return _compositeDisposable.IsDisposed(); }

    // Adds a disposable and returns what the composite's Add returned (null once disposed). An
    // observable disposable is watched first and is returned even once disposed.
    template <class D>
        requires std::derived_from<D, IDisposable>
    std::shared_ptr<D> AddDisposable(std::shared_ptr<D> disposable) {
        Platform::ThrowIfNull(disposable, "disposable");
        if constexpr (std::derived_from<D, IObservableDisposable>) {
            Watch(*disposable);
            _compositeDisposable.Add(disposable);
            return disposable;
        } else {
            if (auto* observable = dynamic_cast<IObservableDisposable*>(disposable.get())) Watch(*observable);
            return _compositeDisposable.Add(std::move(disposable));
        }
    }
    // Wrap, add and watch; null (after the composite's error line) once disposed.
    std::shared_ptr<IObservableDisposable> AddDisposable(std::function<void()> disposeAction);
    std::shared_ptr<IObservableDisposable> AddDisposable(Platform::Ref<Platform::SceneNode> sceneNode);
    std::shared_ptr<IObservableDisposable> AddDisposable(Platform::Tween tween);

    // Takes disposable out of the owned list without disposing it.
    void RemoveDisposable(const IDisposable* disposable) { _compositeDisposable.Remove(disposable); }

    Disposable::CompositeDisposable& CompositeDisposable() noexcept { return _compositeDisposable; }
    const Disposable::CompositeDisposable& CompositeDisposable() const noexcept { return _compositeDisposable; }

protected:
    // The owner's own clean-up, after what it owns is disposed (adds are refused by then).
    virtual void OnDispose() {}

    // An owned observable was disposed: drop it, unless the owner is disposing.
    void HandleDisposed(IObservableDisposable& observableDisposable);

private:
    void Watch(IObservableDisposable& observable);

    Platform::Event<IObservableDisposable&> _disposed;
    Disposable::CompositeDisposable _compositeDisposable;
    bool _disposing = false;
    // Watched disposables may outlive the owner: their handlers reach it only through this.
    std::shared_ptr<DisposableBase*> _life;
};

}  // namespace Kestrel::Disposable
