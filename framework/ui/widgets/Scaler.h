#pragma once
// Shrinks its own UI element uniformly so that it fits inside a share of its parent's rectangle,
// never enlarging it. Refits whenever its rectangle's size changes, two end-of-frame turns later
// (after the layout settled); an inactive element or one without a parent rectangle is left as it
// is, and so is one of zero width or height.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace Corvane::UI {

class Scaler : public Platform::ComponentT<Scaler, Platform::UiBehaviour> {
    PLATFORM_CLASS(Scaler, "Corvane.UI", PLATFORM_BASE(Platform::UiBehaviour), PLATFORM_FIELD(_maxWidth, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_maxHeight, PLATFORM_PRIVATE))

public:
    Scaler() = default;
    Scaler(const Scaler&) = default;

    void SetMaxShares(float maxWidth, float maxHeight) noexcept {
        _maxWidth = maxWidth;
        _maxHeight = maxHeight;
    }

    // Starts a fitting pass.
    void Scale();

    void Awake() override;
    void OnRectSizeChanged() override { Scale(); }

private:
    static Platform::Routine Fit(Platform::Ref<Scaler> self);
    void FitNow();

    float _maxWidth = 1.0f;
    float _maxHeight = 1.0f;
    Platform::Ref<Platform::RectTransform> _transform;
    Platform::Ref<Platform::RectTransform> _parentTransform;
};

}  // namespace Corvane::UI
