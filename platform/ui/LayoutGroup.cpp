#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/FloatMath.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace Platform {

// ---- LayoutGroup ----------------------------------------------------------------------------

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UiBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

void LayoutGroup::SetPadding(RectOffset padding) { SetProperty(padding_, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

void LayoutGroup::SetDirty() {
    if (RectTransform* rect = AsRectTransform(transform()); rect != nullptr && rect->sceneNode().activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::MeasureHorizontal() {
    rectChildren_.clear();
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        Transform& child = self.GetChild(i);
        RectTransform* rect = AsRectTransform(child);
        if (rect == nullptr || !child.sceneNode().activeInHierarchy() || LayoutUtility::IgnoresLayout(*rect)) continue;
        rectChildren_.emplace_back(*rect);
    }
}

std::vector<RectTransform*> LayoutGroup::LiveChildren() const {
    std::vector<RectTransform*> live;
    live.reserve(rectChildren_.size());
    for (const Ref<RectTransform>& r : rectChildren_)
        if (RectTransform* rect = r.Get()) live.push_back(rect);
    return live;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const noexcept {
    const int anchor = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform().rect().size()[axis];
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) noexcept {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.rect().size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- HorizontalOrVerticalLayoutGroup ----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const auto a = static_cast<RectTransform::Axis>(axis);
    if (control_[axis]) {
        LayoutUtility::GetSizes(child, a, min, preferred, flexible);
    } else {
        min = preferred = child.rect().size()[axis];
        flexible = 0.0f;
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool vertical) {
    const RectOffset p = padding();
    const float combinedPadding = static_cast<float>(axis == 0 ? p.horizontal() : p.vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    const bool alongOtherAxis = vertical != (axis == 1);
    const std::vector<RectTransform*> children = LiveChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    const RectOffset p = padding();
    const float size = rectTransform().rect().size()[axis];
    const bool alongOtherAxis = vertical != (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);
    const std::vector<RectTransform*> children = LiveChildren();
    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? p.horizontal() : p.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            const float required = FloatMath::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) SetChildAlongAxis(*child, axis, start, required);
            else SetChildAlongAxis(*child, axis, start + (required - child->rect().size()[axis]) * alignment);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? p.left : p.top);
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float flexibleShare = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f)
            pos = GetStartOffset(axis, totalPreferred - static_cast<float>(axis == 0 ? p.horizontal() : p.vertical()));
        else if (totalFlexible > 0.0f) flexibleShare = surplus / totalFlexible;
    }
    float minToPreferred = 0.0f;
    if (totalMin != totalPreferred) minToPreferred = FloatMath::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        if (control_[axis]) SetChildAlongAxis(*child, axis, pos, childSize);
        else SetChildAlongAxis(*child, axis, pos + (childSize - child->rect().size()[axis]) * alignment);
        pos += childSize + spacing_;
    }
}

// ---- HorizontalLayoutGroup, VerticalLayoutGroup ------------------------------------------------

void HorizontalLayoutGroup::MeasureHorizontal() {
    LayoutGroup::MeasureHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::MeasureVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::PlaceHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::PlaceVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::MeasureHorizontal() {
    LayoutGroup::MeasureHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::MeasureVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::PlaceHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::PlaceVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace Platform
