#pragma once
// Camera: the view of the scene that would be drawn. It looks along its node's forward (+z
// local) with its node's up; the node's scale plays no part. Orthographic cameras see a box of
// half-height orthographicSize; perspective ones a frustum of vertical fieldOfView (degrees).
//
// Points: viewport (0, 0) is the bottom-left and (1, 1) the top-right of the camera's rect;
// screen points are pixels from the screen's bottom-left; in both z is the distance in world
// units along the camera's forward. Camera space (worldToCameraMatrix) looks along -z, and
// projectionMatrix maps it to clip space with z in [-1, 1], as the original engine's matrices do.
//
// Main() and allCameras() know the cameras that are enabled on nodes active in the hierarchy,
// in the order they became so.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Vector3.h"

namespace Platform {

class Camera final : public ComponentT<Camera> {
    PLATFORM_CLASS(Camera, "Platform", PLATFORM_FIELD(orthographic_, PLATFORM_NAME("orthographic")),
                   PLATFORM_FIELD(orthographicSize_, PLATFORM_NAME("orthographicSize")),
                   PLATFORM_FIELD(nearClipPlane_, PLATFORM_NAME("nearClipPlane")),
                   PLATFORM_FIELD(farClipPlane_, PLATFORM_NAME("farClipPlane")), PLATFORM_FIELD(depth_, PLATFORM_NAME("depth")),
                   PLATFORM_FIELD(cullingMask_, PLATFORM_NAME("cullingMask")),
                   PLATFORM_FIELD(backgroundColor_, PLATFORM_NAME("backgroundColor")),
                   PLATFORM_FIELD(renderTarget_, PLATFORM_NAME("renderTarget")))

public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active node tagged "MainCamera"; null when there is none.
    static Camera* Main();
    // The enabled cameras on active nodes (valid for the current frame).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    // ---- Projection ---------------------------------------------------------------------------
    bool orthographic() const noexcept { return orthographic_; }
    void SetOrthographic(bool orthographic) noexcept { orthographic_ = orthographic; }
    // Half the visible height in world units.
    float orthographicSize() const noexcept { return orthographicSize_; }
    void SetOrthographicSize(float size) noexcept { orthographicSize_ = size; }
    // Vertical, in degrees; clamped to 0.00001..179.
    float fieldOfView() const noexcept { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const noexcept { return nearClipPlane_; }
    void SetNearClipPlane(float distance) noexcept { nearClipPlane_ = distance; }
    float farClipPlane() const noexcept { return farClipPlane_; }
    void SetFarClipPlane(float distance) noexcept { farClipPlane_ = distance; }
    // Width / height: the pixel rect's unless set; ResetAspect returns to that.
    float aspect() const;
    void SetAspect(float aspect) noexcept;
    void ResetAspect() noexcept { aspectSet_ = false; }

    // ---- Place on the screen ------------------------------------------------------------------
    // The viewport rect as fractions of the screen; (0, 0, 1, 1) at first.
    Rect rect() const noexcept { return rect_; }
    void SetRect(Rect rect) noexcept { rect_ = rect; }
    // The viewport rect in screen pixels.
    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    Color backgroundColor() const noexcept { return backgroundColor_; }
    void SetBackgroundColor(Color color) noexcept { backgroundColor_ = color; }
    // Layers drawn, one bit per layer; all at first.
    int cullingMask() const noexcept { return cullingMask_; }
    void SetCullingMask(int mask) noexcept { cullingMask_ = mask; }
    // Draw order among cameras (lower first).
    float depth() const noexcept { return depth_; }
    void SetDepth(float depth) noexcept { depth_ = depth; }
    // Where the camera draws: a render texture, or the screen when null (none set, or destroyed).
    // Nothing is drawn headless. A copy shares the target.
    RenderTexture* renderTarget() const noexcept { return renderTarget_.Get(); }
    void SetRenderTarget(Ref<RenderTexture> target) noexcept { renderTarget_ = std::move(target); }

    // ---- Matrices -----------------------------------------------------------------------------
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // ---- Point conversions --------------------------------------------------------------------
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point: along forward when orthographic, away from the
    // camera's position when perspective.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the visible width and height at distance along forward.
    Vector2 HalfExtentsAt(float distance) const;

    bool orthographic_ = false;
    bool aspectSet_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float aspect_ = 1.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    Ref<RenderTexture> renderTarget_;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
};

}  // namespace Platform
