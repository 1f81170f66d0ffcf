/*
 * Keeps a root screen canvas's rectangle matched to the screen or to its camera's view. Changes of
 * mode, camera or plane distance, and enabling, go through UpdateRootRectangle, which lets the
 * scaler on the node set the factor and then drives the rectangle. What counts as root is worked
 * out from the enabled canvases above at each call, not stored.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <string>

#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiUpdate.h"

namespace Platform {

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    UpdateRootRectangle();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = Ref<Camera>(camera);
    UpdateRootRectangle();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    UpdateRootRectangle();
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    // A nested canvas keeps its own stored factor, but it is not reported while an enabled canvas
    // lies above.
    return &root == this ? scaleFactor_ : root.scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // The negated comparison also refuses NaN, for which no comparison holds.
    if (!(factor > 0.0f) || !std::isfinite(factor))
        throw ArgumentOutOfRangeException("Canvas.scaleFactor must be positive and finite, not " + std::to_string(factor));
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    // Calls DriveRectangle, not UpdateRootRectangle: the latter runs the scaler, whose Apply calls
    // back into this method.
    if (isActiveAndEnabled() && isRootCanvas()) DriveRectangle();
}

Canvas* Canvas::Find(const SceneNode& node) {
    for (const Transform* t = &node.transform(); t != nullptr; t = t->parent()) {
        const SceneNode& at = t->sceneNode();
        for (int i = 0; i < at.componentCount(); ++i) {
            Component& c = at.GetComponentAtIndex(i);
            // A disabled canvas is passed over and the search goes on upwards.
            if (typeid(c) == typeid(Canvas) && c.isActiveAndEnabled()) return static_cast<Canvas*>(&c);
        }
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    return p == nullptr || Find(p->sceneNode()) == nullptr;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas()); }

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* p = transform().parent(); p != nullptr;) {
        const Canvas* above = Find(p->sceneNode());
        if (above == nullptr) break;
        root = above;
        // Jumps to the parent of the canvas just found, so the last one found is the topmost.
        p = above->transform().parent();
    }
    return *root;
}

Camera* Canvas::viewCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root.worldCamera_.Get();
}

void Canvas::ForceUpdateCanvases() { UiUpdate::Run(); }

void Canvas::UpdateRootRectangle() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    if (CanvasScaler* scaler = FindExact<CanvasScaler>(sceneNode()); scaler != nullptr && scaler->isActiveAndEnabled())
        scaler->Apply();
    // Needed even after Apply, since SetScaleFactor returns early on an unchanged factor and the
    // screen may still have a new size.
    DriveRectangle();
}

void Canvas::DriveRectangle() {
    if (renderMode_ == RenderMode::WorldSpace) return;
    RectTransform& rect = RequireRectTransform(sceneNode());
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    const Vector2 pixels = camera != nullptr
                               ? camera->pixelRect().size()
                               : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float scale = scaleFactor_;
    rect.SetAnchorMin(Vector2::zero);
    rect.SetAnchorMax(Vector2::zero);
    rect.SetPivot(Vector2(0.5f, 0.5f));
    // A 1920 by 1080 screen at scale 2 gives a 960 by 540 rectangle; the local scale of 2 below
    // brings it back to pixels, centred at (960, 540).
    rect.SetSizeDelta(pixels / scale);
    if (camera == nullptr) {
        rect.SetLocalScale(Vector3(scale, scale, scale));
        rect.SetRotation(Quaternion::identity);
        rect.SetPosition(Vector3(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f));
        return;
    }
    // One pixel at the plane's distance, in world units.
    const Vector3 low = camera->ViewportToWorldPoint(Vector3(0.5f, 0.0f, planeDistance_));
    const Vector3 high = camera->ViewportToWorldPoint(Vector3(0.5f, 1.0f, planeDistance_));
    // If the view is 20 world units high at the plane over 1000 pixels, scale 2 gives 20 / 1000 *
    // 2 = 0.04 per canvas unit, and the 500 units of height span 20 again. A height of zero would
    // divide by zero, so it falls back to the scale.
    const float unit = pixels.y > 0.0f ? (high - low).magnitude() / pixels.y * scale : scale;
    const Transform& view = camera->transform();
    rect.SetLocalScale(Vector3(unit, unit, unit));
    rect.SetRotation(view.rotation());
    rect.SetPosition(view.position() + view.forward() * planeDistance_);
}

void Canvas::Awake() { RequireRectTransform(sceneNode()); }

void Canvas::OnEnable() {
    UiUpdate::AddCanvas(*this);
    UiUpdate::HierarchyChanged();
    UpdateRootRectangle();
}

// Disabling changes which canvas Find gives for the nodes below, just as enabling does.
void Canvas::OnDisable() { UiUpdate::HierarchyChanged(); }

}  // namespace Platform
