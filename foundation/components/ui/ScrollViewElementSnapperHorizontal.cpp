/*
 * Requests and drag events only choose _snapTarget and start the glide through BeginGlide; the
 * movement itself happens in Update. There GetTargetSnapH turns the target into a scroll position,
 * Approach takes one damped step towards it, and the arrival test ends the glide and records
 * _centeredItem. Measurements of items go through ScrollItems, built anew for each query.
 * GetClosestTargets and GetHorizontalNormalizedSnapPosition stand apart from the glide: they let
 * one snapper's view be derived from another's.
 */
#include "foundation/components/ui/ScrollViewElementSnapperHorizontal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/components/ui/ScrollItems.h"
#include "foundation/engine/EngineUtil.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Time.h"

namespace Kestrel::Components {

using Platform::Rect;
using Platform::RectTransform;

void ScrollViewElementSnapperHorizontal::Awake() {
    _scrollRect = &Engine::EngineUtil::GetOrAddComponent<Platform::ScrollView>(sceneNode());
}

void ScrollViewElementSnapperHorizontal::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    _onItemCentered.RemapReferences(remap);
    remap(_scrollRect);
    remap(_snapTarget);
    remap(_centeredItem);
    remap(_nextToCenter);
}

// Clearing _isDragging lets a glide requested in the middle of a drag run at once, since Update
// does nothing while that flag is set. _snapVelocity is left alone, so the new glide starts at the
// current speed.
void ScrollViewElementSnapperHorizontal::BeginGlide() {
    _isSnapping = true;
    _isDragging = false;
}

void ScrollViewElementSnapperHorizontal::StartSnapping() {
    _snapTarget = GetCurrentSnappingTarget();
    BeginGlide();
}

void ScrollViewElementSnapperHorizontal::CenterToItem(RectTransform* target) {
    _snapTarget = target;
    BeginGlide();
}

// _centeredItem and _nextToCenter are kept, so a later SelectNext or SelectPrevious can still step
// from them.
void ScrollViewElementSnapperHorizontal::StopSnapping() {
    _snapTarget = nullptr;
    _isSnapping = false;
}

// _isSnapping stays as it is: the drag only suspends a running glide, and OnEndDrag then picks a
// new target.
void ScrollViewElementSnapperHorizontal::OnBeginDrag(Platform::PointerEventData&) { _isDragging = true; }

void ScrollViewElementSnapperHorizontal::OnEndDrag(Platform::PointerEventData&) {
    _snapTarget = GetCurrentSnappingTarget();
    BeginGlide();
}

RectTransform* ScrollViewElementSnapperHorizontal::GetCurrentSnappingTarget() const {
    const ScrollItems items(ScrollRect());
    float best = std::numeric_limits<float>::max();
    RectTransform* result = nullptr;
    for (int i = 0; i < items.count(); ++i) {
        RectTransform& item = items.item(i);
        const float d = std::fabs(_normalizedSnapPosition - items.HorizontalPlace(item));
        // Stopping early relies on items ordered left to right, where distances shrink up to the
        // nearest item and grow after it. On a tie the earlier item wins. The negated test also
        // stops at a distance that is not a number.
        if (!(d < best)) break;
        best = d;
        result = &item;
    }
    return result;
}

float ScrollViewElementSnapperHorizontal::GetTargetSnapH(RectTransform& target, float /*shift*/) const {
    const ScrollItems items(ScrollRect());
    const Rect view = items.view();
    const Rect content = items.content();
    const float room = content.width - view.width;
    // Nothing to scroll (or a size that is not a number): the only position is 0.
    if (!(room > 0.0f)) return 0.0f;
    const float centre = WorldRect(target).center().x;
    // With content 1000 wide, a view of 400 and a snap position of 0.5, an item centred 500 from
    // the content's left edge gives 500/600 - 200/600 = 0.5. The result is not limited: a centre
    // at 100 gives about -0.17.
    return (centre - content.xMin()) / room - _normalizedSnapPosition * view.width / room;
}

// The meaning of fraction depends on the sides found. With both, it is the share of the way from
// left to right; with one or none, it is the place of the last item looked at, or 0 without items.
ScrollViewElementSnapperHorizontal::ClosestTargets ScrollViewElementSnapperHorizontal::GetClosestTargets() const {
    const ScrollItems items(ScrollRect());
    RectTransform* left = nullptr;
    float best = std::numeric_limits<float>::max();
    float last = 0.0f;
    for (int i = 0; i < items.count(); ++i) {
        RectTransform& item = items.item(i);
        last = items.HorizontalPlace(item);
        const float d = _normalizedSnapPosition - last;
        if (d >= 0.0f) {
            if (d < best) {
                best = d;
                left = &item;
            }
            continue;
        }
        if (d < 0.0f) {
            // With the snap point at 0.5, left at 0.4 and right at 0.8, the fraction is 0.1 / (0.1
            // + 0.3) = 0.25.
            if (left != nullptr) return {left, &item, best / (best + std::fabs(d))};
            return {nullptr, &item, last};
        }
    }
    return {left, nullptr, last};
}

float ScrollViewElementSnapperHorizontal::GetHorizontalNormalizedSnapPosition(
    const ScrollViewElementSnapperHorizontal& otherSnapper, const TargetPosition& getTargetH) const {
    Platform::ThrowIfNull(getTargetH, "getTargetH");
    const ClosestTargets targets = otherSnapper.GetClosestTargets();
    if (targets.left != nullptr && targets.right != nullptr)
        return Platform::FloatMath::Lerp(getTargetH(targets.left, 0.0f), getTargetH(targets.right, 0.0f), targets.fraction);
    // With one neighbour there is nothing to blend, so its place goes to the callback as the
    // shift. If the other snapper has no items, the callback gets a null item and must cope with
    // that.
    if (targets.left != nullptr) return getTargetH(targets.left, targets.fraction);
    return getTargetH(targets.right, targets.fraction);
}

// A step counts from the nearest item only if that item is the centred one or the last one stepped
// to. The second case serves quick repeats: once a glide from item 1 to item 2 has brought 2
// nearest, another SelectNext goes on to item 3 although 1 is still recorded as centred.
void ScrollViewElementSnapperHorizontal::CenterOnNextOrPrevious(int delta) {
    RectTransform* centered = _centeredItem.Get();
    RectTransform* nearest = centered != nullptr ? GetCurrentSnappingTarget() : nullptr;
    if (nearest == nullptr) {
        _snapTarget = GetCurrentSnappingTarget();
    } else if (RectTransform* base = _nextToCenter.Get() == nearest || centered == nearest ? nearest : nullptr) {
        const ScrollItems items(ScrollRect());
        // The sibling index serves as the index into ScrollItems, so both must count the same
        // children.
        const int i = base->GetSiblingIndex();
        // No wrap-around: at either end the end item is centred again.
        const int j = i + delta >= 0 && i + delta < items.count() ? i + delta : i;
        RectTransform& next = items.item(j);
        _snapTarget = &next;
        _nextToCenter = &next;
    } else {
        // The view moved away from both: back to the nearest.
        _snapTarget = nearest;
    }
    BeginGlide();
}

float ScrollViewElementSnapperHorizontal::Approach(float x, float dt) {
    // Critically damped, without a speed limit; never past the target.
    const float omega = 2.0f / std::max(0.0001f, _smoothTime);
    const float k = omega * dt;
    // Approximates exp(-k) by a polynomial, which keeps the step stable for long frames. With
    // _smoothTime 0.5 and dt 0.1, k is 0.4 and e about 0.67; from rest at 0 towards 1, the first
    // step reaches about 0.06.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float c = x - _targetH;
    const float q = (_snapVelocity + omega * c) * dt;
    _snapVelocity = (_snapVelocity - omega * q) * e;
    float next = _targetH + (c + q) * e;
    // True when the step reached or crossed the target from the side where x was. Dropping the
    // speed as well lets the arrival test in Update succeed.
    if ((_targetH > x) == (next > _targetH)) {
        next = _targetH;
        _snapVelocity = 0.0f;
    }
    return next;
}

void ScrollViewElementSnapperHorizontal::Update() {
    if (!_isSnapping || _isDragging) return;
    Platform::ScrollView& view = ScrollRect();
    // If the target is gone, the glide carries on to the last computed _targetH.
    if (RectTransform* target = _snapTarget.Get()) _targetH = GetTargetSnapH(*target, 0.0f);
    view.SetHorizontalNormalizedPosition(Approach(view.horizontalNormalizedPosition(), Platform::Time::deltaTime()));
    // Read back: the view may not have moved as far as asked.
    if (std::fabs(_snapVelocity) < 0.01f && std::fabs(view.horizontalNormalizedPosition() - _targetH) < 0.01f) {
        view.SetHorizontalNormalizedPosition(_targetH);
        _isSnapping = false;
        // Listeners run before the next two assignments, so during the event CenteredItem() still
        // gives the previous item. A glide without a target ends silently and leaves _centeredItem
        // null.
        if (RectTransform* item = _snapTarget.Get()) _onItemCentered.Invoke(item);
        _centeredItem = _snapTarget;
        _snapTarget = nullptr;
    }
}

}  // namespace Kestrel::Components
