/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * OnEnable and OnDisable maintain the list, and Main and allCameras filter it again when asked.
 * The conversions work from the node's position and rotation and from HalfExtentsAt, which hides
 * the difference between orthographic and perspective. The screen forms are built on the viewport
 * forms through pixelRect, so a change of screen size or rect shows in the next call.
 */
#include "platform/engine/Camera.h"

#include <algorithm>

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Arithmetic.h"

namespace Platform {

namespace {

// The cameras enabled on active nodes. The raw pointer finds an entry while its camera is being
// disabled; the Ref keeps a camera that vanished without OnDisable from being handed out.
struct EnabledCamera {
    Camera* camera;
    Ref<Camera> ref;
};

std::vector<EnabledCamera>& EnabledCameras() {
    static std::vector<EnabledCamera> cameras;
    return cameras;
}

}  // namespace

// When several cameras carry the tag, the one enabled earliest wins, because OnEnable appends at
// the end.
Camera* Camera::Main() {
    for (const auto& entry : EnabledCameras())
        if (Camera* c = entry.ref.Get(); c != nullptr && c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag))
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (const auto& entry : EnabledCameras())
        if (Camera* c = entry.ref.Get(); c != nullptr && c->isActiveAndEnabled()) cameras.push_back(c);
    return cameras;
}

// Counts through allCameras, so both apply the same filter; it builds the whole list each time.
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::OnEnable() {
    // Runs once per process, so that enabling many cameras adds a single reset hook.
    static const bool resetHooked = [] {
        FrameHooks::AddReset([] { EnabledCameras().clear(); });
        return true;
    }();
    (void)resetHooked;
    auto& cameras = EnabledCameras();
    // Guards against a second entry for the same camera, which would make allCameras return it
    // twice.
    if (std::none_of(cameras.begin(), cameras.end(), [this](const EnabledCamera& e) { return e.camera == this; }))
        cameras.push_back({this, Ref<Camera>(*this)});
}

void Camera::OnDisable() {
    // Also sweeps out entries whose camera is gone, which never removed themselves.
    std::erase_if(EnabledCameras(), [this](const EnabledCamera& e) { return e.camera == this || !e.ref; });
}

// ---- Projection -----------------------------------------------------------------------------

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = FloatMath::Clamp(degrees, 0.00001f, 179.0f); }

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    const Rect pixels = pixelRect();
    return pixels.width / pixels.height;
}

// From here on the aspect no longer follows the screen or the rect, until ResetAspect clears the
// flag.
void Camera::SetAspect(float aspect) noexcept {
    aspect_ = aspect;
    aspectSet_ = true;
}

// Orthographic cameras ignore distance. In perspective the extents grow with it: a field of view
// of 60 at distance 10 gives a half height of 10 * tan(30°), about 5.77, and with aspect 2 a half
// width of about 11.55.
Vector2 Camera::HalfExtentsAt(float distance) const {
    const float halfHeight =
        orthographic_ ? orthographicSize_ : distance * FloatMath::Tan(fieldOfView_ * FloatMath::Deg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

// ---- Place on the screen --------------------------------------------------------------------

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

// Stored as fractions of the current screen, so the pixel size changes if the screen is resized
// later.
void Camera::SetPixelRect(Rect pixels) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rect_ = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::pixelWidth() const { return SaturatingCast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return SaturatingCast<int>(pixelRect().height); }

// ---- Matrices -------------------------------------------------------------------------------

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The right-hand factor applies first: the world is moved so that the camera sits at the
    // origin, then turned back by its rotation. The other order would rotate about the world's
    // origin.
    Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) * Matrix4x4::Translate(-t.position());
    // Camera space looks along -z.
    m.m20 = -m.m20;
    m.m21 = -m.m21;
    m.m22 = -m.m22;
    m.m23 = -m.m23;
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        // The distance has no influence in the orthographic case, so 0 serves.
        const Vector2 half = HalfExtentsAt(0.0f);
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

// ---- Point conversions ----------------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    // The extents are taken at the point's own depth, which gives the perspective division. Behind
    // a perspective camera z and the extents are negative, so x and y come out mirrored; the sign
    // of the returned z tells the cases apart.
    const Vector2 half = HalfExtentsAt(local.z);
    // Maps -half..half to 0..1: with half (10, 5), local (5, 0, 3) becomes (0.75, 0.5, 3).
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    // Reverses WorldToViewportPoint by using the extents at the same depth. In perspective a z of
    // 0 makes them zero, so x and y have no effect and the result is the camera's position.
    const Vector2 half = HalfExtentsAt(viewport.z);
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = pixelRect();
    // A camera on the right half of an 800 pixel wide screen has x = 400 and width = 400, so
    // viewport x 0.5 lands on pixel 600.
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = pixelRect();
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    const Transform& t = transform();
    // Orthographic rays are all parallel. In perspective the direction runs from the camera's
    // position to the point on the near plane, so it differs with the viewport point.
    return Ray(origin, orthographic_ ? t.forward() : origin - t.position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace Platform
