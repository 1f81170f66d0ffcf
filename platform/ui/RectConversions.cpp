/*
 * Casts a screen point onto a rectangle's plane, then takes the hit into the rectangle's own space
 * for containment tests and pixel snapping. The conversions build on one another, and a failed
 * plane hit passes down the chain as false. The camera given must be the one the rectangle is seen
 * through, or null for an overlay canvas.
 */
#include "platform/ui/RectConversions.h"

#include <cmath>

#include "platform/engine/FloatMath.h"
#include "platform/ui/Canvas.h"

namespace Platform {

bool RectConversions::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                         const Camera* camera, Vector3& world) {
    Vector3 origin{screenPoint.x, screenPoint.y, -100.0f};
    Vector3 direction = Vector3::forward;
    if (camera != nullptr) {
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        origin = ray.origin();
        direction = ray.direction();
    }
    const Vector3 normal = rect.rotation() * Vector3::back;
    const float facing = Vector3::Dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    // Solves for the step along the ray that reaches the plane. Without a camera, an unrotated
    // rectangle at z 0 gives facing -1 and -100 / -1 = 100, so the hit lies at z 0.
    const float distance = Vector3::Dot(rect.position() - origin, normal) / facing;
    // Without a camera a negative distance is accepted, so rectangles nearer than the start at z
    // -100 can still be hit.
    if (camera != nullptr && distance < 0.0f) return false;
    world = origin + direction * distance;
    return true;
}

bool RectConversions::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                         const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 inside = rect.InverseTransformPoint(world);
    local = Vector2(inside.x, inside.y);
    return true;
}

bool RectConversions::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 RectConversions::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Rect RectConversions::PixelAdjustRect(const RectTransform& rect, const Canvas& canvas) {
    const Camera* camera = canvas.viewCamera();
    const std::array<Vector3, 4> corners = rect.WorldCorners();
    Vector2 low = Vector2::positiveInfinity;
    Vector2 high = Vector2::negativeInfinity;
    for (const Vector3& corner : corners) {
        const Vector2 screen = WorldToScreenPoint(camera, corner);
        const Vector2 snapped(FloatMath::Round(screen.x), FloatMath::Round(screen.y));
        Vector2 local;
        // One corner that cannot be projected back drops the snapping for the whole rectangle.
        if (!ScreenPointToLocalPointInRectangle(rect, snapped, camera, local)) return rect.rect();
        low = Vector2::Min(low, local);
        high = Vector2::Max(high, local);
    }
    // The bounds of the snapped corners, whatever their order: at scale 1, edges at 10.3 and 50.6
    // snap to 10 and 51, so the width grows from 40.3 to 41.
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace Platform
