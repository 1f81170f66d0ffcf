#pragma once
// A second character with one animator and no customization, dirt or touch handling.

#include <string>

#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "foundation/core/services/DisposableBase.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class SimpleAvatarController final : public Kestrel::Disposable::DisposableBase, public virtual IConversationTargetAvatar {
    PLATFORM_CLASS(SimpleAvatarController, "Parlorama", PLATFORM_BASE(Kestrel::Disposable::DisposableBase),
                   PLATFORM_INTERFACES(IConversationTargetAvatar))

public:
    explicit SimpleAvatarController(SimpleAvatarHierarchy& hierarchy);

    // Kept for its listeners; the character has no touch area, so it is never raised.
    Platform::Event<>& SwipeOnAvatar() override { return _swipeOnAvatar; }
    void Hello() override;
    void SetTalk(bool talk) override;
    void SetListening(bool listening) override;
    void SetThinking(bool thinking) override;
    // The character has no shake animation: nothing.
    void Shake() override {}
    void Swipe() override;
    void Answered(AnswerAnimationVariant answerVariant) override;
    // The character has no sad animation: nothing.
    void Sad() override {}
    // Switches at once: the character's states are not made to blend.
    void PlayAnimation(const std::string& name, float normalizedTransitionDuration) override;

    Platform::Animator* Animator() const;

protected:
    // Destroys the hierarchy's node.
    void OnDispose() override;

private:
    Platform::Ref<SimpleAvatarHierarchy> _hierarchy;
    Platform::Event<> _swipeOnAvatar;
};

}  // namespace Parlorama
