/*
 * Runs two tweens side by side over one duration, one raising the node and one fading the text.
 * Enabling kills the old pair before starting a new one, and disabling kills it too. The effect
 * found in Awake is used only when the rise completes.
 */
#include "foundation/core/tasks/FlyUpTextComponent.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"

namespace Vask {

FlyUpTextComponent::FlyUpTextComponent(const FlyUpTextComponent& other)
    : ComponentT(other),
      _distance(other._distance),
      _duration(other._duration),
      _text(other._text),
      _stopEffect(other._stopEffect),
      _visualEffect(other._visualEffect) {}

void FlyUpTextComponent::Awake() { _visualEffect = GetComponent<Kestrel::Engine::Effects::VisualEffect>(); }

void FlyUpTextComponent::OnEnable() {
    KillTweens();
    Platform::Transform& self = transform();
    // The goal is relative to the current height: from y 2 with a distance of 3 it rises to 5, so
    // place the node before enabling it.
    _moveTween = Platform::Tweens::LocalMoveY(self, self.localPosition().y + _distance, _duration);
    if (_stopEffect) {
        // The callback holds a Ref and resolves it on completion, since the effect may be gone by
        // then.
        const Platform::Ref<Kestrel::Engine::Effects::VisualEffect> effect = _visualEffect;
        _moveTween.OnComplete([effect] {
            if (auto* visualEffect = effect.Get()) visualEffect->Stop(false);
        });
    }
    Platform::TextMesh* text = _text.Get();
    // Without a text the rise still runs and only the fade is left out.
    if (text == nullptr) return;
    Platform::Color color = text->color();
    color.a = 1.0f;
    text->SetColor(color);
    const Platform::Ref<Platform::TextMesh> textRef = _text;
    _colorTween = Platform::Tweens::Value(1.0f, 0.0f, _duration, [textRef](float alpha) {
                      if (Platform::TextMesh* mesh = textRef.Get()) {
                          // Read anew each step, so a tint changed during the fade is kept.
                          Platform::Color c = mesh->color();
                          c.a = alpha;
                          mesh->SetColor(c);
                      }
                  }).SetTarget(*text);
}

void FlyUpTextComponent::Update() {
    if (Platform::Camera* camera = Platform::Camera::Main()) transform().LookAt(camera->transform().position());
}

void FlyUpTextComponent::OnDisable() { KillTweens(); }

void FlyUpTextComponent::OnDestroy() { KillTweens(); }

void FlyUpTextComponent::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    // Not in the PLATFORM_FIELD list, so it is remapped here by hand.
    remap(_visualEffect);
}

void FlyUpTextComponent::KillTweens() {
    _moveTween.Kill();
    _colorTween.Kill();
    _moveTween = nullptr;
    _colorTween = nullptr;
}

}  // namespace Vask
