/*
 * Awake finds the layout group and the scroll view, and Update then runs two passes over them each
 * frame. The first reads every item's place in the viewport and writes its scale; the second lays
 * out the group with those scales in place.
 */
#include "foundation/components/ui/ScrollViewElementScaler.h"

#include <cmath>

#include "foundation/components/ui/ScrollItems.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/math/numbers/MathUtil.h"

namespace Kestrel::Components {

namespace {

// Limited to 0..1; a place that is not a number (an empty viewport) counts as 0.
float ClampPlace(float place) { return std::isnan(place) ? 0.0f : MathUtil::Clamp(place); }

}  // namespace

void ScrollViewElementScaler::Awake() {
    _layoutGroup = GetComponentInChildren<Platform::HorizontalOrVerticalLayoutGroup>();
    _scrollRect = &Engine::EngineUtil::GetOrAddComponent<Platform::ScrollView>(sceneNode());
}

void ScrollViewElementScaler::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_layoutGroup);
    remap(_scrollRect);
}

void ScrollViewElementScaler::Update() {
    const ScrollItems items(_scrollRect.Value());
    const Platform::Rect view = items.view();
    for (int i = 0; i < items.count(); ++i) {
        Platform::RectTransform& item = items.item(i);
        const Platform::Vector2 offset = WorldRect(item).center() - view.min();
        // The axes multiply: curve values of 0.8 and 0.5 give a scale of 0.4. With both axes off
        // every item is set back to 1.
        float factor = 1.0f;
        // In a viewport 400 wide, a centre 100 from the left edge reads the curve at 0.25.
        if (_isHorizontal) factor = _horizontalScaleCurve.Evaluate(ClampPlace(offset.x / view.width));
        if (_isVertical) factor *= _verticalScaleCurve.Evaluate(ClampPlace(offset.y / view.height));
        item.SetLocalScale(Platform::Vector3(factor, factor, factor));
    }
    // Leaving here means the layout group is needed only while an axis is on.
    if (!_isHorizontal && !_isVertical) return;
    Platform::HorizontalOrVerticalLayoutGroup& group = _layoutGroup.Value();
    if (_isHorizontal) group.MeasureHorizontal();
    if (_isVertical) group.MeasureVertical();
    if (_isHorizontal) group.PlaceHorizontal();
    if (_isVertical) group.PlaceVertical();
}

}  // namespace Kestrel::Components
