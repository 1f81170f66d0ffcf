#pragma once
// Canvas: the root of a UI: the elements below it (graphics on rectangle transforms) are drawn
// by it. A root canvas in screen space (overlay, or in front of a camera) sizes its own
// rectangle to the screen: its rect is the screen (the camera's pixel rectangle) divided by the
// scale factor, and one canvas unit is scaleFactor pixels. Overlay canvases sit at screen pixel
// coordinates in world space (no camera converts their points); camera canvases sit
// planeDistance in front of their camera, facing it; world-space canvases are placed like any
// node. A canvas below another canvas takes its root's scale factor.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
PLATFORM_ENUM(RenderMode, "Platform", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas final : public ComponentT<Canvas, Behaviour> {
    PLATFORM_CLASS(Canvas, "Platform", PLATFORM_PROPERTY(renderMode, renderMode, SetRenderMode),
                   PLATFORM_PROPERTY(planeDistance, planeDistance, SetPlaneDistance),
                   PLATFORM_PROPERTY(scaleFactor, scaleFactor, SetScaleFactor),
                   PLATFORM_PROPERTY(referencePixelsPerUnit, referencePixelsPerUnit, SetReferencePixelsPerUnit),
                   PLATFORM_PROPERTY(sortingOrder, sortingOrder, SetSortingOrder),
                   PLATFORM_PROPERTY(overrideSorting, overrideSorting, SetOverrideSorting),
                   PLATFORM_PROPERTY(pixelPerfect, pixelPerfect, SetPixelPerfect),
                   PLATFORM_FIELD(worldCamera_, PLATFORM_PRIVATE, PLATFORM_NAME("worldCamera")))

public:
    RenderMode renderMode() const noexcept { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera of a camera canvas (and the one world-space points are seen through).
    Camera* worldCamera() const noexcept { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const noexcept { return planeDistance_; }
    void SetPlaneDistance(float distance);

    // The root's scale factor for a nested canvas.
    float scaleFactor() const;
    // Positive and finite (ArgumentOutOfRangeException otherwise); a root screen canvas resizes.
    void SetScaleFactor(float factor);
    // Pixels of a sprite that make one canvas unit at scale factor 1; 100 at first.
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) noexcept { referencePixelsPerUnit_ = value; }
    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }
    bool overrideSorting() const noexcept { return overrideSorting_; }
    void SetOverrideSorting(bool value) noexcept { overrideSorting_ = value; }
    // Graphics draw on whole screen pixels (Graphic::PixelAdjustedRect).
    bool pixelPerfect() const noexcept { return pixelPerfect_; }
    void SetPixelPerfect(bool value) noexcept { pixelPerfect_ = value; }

    // True when no enabled canvas lies above this one.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The camera screen points of this canvas go through: none for overlay canvases (and camera
    // canvases without a camera), else the world camera.
    Camera* viewCamera() const;

    // The nearest enabled canvas on node or above it, or null.
    static Canvas* Find(const SceneNode& node);
    // Runs the UI's layout phase now (UiUpdate::Run).
    static void ForceUpdateCanvases();

    // For a root screen canvas: applies the scaler on its node and sizes the rectangle to the
    // screen. Nothing for other canvases.
    void UpdateRootRectangle();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sizes and places the rectangle of a root screen canvas.
    void DriveRectangle();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool pixelPerfect_ = false;
};

}  // namespace Platform
