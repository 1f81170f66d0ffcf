#pragma once
// AnimatorStateReactorHandler: collects the markers (AnimatorStateReactorBehaviour) of its
// animator and turns each of their firings into one event: OnReact (set with the content), then
// Reacted (code). Mini-games subscribe to Reacted to learn that an animation reached its mark.
//
// On enabling it subscribes to the markers its tag list admits: with an empty list the untagged
// ones, otherwise those whose tag is one of the list's texts. Each marker is subscribed to once,
// however often the handler is enabled (the animator's markers may have changed meanwhile: new
// ones are taken too); disabling keeps the subscriptions, destruction removes them. Without an
// animator (set or on its node) it does nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/components/animations/AnimatorStateBehaviours.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Components {

class AnimatorStateReactorHandler : public Platform::ComponentT<AnimatorStateReactorHandler> {
    PLATFORM_CLASS(AnimatorStateReactorHandler, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_animator, PLATFORM_PRIVATE), PLATFORM_FIELD(_stateReactorTags, PLATFORM_PRIVATE))

public:
    AnimatorStateReactorHandler() = default;
    // Copies the settings and the content's listeners of OnReact; no subscriptions.
    AnimatorStateReactorHandler(const AnimatorStateReactorHandler& other);

    // Listeners set with the content; called before Reacted.
    Platform::EngineEvent<> OnReact;

    Platform::EventToken AddReacted(std::function<void()> handler) { return _reacted.Add(std::move(handler)); }
    bool RemoveReacted(Platform::EventToken token) { return _reacted.Remove(token); }

    // Null when unset (or destroyed) and not taken from the node yet.
    Platform::Animator* Animator() const noexcept { return _animator.Get(); }
    void SetAnimator(Platform::Animator* animator) { _animator = animator; }
    const std::vector<std::string>& StateReactorTags() const noexcept { return _stateReactorTags; }
    void SetStateReactorTags(std::vector<std::string> tags) { _stateReactorTags = std::move(tags); }

    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    struct Subscription {
        std::weak_ptr<AnimatorStateReactorBehaviour> marker;
        Platform::EventToken token;
    };

    bool Admits(const AnimatorStateReactorBehaviour& marker) const;
    bool IsSubscribed(const AnimatorStateReactorBehaviour& marker) const;
    void React();

    Platform::Ref<Platform::Animator> _animator;
    std::vector<std::string> _stateReactorTags;
    Platform::Event<> _reacted;
    std::vector<Subscription> _subscriptions;
};

}  // namespace Kestrel::Components
