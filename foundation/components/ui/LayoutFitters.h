#pragma once
// Small UI components that fit a rectangle to the screen's proportions and to its content each
// frame, on top of the UI layout system: a square left panel with the rest for the right one,
// a block that switches between two alignments once its parent is wider than it, content-size
// fitting from a given width on, a grid with as many columns as fit, and preferred widths that
// follow images or children. Components and transforms they find themselves are weak handles;
// none of them acts without what it needs.

#include <limits>
#include <string>
#include <vector>

#include "foundation/engine/util/RectTransformUtil.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace Kestrel::Components {

// A layout element found on a node, held weakly through the component that implements it.
class LayoutElementRef {
public:
    LayoutElementRef() = default;
    explicit LayoutElementRef(Platform::ILayoutElement& element);
    Platform::ILayoutElement* Get() const noexcept { return owner_ ? element_ : nullptr; }

private:
    Platform::Ref<Platform::Component> owner_;
    Platform::ILayoutElement* element_ = nullptr;
};

// The rectangle of a component's node and of its parent, taken on creation.
struct RectAndParent {
    void Take(const Platform::UiBehaviour& component);
    void Remap(Platform::ReferenceRemap& remap);

    Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<Platform::RectTransform> _parentTransform;
};

// Applies the second alignment once the parent is wider than the object, the first once it is
// not any more; nothing before the first switch (the editor's layout is the first alignment).
class AlignmentSwitcher final : public Platform::ComponentT<AlignmentSwitcher, Platform::UiBehaviour> {
public:
    using AnchorPresets = Kestrel::Engine::RectTransformUtil::AnchorPresets;

    PLATFORM_CLASS(AlignmentSwitcher, "Kestrel.Components", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(Pivot1),
                   PLATFORM_FIELD(Anchor1), PLATFORM_FIELD(AnchorOffset1), PLATFORM_FIELD(AnchoredPosition1),
                   PLATFORM_FIELD(Pivot2), PLATFORM_FIELD(Anchor2), PLATFORM_FIELD(AnchorOffset2),
                   PLATFORM_FIELD(AnchoredPosition2))

public:
    void Awake() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

    bool mode2() const noexcept { return _mode2; }

    Platform::Vector2 Pivot1;
    AnchorPresets Anchor1 = AnchorPresets::TopLeft;
    Platform::Vector2 AnchorOffset1;
    Platform::Vector2 AnchoredPosition1;
    Platform::Vector2 Pivot2;
    AnchorPresets Anchor2 = AnchorPresets::TopLeft;
    Platform::Vector2 AnchorOffset2;
    Platform::Vector2 AnchoredPosition2;

private:
    void Apply(Platform::RectTransform& rect, Platform::Vector2 pivot, AnchorPresets anchor, Platform::Vector2 offset,
               Platform::Vector2 anchoredPosition);

    RectAndParent _rects;
    bool _mode2 = false;
};

// Turns the content size fitter of its node on once the target (the nearest node, itself
// included, named TargetTransformName) is at least StartWidth wide, and off again below it,
// putting the left offset back to LeftOffset and the right one to 0.
class ContentSizeFitterSwitcher final : public Platform::ComponentT<ContentSizeFitterSwitcher, Platform::UiBehaviour> {
    PLATFORM_CLASS(ContentSizeFitterSwitcher, "Kestrel.Components", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(LeftOffset),
                   PLATFORM_FIELD(StartWidth), PLATFORM_FIELD(TargetTransformName))

public:
    void Awake() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

    bool isTurnedOn() const noexcept { return _isTurnedOn; }

    float LeftOffset = 0.0f;
    float StartWidth = 0.0f;
    std::string TargetTransformName;

private:
    void SetHorizontalOffsets();

    Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<Platform::RectTransform> _targetTransform;
    Platform::Ref<Platform::ContentSizeFitter> _contentSizeFitter;
    bool _isTurnedOn = false;
};

// Copies the target's size-delta width (the nearest node, itself included, named
// TargetTransformName), at most MaxWidth.
class ContentWidthFollower final : public Platform::ComponentT<ContentWidthFollower, Platform::UiBehaviour> {
    PLATFORM_CLASS(ContentWidthFollower, "Kestrel.Components", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(MaxWidth),
                   PLATFORM_FIELD(TargetTransformName))

public:
    void Awake() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

    float MaxWidth = std::numeric_limits<float>::max();
    std::string TargetTransformName;

private:
    Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<Platform::RectTransform> _targetTransform;
};

// A grid with as many fixed columns as fit its own width; 1 when the cell width and spacing
// give no usable step.
class FlexibleColumnGridLayout final
    : public Platform::ComponentT<FlexibleColumnGridLayout, Platform::GridLayoutGroup> {
    PLATFORM_CLASS(FlexibleColumnGridLayout, "Kestrel.Components", PLATFORM_BASE(GridLayoutGroup))

public:
    void PlaceHorizontal() override;
    void PlaceVertical() override;

    // The columns that fit: floor((width - padding + spacing) / (cell + spacing)).
    int ColumnCount() const;

private:
    void FitColumns();
};

// The preferred width of its layout element and its own height follow its image's preferred
// size times _scale.
class LayoutElementPreferedImageSizeFitter final : public Platform::ComponentT<LayoutElementPreferedImageSizeFitter> {
    PLATFORM_CLASS(LayoutElementPreferedImageSizeFitter, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_scale, PLATFORM_PRIVATE))

public:
    void Start() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;
    // Logs "Refresh" and takes the layout element and image again.
    void Refresh();

    float _scale = 1.0f;

private:
    void Find();

    Platform::Ref<Platform::LayoutElement> _layoutElement;
    Platform::Ref<Platform::Image> _image;
};

// The preferred width of its layout element: the largest preferred width among the other layout
// elements of its node and active descendants, times Ratio (a negative ratio becomes 0).
class LayoutElementPreferedSizeAnimator final : public Platform::ComponentT<LayoutElementPreferedSizeAnimator> {
    PLATFORM_CLASS(LayoutElementPreferedSizeAnimator, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_ratio, PLATFORM_PRIVATE))

public:
    float Ratio() const noexcept { return _ratio; }
    void SetRatio(float ratio) noexcept { _ratio = ratio; }

    void Start() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

    float _ratio = 1.0f;

private:
    Platform::Ref<Platform::LayoutElement> _layoutElement;
    std::vector<LayoutElementRef> _otherElements;
};

// Sizes its node (and its layout element's preferred width) to the sum of its children's
// preferred widths, with the horizontal group's padding and spacing; children are listed at
// start (those with a preferred width above 0).
class LayoutElementPreferedSizeFitter final : public Platform::ComponentT<LayoutElementPreferedSizeFitter> {
    PLATFORM_CLASS(LayoutElementPreferedSizeFitter, "Kestrel.Components", PLATFORM_BASE(Behaviour))

public:
    void Start() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;
    // Logs "Refresh" and lists the children again.
    void HHH();

private:
    void Find();

    Platform::Ref<Platform::LayoutElement> _layoutElement;
    Platform::Ref<Platform::HorizontalLayoutGroup> _horizontalLayoutGroup;
    std::vector<LayoutElementRef> _otherElements;
};

// A square left panel (its height wide) while MinWidth is left beside it in the parent, else
// the parent's width less MinWidth.
class LeftPanelFillAreaFitter final : public Platform::ComponentT<LeftPanelFillAreaFitter, Platform::UiBehaviour> {
    PLATFORM_CLASS(LeftPanelFillAreaFitter, "Kestrel.Components", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(MinWidth))

public:
    void Awake() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

    float MinWidth = 0.0f;

private:
    RectAndParent _rects;
};

// The right panel: the parent's width less its height, at least MinWidth.
class RightPanelMinSizedFitter final : public Platform::ComponentT<RightPanelMinSizedFitter, Platform::UiBehaviour> {
    PLATFORM_CLASS(RightPanelMinSizedFitter, "Kestrel.Components", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(MinWidth))

public:
    void Awake() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

    float MinWidth = 0.0f;

private:
    RectAndParent _rects;
};

// Takes its rectangle on creation and changes nothing (MaxWidth has no effect).
class MaxWidthFitter final : public Platform::ComponentT<MaxWidthFitter, Platform::UiBehaviour> {
    PLATFORM_CLASS(MaxWidthFitter, "Kestrel.Components", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(MaxWidth))

public:
    void Awake() override;
    void OnRectSizeChanged() override {}
    void RemapReferences(Platform::ReferenceRemap& remap) override;

    float MaxWidth = 0.0f;

private:
    Platform::Ref<Platform::RectTransform> _rectTransform;
};

}  // namespace Kestrel::Components
