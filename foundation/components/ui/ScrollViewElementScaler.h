#pragma once
// ScrollViewElementScaler: every frame scales each item of the scroll view on its node (the
// content's children) uniformly by curves read at the item's place in the viewport: the
// horizontal curve at the x of its centre (0 the viewport's left edge, 1 its right edge), times
// the vertical curve at its y (0 bottom, 1 top), each place limited to 0..1 and each curve only
// while its axis is on. Then the first horizontal or vertical layout group on the node or below
// it is laid out again along the axes that are on.

#include <utility>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"

namespace Kestrel::Components {

class ScrollViewElementScaler : public Platform::ComponentT<ScrollViewElementScaler> {
    PLATFORM_CLASS(ScrollViewElementScaler, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_isHorizontal, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_horizontalScaleCurve, PLATFORM_PRIVATE, PLATFORM_FORMER_NAMES("_scaleCurve")),
                   PLATFORM_FIELD(_isVertical, PLATFORM_PRIVATE), PLATFORM_FIELD(_verticalScaleCurve, PLATFORM_PRIVATE))

public:
    bool IsHorizontal() const noexcept { return _isHorizontal; }
    void SetHorizontal(bool on, Platform::AnimationCurve curve) {
        _isHorizontal = on;
        _horizontalScaleCurve = std::move(curve);
    }
    bool IsVertical() const noexcept { return _isVertical; }
    void SetVertical(bool on, Platform::AnimationCurve curve) {
        _isVertical = on;
        _verticalScaleCurve = std::move(curve);
    }

    void Awake() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    bool _isHorizontal = false;
    Platform::AnimationCurve _horizontalScaleCurve;
    bool _isVertical = false;
    Platform::AnimationCurve _verticalScaleCurve;
    Platform::Ref<Platform::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    Platform::Ref<Platform::ScrollView> _scrollRect;
};

}  // namespace Kestrel::Components
