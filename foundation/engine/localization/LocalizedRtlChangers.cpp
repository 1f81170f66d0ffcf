/*
 * Mirrors rectangles, horizontal layout groups and label alignments when the language's direction
 * changes. Each changer first finds its target and saves the starting values, then asks
 * TakeDirectionChange once per frame and does nothing further until that gives true. Most settings
 * are computed from the saved values, so repeated switches do not accumulate; child order and
 * rotation are instead flipped from their present state, which relies on acting exactly once per
 * change. Each changer keeps its own _isRightToLeft, so one taking a change does not hide it from
 * the others.
 */
#include "foundation/engine/localization/LocalizedRtlChangers.h"

#include <vector>

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutElement.h"

namespace Kestrel::Engine::Localization {

using Platform::Vector2;
using Platform::Vector3;

// The changers start with false, so a left-to-right language at startup changes nothing and the
// first right-to-left one triggers the mirroring. Asking has a side effect: a second call with the
// same flag gives false, so a caller must apply the whole change at once.
bool TakeDirectionChange(bool& isRightToLeft) {
    const std::shared_ptr<LanguageInfo> language = Localizator::CurrentLanguage();
    if (!language || language->IsRightToLeft == isRightToLeft) return false;
    isRightToLeft = language->IsRightToLeft;
    return true;
}

void LocalizedRtlRectTransformChanger::LateUpdate() {
    if (!_initialized) {
        if (!_target) _target = Platform::Ref<Platform::RectTransform>(Platform::AsRectTransform(transform()));
        // _initialized is still false here, so the search is repeated next frame until a rectangle
        // is found.
        if (!_target) return;
        const Platform::RectTransform* target = _target.Get();
        _initialized = true;
        // The values must be saved before the first flip below, because they are what a return to
        // left-to-right restores.
        _savedScale = target->localScale();
        _savedPosition = target->localPosition();
        _minAnchor = target->anchorMin();
        _maxAnchor = target->anchorMax();
        _savedPivot = target->pivot();
        _savedAnchoredPosition = target->anchoredPosition();
    }
    Platform::RectTransform* target = _target.Get();
    if (target == nullptr || !TakeDirectionChange(_isRightToLeft)) return;
    const bool rtl = _isRightToLeft;
    if (_flipHorizontalScale)
        target->SetLocalScale(rtl ? Vector3(-_savedScale.x, _savedScale.y, _savedScale.z) : _savedScale);
    // Pivots are fractions of the width, so mirroring subtracts from 1: a pivot x of 0.2 becomes
    // 0.8.
    if (_flipHorizontalPivot) target->SetPivot(rtl ? Vector2(1.0f - _savedPivot.x, _savedPivot.y) : _savedPivot);
    if (_flipHorizontalAnchors) {
        // The two anchors trade places as they are mirrored, which keeps the minimum left of the
        // maximum: x from 0.1 to 0.4 becomes 0.6 to 0.9.
        target->SetAnchorMin(rtl ? Vector2(1.0f - _maxAnchor.x, _minAnchor.y) : _minAnchor);
        target->SetAnchorMax(rtl ? Vector2(1.0f - _minAnchor.x, _maxAnchor.y) : _maxAnchor);
    }
    if (_flipHorizontalPosition)
        target->SetLocalPosition(rtl ? Vector3(-_savedPosition.x, _savedPosition.y, _savedPosition.z) : _savedPosition);
    if (_flipHorizontalAnchoredPosition)
        target->SetAnchoredPosition(rtl ? Vector2(-_savedAnchoredPosition.x, _savedAnchoredPosition.y)
                                        : _savedAnchoredPosition);
    if (_flipZRotation) {
        // No rotation is saved, so each direction change negates the present z angle: 30 degrees
        // becomes -30, and the next change brings it back.
        const Vector3 euler = target->eulerAngles();
        target->SetRotation(Platform::Quaternion::Euler(euler.x, euler.y, -euler.z));
    }
}

void LocalizedRtlHorizontalLayoutGroupChanger::Start() {
    if (!_target) _target = Platform::Ref<Platform::HorizontalLayoutGroup>(GetComponent<Platform::HorizontalLayoutGroup>());
    if (const Platform::HorizontalLayoutGroup* target = _target.Get()) {
        // Update derives both directions from these values, so the group should have its
        // left-to-right layout when this runs.
        _savedPadding = target->padding();
        _savedChildAlignment = target->childAlignment();
    }
}

void LocalizedRtlHorizontalLayoutGroupChanger::Update() {
    Platform::HorizontalLayoutGroup* target = _target.Get();
    if (target == nullptr || !TakeDirectionChange(_isRightToLeft)) return;
    const bool rtl = _isRightToLeft;
    if (_flipHorizontalChildren) FlipChildren(target->transform());
    if (_flipHorizontalPadding) {
        // Works on a copy, so _savedPadding keeps the original margins: left 10 and right 20
        // become left 20 and right 10, and switching back writes the saved ones.
        Platform::RectOffset padding = _savedPadding;
        if (rtl) std::swap(padding.left, padding.right);
        target->SetPadding(padding);
    }
    if (_flipHorizontalChildAligment)
        target->SetChildAlignment(rtl ? Mirrored(TextAnchorPairs, _savedChildAlignment) : _savedChildAlignment);
}

void LocalizedRtlHorizontalLayoutGroupChanger::FlipChildren(Platform::Transform& group) {
    // The children are collected before any is moved, since moving one changes the indices
    // GetChild uses. Moving A, B, C to the front in turn gives A B C, then B A C, then C B A.
    std::vector<Platform::Ref<Platform::Transform>> children;
    std::vector<std::pair<Platform::Ref<Platform::Transform>, int>> ignoring;
    for (int i = 0; i < group.childCount(); ++i) {
        Platform::Transform& child = group.GetChild(i);
        children.emplace_back(&child);
        const auto* element = child.GetComponent<Platform::LayoutElement>();
        if (element != nullptr && element->ignoreLayout()) ignoring.emplace_back(&child, i);
    }
    // Each child in turn to the front reverses the order; those out of the layout go back.
    for (const auto& child : children)
        if (Platform::Transform* c = child.Get()) c->SetAsFirstSibling();
    for (const auto& [child, index] : ignoring)
        if (Platform::Transform* c = child.Get()) c->SetSiblingIndex(index);
}

void LocalizedRtlRichTextChanger::Start() {
    if (!_target) _target = Platform::Ref<Platform::RichTextLabel>(GetComponent<Platform::RichTextLabel>());
    // Saved once as the left-to-right alignment; TopLeft, for example, is shown as TopRight under
    // a right-to-left language and comes back from here.
    if (const Platform::RichTextLabel* target = _target.Get()) _savedTextAlignment = target->alignment();
}

void LocalizedRtlRichTextChanger::Update() {
    Platform::RichTextLabel* target = _target.Get();
    if (target == nullptr || !TakeDirectionChange(_isRightToLeft)) return;
    if (_flipHorizontalTextAllignment)
        target->SetAlignment(_isRightToLeft ? Mirrored(TextAnchorPairs, _savedTextAlignment) : _savedTextAlignment);
    // Follows the language's direction and not the letters in the label, and is written only when
    // that direction changes.
    if (_forceSetRtl) target->SetRightToLeft(_isRightToLeft);
}

}  // namespace Kestrel::Engine::Localization
