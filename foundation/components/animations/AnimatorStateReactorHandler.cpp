/*
 * Ties animation markers to a handler's events by keeping one listener token per marker. OnEnable
 * extends that list, React runs inside a marker's firing, and OnDestroy spends the tokens to undo
 * the links. Neither side owns the other, so marker and handler may go away in either order.
 */
#include "foundation/components/animations/AnimatorStateReactorHandler.h"

#include <algorithm>

namespace Kestrel::Components {

// _reacted and _subscriptions start empty on purpose: with the original's tokens, destroying the
// copy would cut the original's links.
AnimatorStateReactorHandler::AnimatorStateReactorHandler(const AnimatorStateReactorHandler& other)
    : ComponentT(other), OnReact(other.OnReact), _animator(other._animator), _stateReactorTags(other._stateReactorTags) {
    OnReact.RemoveAllListeners();  // the code's listeners belong to the original
}

void AnimatorStateReactorHandler::OnEnable() {
    if (!_animator) _animator = GetComponent<Platform::Animator>();
    Platform::Animator* animator = _animator.Get();
    if (animator == nullptr) return;
    // Entries of markers that no longer exist are dropped here, so repeated enabling does not pile
    // them up.
    std::erase_if(_subscriptions, [](const Subscription& s) { return s.marker.expired(); });
    const Platform::Ref<AnimatorStateReactorHandler> self(*this);
    for (const auto& marker : animator->Behaviours<AnimatorStateReactorBehaviour>()) {
        if (!Admits(*marker) || IsSubscribed(*marker)) continue;
        const Platform::EventToken token = marker->InRange.Add([self](const Platform::AnimatorStateInfo&) {
            if (AnimatorStateReactorHandler* handler = self.Get()) handler->React();
        });
        _subscriptions.push_back({marker, token});
    }
}

void AnimatorStateReactorHandler::OnDestroy() {
    for (const Subscription& s : _subscriptions)
        if (const auto marker = s.marker.lock()) marker->InRange.Remove(s.token);
    _subscriptions.clear();
}

void AnimatorStateReactorHandler::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_animator);
    OnReact.RemapReferences(remap);
}

// With the list {"hit"}, a marker tagged "hit" passes and an untagged one does not. With an empty
// list the untagged one passes, while one tagged "" fails.
bool AnimatorStateReactorHandler::Admits(const AnimatorStateReactorBehaviour& marker) const {
    const std::optional<std::string>& tag = marker.Tag();
    if (!tag) return _stateReactorTags.empty();
    return std::find(_stateReactorTags.begin(), _stateReactorTags.end(), *tag) != _stateReactorTags.end();
}

bool AnimatorStateReactorHandler::IsSubscribed(const AnimatorStateReactorBehaviour& marker) const {
    return std::any_of(_subscriptions.begin(), _subscriptions.end(),
                       [&marker](const Subscription& s) { return s.marker.lock().get() == &marker; });
}

void AnimatorStateReactorHandler::React() {
    OnReact.Invoke();
    _reacted.Invoke();
}

}  // namespace Kestrel::Components
