#pragma once
// Conversions between screen points (pixels from the screen's lower-left corner) and UI
// rectangles. With a camera, a screen point is the camera's ray through it; without one (overlay
// canvases) it is the world point (x, y) itself, seen straight along +z.

#include "platform/engine/Camera.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class Canvas;

class RectConversions {
public:
    RectConversions() = delete;

    // Where the screen point's ray meets the rectangle's plane; false when it runs along the
    // plane (or, through a camera, meets it behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    // The same point in the rectangle's own space (its pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    // True when the point falls inside rect() (minimum edges in, maximum edges out).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

    // rect() with its corners moved to whole screen pixels of the canvas.
    static Rect PixelAdjustRect(const RectTransform& rect, const Canvas& canvas);
};

}  // namespace Platform
