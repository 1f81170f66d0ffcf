#include "platform/ui/ScrollView.h"

#include "platform/engine/SceneNode.h"

namespace Platform {

RectTransform& ScrollView::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return *v;
    return rectTransform();
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = Ref<RectTransform>(content);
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
    Bounds bounds(toView.MultiplyPoint3x4(corners[0]), Vector3::zero);
    for (std::size_t i = 1; i < corners.size(); ++i) bounds.Encapsulate(toView.MultiplyPoint3x4(corners[i]));
    return bounds;
}

float ScrollView::NormalizedPosition(int axis) const {
    if (content_.Get() == nullptr) return 0.0f;
    const Bounds content = ContentBounds();
    const Rect view = viewRect().rect();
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
    const float shift = (viewArea.min()[axis] - value * room) - bounds.min()[axis];
    // The shift is in the viewport's space; the anchored position is in the content's parent's.
    Vector3 inView;
    inView[axis] = shift;
    Vector3 moved = view.TransformVector(inView);
    if (const Transform* parent = content->parent()) moved = parent->InverseTransformVector(moved);
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2(moved.x, moved.y));
}

void ScrollView::RememberState() {
    previousContent_ = ContentBounds();
    previousView_ = viewRect().rect();
    previousPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero;
}

void ScrollView::OnEnable() { RememberState(); }

void ScrollView::LateUpdate() {
    const Bounds content = ContentBounds();
    const Rect view = viewRect().rect();
    const Vector2 position = content_ ? content_->anchoredPosition() : Vector2::zero;
    if (content.center.Equals(previousContent_.center) && content.extents.Equals(previousContent_.extents) &&
        view == previousView_ && position.Equals(previousPosition_))
        return;
    RememberState();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::RemapReferences(ReferenceRemap& remap) {
    remap(content_);
    remap(viewport_);
    onValueChanged.RemapReferences(remap);
}

}  // namespace Platform
