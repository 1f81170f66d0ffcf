/*
 * Measures the content's box in the viewport's space and moves the content by shifts in that
 * space, which MoveContent turns into a new anchored position. OnBeginDrag records the pointer and
 * the content corner, and OnDrag places the content relative to them. LateUpdate adds the motion
 * of a content that is not being dragged, or measures the speed of one that is, and then compares
 * the result with the state last remembered to decide whether to raise onValueChanged.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/engine/FloatMath.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/input/EventData.h"
#include "platform/ui/RectConversions.h"

namespace Platform {

RectTransform& ScrollView::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return *v;
    return rectTransform();
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = Ref<RectTransform>(content);
    // Without this, the next LateUpdate would compare the new content with the old one's box,
    // raise onValueChanged and, during a drag, measure a false speed.
    RememberState();
}

void ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = Ref<RectTransform>(viewport);
    RememberState();
}

Bounds ScrollView::ContentBounds() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) return Bounds();
    const RectTransform& view = viewRect();
    const Matrix4x4 toView = view.worldToLocalMatrix() * content->localToWorldMatrix();
    const std::array<Vector3, 4> corners = content->LocalCorners();
    // Starts as a point at the first corner, since an empty box would pull the viewport's origin
    // in. A rotated content gets the upright box around its four corners.
    Bounds bounds(toView.MultiplyPoint3x4(corners[0]), Vector3::zero);
    for (std::size_t i = 1; i < corners.size(); ++i) bounds.Encapsulate(toView.MultiplyPoint3x4(corners[i]));
    return bounds;
}

float ScrollView::NormalizedPosition(int axis) const {
    if (content_.Get() == nullptr) return 0.0f;
    const Bounds content = ContentBounds();
    const Rect view = viewRect().rect();
    // With a viewport from 0 to 100 and a content from -50 to 250, the room is 200 and the
    // position (0 + 50) / 200 = 0.25. The negated test below also turns away NaN.
    const float room = content.size()[axis] - view.size()[axis];
    if (!(room > 0.0f)) return 0.0f;
    return (view.min()[axis] - content.min()[axis]) / room;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollView::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    const Bounds bounds = ContentBounds();
    const RectTransform& view = viewRect();
    const Rect viewArea = view.rect();
    const float room = bounds.size()[axis] - viewArea.size()[axis];
    if (!(room > 0.0f)) return;
    Vector2 shift;
    // The inverse of NormalizedPosition: for the same 0 to 100 viewport and -50 to 250 content,
    // 0.5 gives (0 - 100) + 50 = -50, which puts the content's edge at -100. The value is not
    // limited to 0 to 1, so others place the content beyond the edges.
    shift[axis] = (viewArea.min()[axis] - value * room) - bounds.min()[axis];
    MoveContent(shift);
}

// Dragging, free motion and position setting all end here, so this is where a disabled axis is
// held still.
void ScrollView::MoveContent(Vector2 shift) {
    RectTransform* content = content_.Get();
    if (!horizontal) shift.x = 0.0f;
    if (!vertical) shift.y = 0.0f;
    if (content == nullptr || (shift.x == 0.0f && shift.y == 0.0f)) return;
    // The shift is in the viewport's space; the anchored position is in the content's parent's.
    Vector3 moved = viewRect().TransformVector(Vector3(shift.x, shift.y, 0.0f));
    if (const Transform* parent = content->parent()) moved = parent->InverseTransformVector(moved);
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2(moved.x, moved.y));
}

Vector2 ScrollView::ContentMin() const {
    const Bounds bounds = ContentBounds();
    return Vector2(bounds.min());
}

Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    const RectTransform* content = content_.Get();
    if (movementType == MovementType::Unrestricted || content == nullptr) return offset;
    const Bounds bounds = ContentBounds();
    const Rect view = viewRect().rect();
    Vector2 min = Vector2(bounds.min()) + delta;
    Vector2 max = Vector2(bounds.max()) + delta;
    // A content smaller than the viewport counts as the viewport's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // A content 40 wide in a viewport of 100 has an excess of 60; with its pivot at 0.5, both
        // edges move out by 30. After this the box is at least as large as the viewport, so at
        // most one edge per axis can lie inside it.
        const float excess = view.size()[axis] - (max[axis] - min[axis]);
        if (excess > 0.0f) {
            min[axis] -= excess * content->pivot()[axis];
            max[axis] += excess * (1.0f - content->pivot()[axis]);
        }
    }
    if (horizontal) {
        if (min.x > view.xMin()) offset.x = view.xMin() - min.x;
        else if (max.x < view.xMax()) offset.x = view.xMax() - max.x;
    }
    if (vertical) {
        if (max.y < view.yMax()) offset.y = view.yMax() - max.y;
        else if (min.y > view.yMin()) offset.y = view.yMin() - min.y;
    }
    return offset;
}

namespace {
// How far an elastic content goes beyond the room when the pointer asks for overStretching.
float RubberDelta(float overStretching, float viewSize) {
    // Keeps the division below from a zero size. In a view of 100, asking for 100 beyond the edge
    // gives about 35.5; the result nears the view's size but does not reach it, and keeps the sign
    // of the request.
    if (!(viewSize > 0.0f)) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

void ScrollView::OnPotentialDrag(PointerEventData&) { velocity_ = Vector2::zero; }

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || content_.Get() == nullptr) return;
    // When the pointer cannot be mapped, dragging_ stays false and OnDrag ignores the moves that
    // follow.
    if (!RectConversions::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressCamera.Get(),
                                                             pointerStart_))
        return;
    contentStartMin_ = ContentMin();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || content_.Get() == nullptr) return;
    Vector2 pointer;
    if (!RectConversions::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressCamera.Get(),
                                                             pointer))
        return;
    // Target corner minus present corner, counted from the drag's start so that rounding does not
    // add up over events. Started at -50, pointer moved by 30, corner now at -40: the delta is 20.
    Vector2 delta = contentStartMin_ + (pointer - pointerStart_) - ContentMin();
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    const Vector2 offset = CalculateOffset(delta);
    // Brings the content back to the edge, which is all a Clamped view needs. An Elastic one then
    // gets part of the overshoot back: offset has the opposite sign to the overshoot, so
    // subtracting its RubberDelta moves outwards again.
    delta += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = viewRect().rect().size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) delta[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    MoveContent(delta);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::Move(float dt) {
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (!dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
        const Vector2 min = ContentMin();
        Vector2 shift;
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal : vertical)) {
                velocity_[axis] = 0.0f;
            } else if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                // SmoothDamp updates speed in place, so the spring takes over the release speed
                // and carries it from frame to frame. This branch does not depend on inertia.
                float speed = velocity_[axis];
                const float to = FloatMath::SmoothDamp(min[axis], min[axis] + offset[axis], speed, elasticity,
                                                       FloatMath::Infinity, dt);
                velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
                shift[axis] = to - min[axis];
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 100 is about 36.7 after half a second and 13.5 after a whole
                // one.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                shift[axis] = velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) shift += CalculateOffset(shift);
        MoveContent(shift);
    }
    if (dragging_ && inertia) {
        // Divides by dt, which LateUpdate guarantees to be positive. The blend weight grows with
        // the frame time, 0.2 at 0.02 seconds, which smooths jitter; a pointer held still measures
        // zero and draws the speed down before release.
        const Vector2 measured = (ContentMin() - Vector2(previousContent_.min())) / dt;
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
    }
}

void ScrollView::RememberState() {
    previousContent_ = ContentBounds();
    previousView_ = viewRect().rect();
    previousPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero;
}

void ScrollView::OnEnable() { RememberState(); }

// Ends the drag as well, so after enabling the view again, moves are ignored until a new
// OnBeginDrag.
void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero;
}

void ScrollView::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Moves first, so that this frame's motion is part of the comparison below. With no time
    // passed only the motion is skipped; a position set from outside is still reported.
    if (content_.Get() != nullptr && dt > 0.0f) Move(dt);
    const Bounds content = ContentBounds();
    const Rect view = viewRect().rect();
    const Vector2 position = content_ ? content_->anchoredPosition() : Vector2::zero;
    if (content.center.Equals(previousContent_.center) && content.extents.Equals(previousContent_.extents) &&
        view == previousView_ && position.Equals(previousPosition_))
        return;
    // Stored before the listeners run, so a listener that moves the content causes a difference
    // that the next LateUpdate reports.
    RememberState();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::RemapReferences(ReferenceRemap& remap) {
    remap(content_);
    remap(viewport_);
    onValueChanged.RemapReferences(remap);
}

}  // namespace Platform
