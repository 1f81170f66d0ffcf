/*
 * Converts between camera settings and the world or screen area they show. The orthographic
 * functions work from the camera's half height and aspect, while the perspective sizing functions
 * take plain numbers and the current screen's shape, without a camera. Functions that take a
 * camera pass it through one check before using it.
 */
#include "foundation/math/geometry/CameraUtil.h"

#include "foundation/math/geometry/MatrixUtil.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {

namespace {
// A template so that const and mutable cameras share the check and keep their constness.
template <class C>
C& Present(C* camera) {
    if (!Platform::IsPresent(camera)) throw Platform::ArgumentNullException("camera");
    return *camera;
}

// Half the visible height at distance 1; a field of view of 90 degrees gives 1.
float HalfFovTan(float fieldOfView) { return Platform::FloatMath::Tan(fieldOfView * 0.5f * Platform::FloatMath::Deg2Rad); }
// Returned as float so that the ratios below are not integer divisions, where 1080 / 1920 would be
// 0.
float ScreenWidth() { return static_cast<float>(Platform::Screen::width()); }
float ScreenHeight() { return static_cast<float>(Platform::Screen::height()); }
}  // namespace

void CameraUtil::SetBounds(Camera* camera, Vector2 bottomLeft, Vector2 topRight) {
    Camera& cam = Present(camera);
    // The orthographic size is half the visible height: corners (0, 0) and (16, 8) give size 4 and
    // centre (8, 4).
    cam.SetOrthographicSize((topRight.y - bottomLeft.y) / 2.0f);
    Platform::Transform& transform = cam.transform();
    const Vector2 center = bottomLeft + (topRight - bottomLeft) / 2.0f;
    transform.SetPosition({center.x, center.y, transform.position().z});
}

float CameraUtil::GetOrthographicWidth(const Camera* camera) {
    const Camera& cam = Present(camera);
    return 2.0f * cam.orthographicSize() * cam.aspect();
}

float CameraUtil::GetAlignedPositionXMin(const Camera* camera, float x) {
    return x + GetOrthographicWidth(camera) / 2.0f;
}

Platform::Vector2 CameraUtil::GetOrthographicSize(const Camera* camera) {
    const Camera& cam = Present(camera);
    const float height = 2.0f * cam.orthographicSize();
    return {height * cam.aspect(), height};
}

Platform::Bounds CameraUtil::GetOrthographicBounds(const Camera* camera) {
    const Vector2 size = GetOrthographicSize(camera);
    // The camera is used directly here because GetOrthographicSize on the line before has already
    // checked it.
    return {camera->transform().position(), {size.x, size.y, 0.0f}};
}

CameraMatrixData CameraUtil::GetSettings(const Camera* camera) {
    const Camera& cam = Present(camera);
    return {cam.transform().localToWorldMatrix(), cam.fieldOfView()};
}

void CameraUtil::SetSettings(Camera* camera, const CameraMatrixData& matrixData) {
    Camera& cam = Present(camera);
    Platform::Transform& transform = cam.transform();
    transform.SetPosition(MatrixUtil::Position(matrixData.TransformMatrix));
    transform.SetRotation(MatrixUtil::Rotation(matrixData.TransformMatrix));
    cam.SetFieldOfView(matrixData.Fov);
}

Platform::Bounds CameraUtil::ScreenRectangle(const Platform::Bounds& b, const Camera* camera) {
    const Camera& cam = Present(camera);
    const Platform::Vector3 min = b.min(), max = b.max();
    const Platform::Vector3 corners[] = {
        {min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z}, {min.x, max.y, min.z},
        {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z},
    };
    // Starts as a point at the first projected corner; starting from an empty default box would
    // pull the screen origin into the result. The other seven corners are needed because rotation
    // or perspective can make any of them the outermost.
    Platform::Bounds screen(cam.WorldToScreenPoint(corners[0]), Platform::Vector3::zero);
    for (int i = 1; i < 8; ++i) screen.Encapsulate(cam.WorldToScreenPoint(corners[i]));
    return screen;
}

float CameraUtil::ViewportPointToWorld(const Camera* camera, float viewportX, float viewportY, float posZ) {
    const Camera& cam = Present(camera);
    const Platform::Vector3 position = cam.transform().position();
    // Converting back to world space needs a distance from the camera, not a world z, so posZ is
    // first turned into that depth.
    const float depth = cam.WorldToViewportPoint({position.x, position.y, posZ}).z;
    return cam.ViewportToWorldPoint({viewportX, viewportY, depth}).x;
}

// Takes the full visible width and halves it. On a 1920 by 1080 screen, 90 degrees and width 16
// give 4.5; CalculateViewHalfWidthSize turns 4.5 back into 8.
float CameraUtil::CalculateZDistanceForHalfWidth(float fieldOfView, float frustrumWidth) {
    return ScreenHeight() / ScreenWidth() * frustrumWidth * 0.5f / HalfFovTan(fieldOfView);
}

float CameraUtil::CalculateZDistanceForOrtho(float fieldOfView, float orthoSize) {
    return orthoSize / HalfFovTan(fieldOfView);
}

float CameraUtil::CalculateViewHalfWidthSize(float fieldOfView, float zDepth) {
    return HalfFovTan(fieldOfView) * zDepth * (ScreenWidth() / ScreenHeight());
}

float CameraUtil::CalculateOrthoSize(float fieldOfView, float zDepth) { return HalfFovTan(fieldOfView) * zDepth; }

}  // namespace Kestrel::Engine
