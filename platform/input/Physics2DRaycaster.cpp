/*
 * Casts the ray of the camera on its own node into 2D physics and appends one result for each hit
 * returned; without a camera or a usable ray it appends nothing. Each result takes its sorting
 * values from the node's renderer or sorting group, for the event system to rank by.
 */
#include "platform/input/Physics2DRaycaster.h"

#include <cmath>

#include "platform/engine/Ray.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/input/EventData.h"
#include "platform/physics2d/Physics2D.h"

namespace Platform {

// With a culling mask of 0110 and an eventMask of 0011 in binary, 0010 is left; the default of -1
// leaves the culling mask as it is.
int Physics2DRaycaster::finalEventMask() const {
    const Camera* camera = eventCamera();
    return camera != nullptr ? camera->cullingMask() & eventMask : eventMask;
}

Camera* Physics2DRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = eventCamera();
    if (camera == nullptr) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.0f));
    const float length = camera->farClipPlane() - camera->nearClipPlane();
    // Written as !(length >= 0) so that a NaN length is turned away too, which length < 0 would
    // let through.
    if (!std::isfinite(ray.origin().x) || !std::isfinite(ray.origin().y) || !(length >= 0.0f)) return;
    const float cameraZ = camera->transform().position().z;
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(Vector2(ray.origin()), Vector2(ray.direction()), length,
                                                         finalEventMask())) {
        RaycastResult result;
        SceneNode& node = hit.collider->sceneNode();
        result.node = Ref<SceneNode>(node);
        result.module = Ref<Raycaster>(this);
        // Measured to the node, since a 2D hit point has no z: a camera at -10 and a node at 2
        // give 12.
        result.distance = std::fabs(cameraZ - node.transform().position().z);
        result.index = static_cast<float>(results.size());
        result.worldPosition = Vector3(hit.point.x, hit.point.y, 0.0f);
        result.worldNormal = Vector3(hit.normal.x, hit.normal.y, 0.0f);
        result.screenPosition = eventData.position;
        // Drawn order decides what is on top: a grouped renderer is drawn where its group is.
        if (const Renderer* renderer = node.GetComponent<Renderer>()) {
            result.sortingLayer = renderer->sortingLayerID();
            result.sortingOrder = renderer->sortingOrder();
            // Asked only for a node with a renderer; others keep layer and order 0.
            if (const SortingGroup* group = SortingGroup::OutermostOf(node)) {
                result.sortingLayer = group->sortingLayerID();
                result.sortingOrder = group->sortingOrder();
            }
        }
        results.push_back(std::move(result));
    }
}

}  // namespace Platform
