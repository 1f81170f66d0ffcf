#pragma once
// Press feedback for a sprite-drawn button: while its pointer proxy reports a press the root
// shrinks to 0.95 of its scale and the icon darkens to 0.8 of its colour (alpha kept) in 0.1 s;
// the release brings both back (the scale in 0.2 s, overshooting, the colour in 0.1 s), from
// wherever the press animation had got to. Without a proxy nothing animates; without a root or
// an icon only the other one does. Disabling it stops the animation where it is.

#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"

namespace Parlorama {

class AnimatedButtonComponent : public Platform::ComponentT<AnimatedButtonComponent> {
    PLATFORM_CLASS(AnimatedButtonComponent, "Parlorama", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_pointerEventProxy, PLATFORM_PRIVATE), PLATFORM_FIELD(_buttonRootTransform, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_buttonIconSpriteRenderer, PLATFORM_PRIVATE))

public:
    static constexpr float PressedScale = 0.95f;
    static constexpr float PressedShade = 0.8f;
    static constexpr float PressDuration = 0.1f;
    static constexpr float ReleaseScaleDuration = 0.2f;
    static constexpr float ReleaseColorDuration = 0.1f;

    AnimatedButtonComponent() = default;
    // A copy keeps the editor's references, not the run-time state.
    AnimatedButtonComponent(const AnimatedButtonComponent& other)
        : ComponentT(other),
          _pointerEventProxy(other._pointerEventProxy),
          _buttonRootTransform(other._buttonRootTransform),
          _buttonIconSpriteRenderer(other._buttonIconSpriteRenderer) {}

    // What the editor sets, for buttons made by code.
    void SetPointerEventProxy(PointerEventProxyComponent* proxy) { _pointerEventProxy = proxy; }
    void SetButtonRootTransform(Platform::Transform* root) { _buttonRootTransform = root; }
    void SetButtonIconSpriteRenderer(Platform::SpriteRenderer* icon) { _buttonIconSpriteRenderer = icon; }

    void HandlePointerDown(Platform::PointerEventData& eventData);
    void HandlePointerUp(Platform::PointerEventData& eventData);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Platform::TweenSequence Restart();

    Platform::Ref<PointerEventProxyComponent> _pointerEventProxy;
    Platform::Ref<Platform::Transform> _buttonRootTransform;
    Platform::Ref<Platform::SpriteRenderer> _buttonIconSpriteRenderer;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
    Platform::Color _savedColor = Platform::Color::white;
    Platform::TweenSequence _animationSequence;
};

}  // namespace Parlorama
