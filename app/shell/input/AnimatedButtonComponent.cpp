/*
 * Animates a button's root and icon in answer to its proxy's pointer events. Awake subscribes and
 * records the resting scale and colour; both handlers derive their targets from that record rather
 * than from the current look, so quick repeated taps cannot make the button drift. Each handler
 * begins with Restart, which keeps a single sequence in charge of both parts.
 */
#include "app/shell/input/AnimatedButtonComponent.h"

#include "platform/engine/Ease.h"

namespace Parlorama {

void AnimatedButtonComponent::Awake() {
    if (PointerEventProxyComponent* proxy = _pointerEventProxy.Get()) {
        // Held weakly: the proxy may outlive the button.
        Platform::Ref<AnimatedButtonComponent> self(this);
        proxy->PointerDown.Add([self](Platform::PointerEventData& e) {
            if (AnimatedButtonComponent* button = self.Get()) button->HandlePointerDown(e);
        });
        proxy->PointerUp.Add([self](Platform::PointerEventData& e) {
            if (AnimatedButtonComponent* button = self.Get()) button->HandlePointerUp(e);
        });
    }
    // Read once: a root or icon assigned after Awake is animated against the default scale of one
    // or white instead of its own look.
    if (const Platform::Transform* root = _buttonRootTransform.Get()) _savedScale = root->localScale();
    if (const Platform::SpriteRenderer* icon = _buttonIconSpriteRenderer.Get()) _savedColor = icon->color();
}

void AnimatedButtonComponent::OnDisable() { _animationSequence.Kill(); }

Platform::TweenSequence AnimatedButtonComponent::Restart() {
    // The old sequence must go first, or its tweens would pull the same scale and colour towards
    // the opposite target.
    _animationSequence.Kill();
    _animationSequence = Platform::Tweens::Sequence();
    return _animationSequence;
}

void AnimatedButtonComponent::HandlePointerDown(Platform::PointerEventData&) {
    Platform::TweenSequence sequence = Restart();
    if (Platform::Transform* root = _buttonRootTransform.Get())
        sequence.Join(Platform::Tweens::Scale(*root, _savedScale * PressedScale, PressDuration));
    if (Platform::SpriteRenderer* icon = _buttonIconSpriteRenderer.Get()) {
        // For example (1, 0.5, 0.25, 0.5) becomes (0.8, 0.4, 0.2, 0.5).
        const Platform::Color shaded(_savedColor.r * PressedShade, _savedColor.g * PressedShade, _savedColor.b * PressedShade,
                                     _savedColor.a);
        sequence.Join(Platform::Tweens::ColorTo(*icon, shaded, PressDuration));
    }
}

void AnimatedButtonComponent::HandlePointerUp(Platform::PointerEventData&) {
    Platform::TweenSequence sequence = Restart();
    if (Platform::Transform* root = _buttonRootTransform.Get())
        sequence.Join(Platform::Tweens::Scale(*root, _savedScale, ReleaseScaleDuration).SetEase(Platform::Ease::OutBack));
    if (Platform::SpriteRenderer* icon = _buttonIconSpriteRenderer.Get())
        sequence.Join(Platform::Tweens::ColorTo(*icon, _savedColor, ReleaseColorDuration));
}

}  // namespace Parlorama
