/*
 * Resizes its own rectangle when layout places each axis, and marks the rectangle for a rebuild
 * when a fit changes or the component is enabled or disabled. Index 0 of fit_ is horizontal and 1
 * vertical, matching the axis passed to Fit.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/SceneNode.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace Platform {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == fit_[0]) return;
    fit_[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == fit_[1]) return;
    fit_[1] = mode;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    if (fit_[axis] == FitMode::Unconstrained) return;
    RectTransform& rect = rectTransform();
    const auto a = static_cast<RectTransform::Axis>(axis);
    const float size =
        fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, a) : LayoutUtility::GetPreferredSize(rect, a);
    rect.SetSizeWithCurrentAnchors(a, size);
}

void ContentSizeFitter::SetDirty() {
    // A node without a rectangle transform, or inactive in the hierarchy, marks nothing.
    if (RectTransform* rect = AsRectTransform(transform()); rect != nullptr && rect->sceneNode().activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace Platform
