#pragma once
// ScrollView: a content rectangle moved behind a viewport rectangle (the view's own when no
// viewport is set). The normalized position on an axis is where the viewport stands within the
// room the content leaves it: 0 with the content's left (bottom) edge on the viewport's, 1 with
// its right (top) edge on the viewport's. A content that is not larger than the viewport on an
// axis reads 0 there, and setting a position on that axis moves nothing. Setting moves the
// content's anchored position. onValueChanged is raised with the normalized position after
// LateUpdate of a frame in which the content or the viewport moved or changed size. Dragging and
// inertia come with pointer input.

#include "platform/engine/Bounds.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class ScrollView final : public ComponentT<ScrollView, UiBehaviour> {
    PLATFORM_CLASS(ScrollView, "Platform", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(horizontal), PLATFORM_FIELD(vertical))

public:
    bool horizontal = true;
    bool vertical = true;
    EngineEvent<Vector2> onValueChanged;

    RectTransform* content() const noexcept { return content_.Get(); }
    // A new content or viewport is the new starting point: no value change for it.
    void SetContent(RectTransform* content);
    RectTransform* viewport() const noexcept { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport);
    // The viewport, or the view's own rectangle.
    RectTransform& viewRect() const;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // The content's box in the viewport's space (zero without content).
    Bounds ContentBounds() const;

    void OnEnable() override;
    void LateUpdate() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void RememberState();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Bounds previousContent_;
    Rect previousView_;
    Vector2 previousPosition_;
};

}  // namespace Platform
