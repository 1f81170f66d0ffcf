#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// A list of disposables disposed together, the last added first. Adding to a disposed composite
// writes "Try to add to disposed object" to the engine log and adds nothing.
class CompositeDisposable : public Platform::Object, public virtual IDisposable {
    PLATFORM_CLASS(CompositeDisposable, "Kestrel.Disposable", PLATFORM_INTERFACES(IDisposable))

public:
    // Base of the wrappers below: disposes once, then raises Disposed once.
    template <class T>
    class DisposableBase : public virtual IObservableDisposable {
    public:
        Platform::EventToken AddDisposed(DisposedHandler handler) override { return Disposed.Add(std::move(handler)); }
        bool RemoveDisposed(Platform::EventToken token) override { return Disposed.Remove(token); }

        void Dispose() override {
            if (_isDisposed) return;
            const auto keepAlive = weak_from_this().lock();
            OnDispose();
            if (_isDisposed) return;  // a nested Dispose from inside OnDispose has finished the job
            _isDisposed = true;
            Disposed.Invoke(*this);
        }

    protected:
        explicit DisposableBase(T innerObject) : InnerObject(std::move(innerObject)) {}

        // Implementations take InnerObject out before acting on it, so that a nested Dispose
        // finds nothing left to do.
        virtual void OnDispose() = 0;

        Platform::Event<IObservableDisposable&> Disposed;
        bool _isDisposed = false;
        T InnerObject;
    };

    // Runs a clean-up action once.
    class DisposableAction final : public DisposableBase<std::function<void()>> {
    public:
        explicit DisposableAction(std::function<void()> action) : DisposableBase(std::move(action)) {}

    protected:
        void OnDispose() override;
    };

    // Destroys a scene node through the engine.
    class DisposableSceneNode final : public DisposableBase<Platform::Ref<Platform::SceneNode>> {
    public:
        explicit DisposableSceneNode(Platform::Ref<Platform::SceneNode> sceneNode) : DisposableBase(std::move(sceneNode)) {}

    protected:
        void OnDispose() override;
    };

    // Kills a tween that is still running, without completing it.
    class DisposableTween final : public DisposableBase<Platform::Tween> {
    public:
        explicit DisposableTween(Platform::Tween tween) : DisposableBase(std::move(tween)) {}

    protected:
        void OnDispose() override;
    };

    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    // Appends disposable and returns it; null on a disposed composite. ArgumentNullException for
    // a null disposable.
    template <class D>
        requires std::derived_from<D, IDisposable>
    std::shared_ptr<D> Add(std::shared_ptr<D> disposable) {
        Platform::ThrowIfNull(disposable, "disposable");
        if (RefuseAdd()) return nullptr;
        _disposables.push_back(disposable);
        return disposable;
    }
    // Wrap the argument, append the wrapper and return it; null on a disposed composite.
    std::shared_ptr<IObservableDisposable> Add(std::function<void()> disposeAction);
    std::shared_ptr<IObservableDisposable> Add(Platform::Ref<Platform::SceneNode> sceneNode);
    std::shared_ptr<IObservableDisposable> Add(Platform::Tween tween);

    // Takes the first occurrence of disposable out of the list without disposing it.
    void Remove(const IDisposable* disposable);

    // Disposes the entries last added first (entries added meanwhile included), then marks the
    // composite disposed. A second call writes "Try to dispose disposed composite object".
    void Dispose() override;

    bool IsDisposed() const noexcept { return _isDisposed; }
    const std::vector<std::shared_ptr<IDisposable>>& Disposables() const noexcept { return _disposables; }

private:
    bool RefuseAdd() const;
    std::shared_ptr<IObservableDisposable> Append(std::shared_ptr<IObservableDisposable> wrapper);

    std::vector<std::shared_ptr<IDisposable>> _disposables;
    bool _isDisposed = false;
};

}  // namespace Kestrel::Disposable
