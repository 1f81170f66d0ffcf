#pragma once
// LayoutGroup: the base of the components that lay out their node's children: the active
// children with a RectTransform that do not ignore layout (rectChildren, gathered when widths are
// measured), inside the group's rectangle less its padding, aligned by childAlignment where they
// leave room. As a layout element a group reports the sizes it computed for its children (a
// flexible size of -1 unless a subclass sets one) at priority 0.
//
// Children are placed from the group's upper-left corner: a child placed along an axis gets its
// anchors on the upper-left of the group and its position (and size, when the group controls
// it) on that axis.

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/TextAnchor.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

// Inner margins in whole units.
struct RectOffset {
    PLATFORM_STRUCT(RectOffset, "Platform")

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const noexcept { return left + right; }
    constexpr int vertical() const noexcept { return top + bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public UiBehaviour, public virtual ILayoutElement, public virtual ILayoutGroup {
    PLATFORM_CLASS(LayoutGroup, "Platform", PLATFORM_BASE(UiBehaviour), PLATFORM_INTERFACES(ILayoutElement, ILayoutGroup),
                   PLATFORM_PROPERTY(padding, padding, SetPadding),
                   PLATFORM_PROPERTY(childAlignment, childAlignment, SetChildAlignment))

public:
    RectOffset padding() const noexcept { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const noexcept { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    // Gathers rectChildren; subclasses then compute their sizes.
    void MeasureHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // The children laid out, as last gathered (destroyed ones test false).
    const std::vector<Ref<RectTransform>>& rectChildren() const noexcept { return rectChildren_; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    // Marks the layout this group belongs to for rebuild.
    void SetDirty();
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    // 0, 0.5 or 1: where childAlignment puts children on the axis (0 the left or the top).
    float GetAlignmentOnAxis(int axis) const noexcept;
    // Where children needing that space (padding not included) start on the axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) noexcept;
    // Places a child at pos from the group's left (axis 0) or top (axis 1) edge, keeping its size
    // or giving it size.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    // The gathered children still present.
    std::vector<RectTransform*> LiveChildren() const;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> rectChildren_;
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {-1.0f, -1.0f};
};

// Lays children out in a row (horizontal) or a column (vertical) with spacing between them. On
// the main axis each child gets its preferred size (between minimum and preferred when the group
// is too small), room beyond that goes to flexible children by their flexible sizes (force
// expand counts every child as flexible at least 1); without flexible children the row is
// aligned. On the other axis a child fills the inner size within its minimum and (unless
// flexible) preferred size. Without control of the children's size on an axis the group only
// places them, using their present sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    PLATFORM_CLASS(HorizontalOrVerticalLayoutGroup, "Platform", PLATFORM_BASE(LayoutGroup),
                   PLATFORM_PROPERTY(spacing, spacing, SetSpacing),
                   PLATFORM_PROPERTY(childForceExpandWidth, childForceExpandWidth, SetChildForceExpandWidth),
                   PLATFORM_PROPERTY(childForceExpandHeight, childForceExpandHeight, SetChildForceExpandHeight),
                   PLATFORM_PROPERTY(childControlWidth, childControlWidth, SetChildControlWidth),
                   PLATFORM_PROPERTY(childControlHeight, childControlHeight, SetChildControlHeight))

public:
    float spacing() const noexcept { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool childForceExpandWidth() const noexcept { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool value) { SetProperty(forceExpand_[0], value); }
    bool childForceExpandHeight() const noexcept { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool value) { SetProperty(forceExpand_[1], value); }
    bool childControlWidth() const noexcept { return control_[0]; }
    void SetChildControlWidth(bool value) { SetProperty(control_[0], value); }
    bool childControlHeight() const noexcept { return control_[1]; }
    void SetChildControlHeight(bool value) { SetProperty(control_[1], value); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    // The group's sizes on axis (0 horizontal, 1 vertical) for a row (vertical false) or column.
    void CalcAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    // A child's minimum, preferred and flexible size on the axis as this group sees it.
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

class HorizontalLayoutGroup final : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
    PLATFORM_CLASS(HorizontalLayoutGroup, "Platform", PLATFORM_BASE(HorizontalOrVerticalLayoutGroup))

public:
    void MeasureHorizontal() override;
    void MeasureVertical() override;
    void PlaceHorizontal() override;
    void PlaceVertical() override;
};

class VerticalLayoutGroup final : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
    PLATFORM_CLASS(VerticalLayoutGroup, "Platform", PLATFORM_BASE(HorizontalOrVerticalLayoutGroup))

public:
    void MeasureHorizontal() override;
    void MeasureVertical() override;
    void PlaceHorizontal() override;
    void PlaceVertical() override;
};

}  // namespace Platform
