/*
 * Runs clean-up for a list of owned items, last in, first out. Each wrapping Add stores its
 * argument in a small disposable that empties InnerObject before acting, and the wrapper joins the
 * same list as the other entries. Dispose drains that list from the back and sets the flag only
 * afterwards, so entries added by a clean-up during the drain are still accepted and disposed.
 */
#include "foundation/core/services/CompositeDisposable.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Kestrel::Disposable {

void CompositeDisposable::DisposableAction::OnDispose() {
    const std::function<void()> action = std::exchange(InnerObject, nullptr);
    // Calling an empty std::function would throw, so an empty action is skipped.
    if (action) action();
}

void CompositeDisposable::DisposableSceneNode::OnDispose() {
    const Platform::Ref<Platform::SceneNode> node = std::exchange(InnerObject, nullptr);
    Platform::EngineObject::Destroy(node);
}

void CompositeDisposable::DisposableTween::OnDispose() {
    Platform::Tween tween = std::exchange(InnerObject, nullptr);
    if (tween.IsActive()) tween.Kill(false);
}

bool CompositeDisposable::RefuseAdd() const {
    if (!_isDisposed) return false;
    Platform::Debug::LogError("Try to add to disposed object");
    return true;
}

std::shared_ptr<IObservableDisposable> CompositeDisposable::Append(std::shared_ptr<IObservableDisposable> wrapper) {
    _disposables.push_back(wrapper);
    return wrapper;
}

std::shared_ptr<IObservableDisposable> CompositeDisposable::Add(std::function<void()> disposeAction) {
    // Tested before wrapping: a refused action is not run.
    if (RefuseAdd()) return nullptr;
    return Append(std::make_shared<DisposableAction>(std::move(disposeAction)));
}

std::shared_ptr<IObservableDisposable> CompositeDisposable::Add(Platform::Ref<Platform::SceneNode> sceneNode) {
    if (RefuseAdd()) return nullptr;
    return Append(std::make_shared<DisposableSceneNode>(std::move(sceneNode)));
}

std::shared_ptr<IObservableDisposable> CompositeDisposable::Add(Platform::Tween tween) {
    if (RefuseAdd()) return nullptr;
    return Append(std::make_shared<DisposableTween>(std::move(tween)));
}

void CompositeDisposable::Remove(const IDisposable* disposable) {
    // Matching is by address; an address that is not in the list changes nothing.
    const auto it = std::find_if(_disposables.begin(), _disposables.end(),
                                 [disposable](const std::shared_ptr<IDisposable>& d) { return d.get() == disposable; });
    if (it != _disposables.end()) _disposables.erase(it);
}

void CompositeDisposable::Dispose() {
    if (_isDisposed) {
        Platform::Debug::LogError("Try to dispose disposed composite object");
        return;
    }
    while (!_disposables.empty()) {
        // The local reference keeps the entry alive while it disposes (it may remove itself).
        const std::shared_ptr<IDisposable> last = _disposables.back();
        last->Dispose();
        // If entry B adds C while disposing, C is now at the back and goes first; B is then met
        // again, and its wrapper does nothing the second time. An entry that removed itself is
        // already gone.
        if (!_disposables.empty() && _disposables.back() == last) _disposables.pop_back();
    }
    _isDisposed = true;
}

}  // namespace Kestrel::Disposable
