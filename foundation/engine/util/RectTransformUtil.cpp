/*
 * Applies anchor and pivot presets from lookup tables, changes single offsets, and computes world
 * corners of UI rectangles. The handle is checked by Require before anything is changed;
 * GetWorldRect gets that check through the two corner methods it is built on.
 */
#include "foundation/engine/util/RectTransformUtil.h"

#include "platform/engine/Ref.h"

namespace Kestrel::Engine {

namespace {

using Platform::Vector2;

Platform::RectTransform& Require(const Platform::Ref<Platform::RectTransform>& rect) {
    if (!rect) throw Platform::MissingReferenceException("The rectangle transform is absent.");
    return *rect;
}

struct Anchors {
    Vector2 min;
    Vector2 max;
};

// The anchors of the presets 0 to 16; BottomStretch (9) has none.
bool PresetAnchors(RectTransformUtil::AnchorPresets preset, Anchors& out) {
    // The preset's number is the row index, so rows must stay in enum order, and the unused row 9
    // keeps 10 to 16 in place. HorStretchTop (13) gives (0, 1) to (1, 1), the full width along the
    // top edge.
    static constexpr Anchors kTable[] = {
        {{0.0f, 1.0f}, {0.0f, 1.0f}}, {{0.5f, 1.0f}, {0.5f, 1.0f}}, {{1.0f, 1.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.5f}, {0.0f, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1.0f, 0.5f}, {1.0f, 0.5f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}}, {{0.5f, 0.0f}, {0.5f, 0.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},  // BottomStretch: not used
        {{0.0f, 0.0f}, {0.0f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}, {{0.5f, 0.0f}, {0.5f, 1.0f}},
        {{0.0f, 1.0f}, {1.0f, 1.0f}}, {{0.0f, 0.5f}, {1.0f, 0.5f}}, {{0.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    const int index = static_cast<int>(preset);
    // A cast can put any integer into the enum, so the range is checked before indexing. On false,
    // out is left unwritten.
    if (index < 0 || index > 16 || preset == RectTransformUtil::AnchorPresets::BottomStretch) return false;
    out = kTable[index];
    return true;
}

}  // namespace

void RectTransformUtil::SetAnchor(const Platform::Ref<Platform::RectTransform>& source, AnchorPresets preset, float offsetX,
                                  float offsetY) {
    Platform::RectTransform& rect = Require(source);
    rect.SetAnchoredPosition(Vector2(offsetX, offsetY));
    Anchors anchors;
    // Without a table row there are no anchors to apply; the position set above stays.
    if (!PresetAnchors(preset, anchors)) return;
    rect.SetAnchorMin(anchors.min);
    rect.SetAnchorMax(anchors.max);
}

void RectTransformUtil::SetPivot(const Platform::Ref<Platform::RectTransform>& source, PivotPresets preset) {
    Platform::RectTransform& rect = Require(source);
    static constexpr Vector2 kPivots[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f},
                                          {1.0f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}};
    const int index = static_cast<int>(preset);
    // Nine pivots, so 0 to 8 are valid; MiddleRight (5) gives (1, 0.5).
    if (index < 0 || index > 8) return;
    rect.SetPivot(kPivots[index]);
}

void RectTransformUtil::SetOffsetMaxY(const Platform::Ref<Platform::RectTransform>& source, float y) {
    Platform::RectTransform& rect = Require(source);
    // The offset is written as a whole vector, so the current x is read back first.
    rect.SetOffsetMax(Vector2(rect.offsetMax().x, y));
}

void RectTransformUtil::SetAnchorPosX(const Platform::Ref<Platform::RectTransform>& source, float value) {
    Platform::RectTransform& rect = Require(source);
    rect.SetAnchoredPosition(Vector2(value, rect.anchoredPosition().y));
}

Platform::Vector3 RectTransformUtil::GetWorldBottomLeft(const Platform::Ref<Platform::RectTransform>& source) {
    Platform::RectTransform& rect = Require(source);
    const Platform::Rect r = rect.rect();
    // The corner is taken in local space at z 0, then moved to world space by the matrix.
    return rect.localToWorldMatrix().MultiplyPoint3x4(Platform::Vector3(r.xMin(), r.yMin(), 0.0f));
}

Platform::Vector3 RectTransformUtil::GetWorldTopRight(const Platform::Ref<Platform::RectTransform>& source) {
    Platform::RectTransform& rect = Require(source);
    const Platform::Rect r = rect.rect();
    return rect.localToWorldMatrix().MultiplyPoint3x4(Platform::Vector3(r.xMax(), r.yMax(), 0.0f));
}

Platform::Rect RectTransformUtil::GetWorldRect(const Platform::Ref<Platform::RectTransform>& source) {
    const Platform::Vector3 low = GetWorldBottomLeft(source);
    const Platform::Vector3 high = GetWorldTopRight(source);
    // Corners (10, 20) and (110, 60) give a rectangle at (10, 20), 100 wide and 40 high. The depth
    // is dropped.
    return Platform::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

}  // namespace Kestrel::Engine
