/*
 * Keeps a UI rectangle in step with its parent's. Anchors, pivot, size delta and anchored position
 * are the source values; the rectangle and local x, y are derived from them in Refresh, which the
 * setters call after storing. A write to the position runs the other way, through
 * OnLocalPositionChanged, which derives the anchored position. Changes are passed to UiUpdate and
 * LayoutRebuilder, and down to child rectangles.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/SceneNode.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiUpdate.h"

namespace Platform {

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value.Equals(anchorMin_)) return;
    anchorMin_ = value;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value.Equals(anchorMax_)) return;
    anchorMax_ = value;
    Refresh();
}

void RectTransform::SetPivot(Vector2 value) {
    if (value.Equals(pivot_)) return;
    pivot_ = value;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value.Equals(sizeDelta_)) return;
    sizeDelta_ = value;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value.Equals(anchoredPosition_)) return;
    anchoredPosition_ = value;
    Refresh();
}

Vector3 RectTransform::anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    const Vector3 local = localPosition();
    // The new z must be stored before Refresh, which reads z back from the local position and
    // replaces x and y.
    StoreLocalPosition({local.x, local.y, value.z});
    anchoredPosition_ = Vector2(value.x, value.y);
    Refresh();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    // Moves the pivot by the share of the shift that holds the upper-right corner. With pivot 0.5,
    // size 100 and position 0, a shift of 10 gives size 90 and position 5: the right edge stays at
    // 5 + 45 = 50.
    anchoredPosition_ += Vector2::Scale(shift, Vector2::one - pivot_);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta_ += shift;
    // The mirror case: growing by the shift moves the pivot by its own fraction of it, so the
    // lower-left corner stays.
    anchoredPosition_ += Vector2::Scale(shift, pivot_);
    Refresh();
}

std::array<Vector3, 4> RectTransform::LocalCorners() const noexcept {
    const Rect r = rect_;
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Takes off what the anchors already span: for size 300 in a parent 400 wide with anchors 0
    // and 1, the delta is -100.
    delta[a] = size - ParentRect().size()[a] * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    // The fields are written directly so that one Refresh sees them all, with no half-changed
    // rectangle passed to the children.
    anchorMin_[a] = anchor;
    anchorMax_[a] = anchor;
    sizeDelta_[a] = size;
    // The offset is from the edge to the pivot, negative at the far edges. Right edge, inset 10,
    // size 100, pivot 0.5: -10 - 50 = -60, which puts the right side at -10.
    anchoredPosition_[a] = farEdge ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
    Refresh();
}

RectTransform* RectTransform::parentRect() const noexcept {
    Transform* p = parent();
    return p != nullptr ? AsRectTransform(*p) : nullptr;
}

Rect RectTransform::ParentRect() const noexcept {
    const RectTransform* p = parentRect();
    return p != nullptr ? p->rect_ : Rect::zero;
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const noexcept {
    const Vector2 at = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.position() + Vector2::Scale(parent.size(), at);
}

void RectTransform::Refresh() {
    const Rect parent = ParentRect();
    const Vector2 size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect r(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    const Vector2 at = AnchorReference(parent) + anchoredPosition_;
    // Stored before the early return below, because a move can leave the rectangle as it was.
    // Children need no update then, since their own values refer to this rectangle and not to its
    // position.
    StoreLocalPosition({at.x, at.y, localPosition().z});
    if (rectKnown_ && r == rect_) return;
    rect_ = r;
    rectKnown_ = true;
    // An inactive node is not reported, but its children are still refreshed below.
    if (SceneNode* node = attachedNode(); node != nullptr && node->activeInHierarchy()) {
        UiUpdate::NoteRectChanged(*this);
        LayoutRebuilder::NoteRectChanged(*this);
    }
    const int n = childCount();
    for (int i = 0; i < n; ++i)
        if (RectTransform* child = AsRectTransform(GetChild(i))) child->Refresh();
}

void RectTransform::OnLocalPositionChanged() {
    const Vector3 local = localPosition();
    // The inverse of the position sum in Refresh, so a later Refresh gives back the same local x,
    // y.
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    // Must come before Refresh, which would otherwise overwrite the kept position with one built
    // from the old anchored position.
    if (worldPositionStays) OnLocalPositionChanged();
    rectKnown_ = false;  // the parent's size may differ: the children follow in any case
    Refresh();
    UiUpdate::HierarchyChanged();
}

void RectTransform::OnChildrenChanged() {
    UiUpdate::HierarchyChanged();
    LayoutRebuilder::NoteChildrenChanged(*this);
}

void RectTransform::OnEnable() {
    UiUpdate::HierarchyChanged();
    // The parent is told, as its set of active children has changed; a parent that is not a
    // rectangle is passed over.
    if (RectTransform* p = parentRect()) LayoutRebuilder::NoteChildrenChanged(*p);
}

void RectTransform::OnDisable() {
    UiUpdate::HierarchyChanged();
    if (RectTransform* p = parentRect()) LayoutRebuilder::NoteChildrenChanged(*p);
}

}  // namespace Platform
