#pragma once
// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle. Adding one (node.AddComponent<RectTransform>()) replaces the node's plain Transform
// in place, keeping its local pose.
//
// Values, all in the parent's local units:
// - anchorMin, anchorMax: the anchors as fractions of the parent rectangle ((0, 0) its
//   lower-left, (1, 1) its upper-right corner);
// - pivot: the point of this rectangle, as fractions of its size, that local position refers to;
// - sizeDelta: the size beyond the anchors' span; anchoredPosition: the pivot's offset from the
//   anchor point;
// - rect(): size = parent size * (anchorMax - anchorMin) + sizeDelta, origin -pivot * size, in
//   the element's own space;
// - local x, y = the parent rectangle's point at lerp(anchorMin, anchorMax, pivot) plus
//   anchoredPosition; local z is kept as it is.
// A parent that is not a rectangle (or no parent) counts as a rectangle of size zero at its
// origin. The anchored position is kept when the parent is resized or when the element moves to
// another parent without keeping its world position; writing the local or world position moves
// the anchored position with it. Every change of the rectangle carries on down to child
// rectangles at once and is reported to the element's UI behaviours (OnRectSizeChanged) in the
// next layout phase.

#include <array>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/ui/QueueMark.h"

namespace Platform {

class RectTransform final : public ComponentT<RectTransform, Transform> {
    // Content gives the values by these names or by the names stored scenes use.
    PLATFORM_CLASS(RectTransform, "Platform", PLATFORM_BASE(Transform),
                   PLATFORM_PROPERTY(anchorMin, anchorMin, SetAnchorMin, PLATFORM_FORMER_NAMES("m_AnchorMin")),
                   PLATFORM_PROPERTY(anchorMax, anchorMax, SetAnchorMax, PLATFORM_FORMER_NAMES("m_AnchorMax")),
                   PLATFORM_PROPERTY(anchoredPosition, anchoredPosition, SetAnchoredPosition,
                                     PLATFORM_FORMER_NAMES("m_AnchoredPosition")),
                   PLATFORM_PROPERTY(sizeDelta, sizeDelta, SetSizeDelta, PLATFORM_FORMER_NAMES("m_SizeDelta")),
                   PLATFORM_PROPERTY(pivot, pivot, SetPivot, PLATFORM_FORMER_NAMES("m_Pivot")))

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value);
    // The anchored position with the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);

    // The lower-left corner's offset from the lower-left anchor: anchoredPosition - sizeDelta *
    // pivot; setting it keeps the upper-right corner.
    Vector2 offsetMin() const noexcept { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(Vector2 value);
    // The upper-right corner's offset from the upper-right anchor: anchoredPosition + sizeDelta *
    // (1 - pivot); setting it keeps the lower-left corner.
    Vector2 offsetMax() const noexcept { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_); }
    void SetOffsetMax(Vector2 value);

    // The rectangle in the element's own space (its pivot at the origin).
    Rect rect() const noexcept { return rect_; }
    // The corners in the element's space and in world space: lower-left first, clockwise.
    std::array<Vector3, 4> LocalCorners() const noexcept;
    std::array<Vector3, 4> WorldCorners() const;

    // Sets the size on one axis, changing sizeDelta only.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent at inset from it, with that size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent when it is a rectangle, else null.
    RectTransform* parentRect() const noexcept;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnLocalPositionChanged() override;
    void OnParentChanged(bool worldPositionStays) override;
    void OnChildrenChanged() override;

private:
    friend class UiUpdate;

    // The parent's rectangle (zero for a non-rectangle parent).
    Rect ParentRect() const noexcept;
    // The parent's point that local x, y start from.
    Vector2 AnchorReference(const Rect& parent) const noexcept;
    // Recomputes the rectangle and the local position from the values; children follow when the
    // rectangle changed.
    void Refresh();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_;
    Rect rect_;
    bool rectKnown_ = false;
    Detail::QueueMark sizeQueued_;
};

// The node's RectTransform, or null for a node with a plain Transform.
// (An exact type test: RectTransform is final, and it is far cheaper than a cast.)
inline RectTransform* AsRectTransform(Transform& transform) noexcept {
    return typeid(transform) == typeid(RectTransform) ? static_cast<RectTransform*>(&transform) : nullptr;
}

}  // namespace Platform
