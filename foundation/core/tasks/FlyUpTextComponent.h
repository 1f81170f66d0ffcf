#pragma once
// FlyUpTextComponent: floats a text over a visual effect up by Distance and fades it out over
// Duration each time it is enabled (effect pools reuse it), turned towards the main camera;
// with StopEffect the effect on its node is stopped (not cancelled) when the rise completes.
// Its tweens die when it is disabled or destroyed, so a reused effect never carries on an old
// run.

#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Vask {

class FlyUpTextComponent : public Platform::ComponentT<FlyUpTextComponent> {
    PLATFORM_CLASS(FlyUpTextComponent, "Vask", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_distance),
                   PLATFORM_FIELD(_duration), PLATFORM_FIELD(_text), PLATFORM_FIELD(_stopEffect))

public:
    FlyUpTextComponent() = default;
    // A copy starts without running tweens.
    FlyUpTextComponent(const FlyUpTextComponent& other);

    // ---- Settings (made with the scene) -------------------------------------------------------
    float Distance() const noexcept { return _distance; }
    void SetDistance(float distance) noexcept { _distance = distance; }
    // Seconds.
    float Duration() const noexcept { return _duration; }
    void SetDuration(float duration) noexcept { _duration = duration; }
    Platform::TextMesh* Text() const noexcept { return _text.Get(); }
    void SetText(Platform::TextMesh* text) { _text = text; }
    bool StopEffect() const noexcept { return _stopEffect; }
    void SetStopEffect(bool stopEffect) noexcept { _stopEffect = stopEffect; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    void KillTweens();

    float _distance = 0.0f;
    float _duration = 0.0f;
    Platform::Ref<Platform::TextMesh> _text;
    bool _stopEffect = false;
    Platform::Ref<Kestrel::Engine::Effects::VisualEffect> _visualEffect;
    Platform::Tween _moveTween;
    Platform::Tween _colorTween;
};

}  // namespace Vask
