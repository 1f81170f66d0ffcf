/*
 * Writes the node's position at most once per pointer record, and only its x and y come from the
 * camera's conversion.
 */
#include "foundation/components/input/PointerMove.h"

namespace Corvane::Lib::Util {

using Platform::Vector2;
using Platform::Vector3;

void MoveWithPointer(Platform::Transform& transform, const Platform::PointerEventData& eventData, bool centered) {
    const Platform::Camera* camera = eventData.pressCamera.Get();
    if (camera == nullptr) return;
    const auto world = [camera](Vector2 p) { return camera->ScreenToWorldPoint(Vector3(p.x, p.y, 0.0f)); };
    const Vector3 position = transform.position();
    if (centered) {
        const Vector3 at = world(eventData.position);
        transform.SetPosition(Vector3(at.x, at.y, position.z));
    } else {
        // Subtracting two converted points leaves only the distance between them: at 100 pixels to
        // the unit, a delta of (50, 0) adds 0.5 to x.
        const Vector3 moved = world(eventData.position) - world(eventData.position - eventData.delta);
        transform.SetPosition(Vector3(position.x + moved.x, position.y + moved.y, position.z));
    }
}

}  // namespace Corvane::Lib::Util
