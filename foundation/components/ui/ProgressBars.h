#pragma once
// Progress bars that show FillAmount (meant as 0 to 1, used unclamped) by resizing a mask every
// frame. ProgressBarVertical sets the mask's height from _fillAmountStart (at fill 0) to
// _maskHeight (at fill 1, the node's own height when the component is created);
// ProgressBarWithAnimatedTexture sets the mask's width from 0 to _barMaskWidth (the node's own
// width when created) while the texture rectangle of a raw image moves by _speed a second, an
// offset that grows without end.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace Kestrel::Components {

class ProgressBarVertical : public Platform::ComponentT<ProgressBarVertical> {
    PLATFORM_CLASS(ProgressBarVertical, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_barMaskTransform, PLATFORM_PRIVATE), PLATFORM_FIELD(_fillAmountStart, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(FillAmount), PLATFORM_FIELD(_maskHeight, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(UpdateMaskHeightFromCurrent))

public:
    float FillAmount = 0.0f;

    void SetMask(Platform::RectTransform* mask, float fillAmountStart) {
        _barMaskTransform = mask;
        _fillAmountStart = fillAmountStart;
    }
    float MaskHeight() const noexcept { return _maskHeight; }
    // Takes the mask height at fill 1 again from the node's current height.
    void UpdateMaskHeightFromCurrent();

    void Awake() override { UpdateMaskHeightFromCurrent(); }
    void Update() override;

private:
    Platform::Ref<Platform::RectTransform> _barMaskTransform;
    float _fillAmountStart = 0.0f;
    float _maskHeight = 0.0f;
};

class ProgressBarWithAnimatedTexture : public Platform::ComponentT<ProgressBarWithAnimatedTexture> {
    PLATFORM_CLASS(ProgressBarWithAnimatedTexture, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_speed, PLATFORM_PRIVATE), PLATFORM_FIELD(_animatedImage, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_barMaskTransform, PLATFORM_PRIVATE), PLATFORM_FIELD(FillAmount),
                   PLATFORM_FIELD(_barMaskWidth, PLATFORM_PRIVATE))

public:
    float FillAmount = 0.0f;

    void Set(Platform::Vector2 speed, Platform::RawImage* animatedImage, Platform::RectTransform* mask) {
        _speed = speed;
        _animatedImage = animatedImage;
        _barMaskTransform = mask;
    }
    float BarMaskWidth() const noexcept { return _barMaskWidth; }

    void Awake() override;
    void Update() override;

private:
    Platform::Vector2 _speed;
    Platform::Ref<Platform::RawImage> _animatedImage;
    Platform::Ref<Platform::RectTransform> _barMaskTransform;
    float _barMaskWidth = 0.0f;
};

}  // namespace Kestrel::Components
