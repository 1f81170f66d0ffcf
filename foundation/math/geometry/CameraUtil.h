#pragma once
// Fitting cameras to regions of the 2D world and converting between their view and world
// rectangles; a camera's placement and field of view kept as one value. Angles are degrees;
// screen sizes are the engine's current screen in pixels. Main thread only.
//
// Every operation takes the camera by pointer and throws ArgumentNullException "camera" when it
// is null or destroyed.

#include "platform/engine/Bounds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"

namespace Kestrel::Engine {

// A camera's local-to-world matrix and vertical field of view (degrees).
struct CameraMatrixData {
    Platform::Matrix4x4 TransformMatrix;
    float Fov = 0.0f;

    friend bool operator==(const CameraMatrixData& a, const CameraMatrixData& b) {
        return a.TransformMatrix.Equals(b.TransformMatrix) && a.Fov == b.Fov;
    }
};

struct CameraUtil {
    using Camera = Platform::Camera;
    using Vector2 = Platform::Vector2;

    CameraUtil() = delete;

    // Fits an orthographic camera's height to the rectangle and centres it there, keeping its z;
    // the width follows from the aspect.
    static void SetBounds(Camera* camera, Vector2 bottomLeft, Vector2 topRight);
    static float GetOrthographicWidth(const Camera* camera);
    // The camera x at which the view's left edge lies at x.
    static float GetAlignedPositionXMin(const Camera* camera, float x);
    // The visible world width and height.
    static Vector2 GetOrthographicSize(const Camera* camera);
    // Centred on the camera, of the visible size, flat in z.
    static Platform::Bounds GetOrthographicBounds(const Camera* camera);

    static CameraMatrixData GetSettings(const Camera* camera);
    // World position and rotation from the matrix, then the field of view; the scale stays.
    static void SetSettings(Camera* camera, const CameraMatrixData& matrixData);

    // The screen-space box (pixels in x and y, depth in z) around the eight corners of b.
    static Platform::Bounds ScreenRectangle(const Platform::Bounds& b, const Camera* camera);
    // The world x of the viewport point at the viewport depth of (camera x, camera y, posZ).
    static float ViewportPointToWorld(const Camera* camera, float viewportX, float viewportY, float posZ);

    // Perspective sizing; a zero screen size or field of view gives non-finite results.
    static float CalculateZDistanceForHalfWidth(float fieldOfView, float frustrumWidth);
    // The distance at which a perspective camera sees the height of an orthographic one.
    static float CalculateZDistanceForOrtho(float fieldOfView, float orthoSize);
    static float CalculateViewHalfWidthSize(float fieldOfView, float zDepth);
    static float CalculateFrustrumWidth(float fieldOfView, float zDepth) {
        return 2.0f * CalculateViewHalfWidthSize(fieldOfView, zDepth);
    }
    static float CalculateOrthoSize(float fieldOfView, float zDepth);
};

}  // namespace Kestrel::Engine
