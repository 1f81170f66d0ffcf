#pragma once
// ScrollView: a content rectangle moved behind a viewport rectangle (the view's own when no
// viewport is set). The normalized position on an axis is where the viewport stands within the
// room the content leaves it: 0 with the content's left (bottom) edge on the viewport's, 1 with
// its right (top) edge on the viewport's. A content that is not larger than the viewport on an
// axis reads 0 there, and setting a position on that axis moves nothing. Setting moves the
// content's anchored position. onValueChanged is raised with the normalized position after
// LateUpdate of a frame in which the content or the viewport moved or changed size.
//
// Dragging (on the enabled axes) moves the content with the pointer, as seen through the press
// camera. Where the content would leave the viewport room (a content smaller than the viewport
// counts as grown to its size about the content's pivot), a Clamped view stops it at the edge and
// an Elastic one lets it go only part of the way beyond, then springs it back over elasticity
// seconds once released; Unrestricted lets it go anywhere. A release leaves the content moving at
// the drag's speed, slowing by the factor decelerationRate per second (inertia), until it is
// below one unit per second. The press before a drag stops the motion. All on unscaled time.

#include "platform/engine/Bounds.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class ScrollView final : public ComponentT<ScrollView, UiBehaviour>,
                         public virtual IPotentialDragHandler,
                         public virtual IBeginDragHandler,
                         public virtual IDragHandler,
                         public virtual IEndDragHandler {
    PLATFORM_CLASS(ScrollView, "Platform", PLATFORM_BASE(UiBehaviour),
                   PLATFORM_INTERFACES(IPotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler),
                   PLATFORM_FIELD(horizontal), PLATFORM_FIELD(vertical), PLATFORM_FIELD(movementType),
                   PLATFORM_FIELD(elasticity), PLATFORM_FIELD(inertia), PLATFORM_FIELD(decelerationRate),
                   // Content names both; enabling the view takes them as its starting point.
                   PLATFORM_FIELD(content_, PLATFORM_PRIVATE, PLATFORM_NAME("content")),
                   PLATFORM_FIELD(viewport_, PLATFORM_PRIVATE, PLATFORM_NAME("viewport")))

public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back after an elastic overshoot.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its speed a released content keeps after one second.
    float decelerationRate = 0.135f;
    EngineEvent<Vector2> onValueChanged;

    // In the viewport's units per second.
    Vector2 velocity() const noexcept { return velocity_; }
    void SetVelocity(Vector2 velocity) noexcept { velocity_ = velocity; }
    bool dragging() const noexcept { return dragging_; }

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

    void OnPotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void RememberState();
    // Moves the content by a shift in the viewport's space (on the enabled axes).
    void MoveContent(Vector2 shift);
    // The shift that brings the content, moved by delta, back into the viewport room (zero when
    // unrestricted).
    Vector2 CalculateOffset(Vector2 delta) const;
    // The content's lower-left corner in the viewport's space.
    Vector2 ContentMin() const;
    void Move(float dt);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Bounds previousContent_;
    Rect previousView_;
    Vector2 previousPosition_;
    Vector2 velocity_;
    Vector2 pointerStart_;       // in the viewport's space
    Vector2 contentStartMin_;    // ContentMin at the drag start
    bool dragging_ = false;
};

PLATFORM_ENUM(ScrollView::MovementType, "Platform", Unrestricted, Elastic, Clamped)

}  // namespace Platform
