/*
 * Finds which graphics of one canvas lie under the pointer and appends them to the caller's
 * results, highest depth first. Raycast takes candidates from a list cached per hierarchy
 * generation, filters them with Graphic::depth and Graphic::Raycast, sorts them, then works out
 * the distance and world position of each. The same path serves canvases with and without a
 * camera; without one, the distance stays 0.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Ray.h"
#include "platform/input/EventData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiUpdate.h"

namespace Platform {

Canvas* GraphicRaycaster::canvas() const { return FindExact<Canvas>(sceneNode()); }

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c != nullptr ? c->viewCamera() : nullptr;
}

std::optional<int> GraphicRaycaster::overlayOrder() const {
    const Canvas* c = canvas();
    if (c == nullptr || c->rootCanvas().renderMode() != RenderMode::ScreenSpaceOverlay) return std::nullopt;
    return c->sortingOrder();
}

// The stored generation starts empty, so the first call gathers the list. The cache is keyed by
// generation alone, so the canvas passed must be the one on this node.
const std::vector<Ref<Graphic>>& GraphicRaycaster::Graphics(const Canvas& canvas) {
    const std::uint64_t generation = UiUpdate::hierarchyGeneration();
    if (graphicsGeneration_ != generation) {
        graphics_.clear();
        Collect(canvas.transform(), canvas);
        graphicsGeneration_ = generation;
    }
    return graphics_;
}

// An inactive node ends its whole branch. Disabled graphics are still gathered, and
// Graphic::Raycast rejects them later. Nested canvases are walked through, but graphics that name
// another canvas as their nearest are left out.
void GraphicRaycaster::Collect(const Transform& t, const Canvas& canvas) {
    const SceneNode& node = t.sceneNode();
    if (!node.activeInHierarchy()) return;
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&node.GetComponentAtIndex(i));
        if (graphic != nullptr && graphic->canvas() == &canvas) graphics_.emplace_back(*graphic);
    }
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i), canvas);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Canvas* c = canvas();
    if (c == nullptr || !c->isActiveAndEnabled()) return;
    const Camera* camera = eventCamera();
    const Vector2 point = eventData.position;
    if (camera != nullptr && !camera->pixelRect().Contains(point)) return;

    hits_.clear();
    for (const Ref<Graphic>& ref : Graphics(*c)) {
        const Graphic* graphic = ref.Get();
        if (graphic != nullptr && graphic->depth() != -1 && graphic->Raycast(point, camera)) hits_.push_back(graphic);
    }
    // Being stable, the sort leaves graphics of equal depth in the order they were gathered.
    std::stable_sort(hits_.begin(), hits_.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });

    const Ray ray = camera != nullptr ? camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f))
                                      : Ray(Vector3(point.x, point.y, 0.0f), Vector3::forward);
    const Vector3 viewDirection = camera != nullptr ? camera->transform().forward() : Vector3::forward;
    for (const Graphic* graphic : hits_) {
        const Transform& t = graphic->transform();
        const Vector3 forward = t.forward();
        // Written as a negation so that a graphic seen exactly edge-on, with a dot product of 0,
        // is skipped as well.
        if (ignoreReversedGraphics && !(Vector3::Dot(forward, viewDirection) > 0.0f)) continue;
        float distance = 0.0f;
        if (camera != nullptr) {
            const float facing = Vector3::Dot(forward, ray.direction());
            // The ray runs almost parallel to the graphic's plane, and the division below would
            // give a huge or infinite distance.
            if (std::fabs(facing) < 1e-6f) continue;
            // Intersects the ray with the graphic's plane. With the origin at z -10, the ray along
            // +z and a graphic at z 5 facing +z, this is 15 / 1 = 15; turned around, it is -15 /
            // -1, again 15.
            distance = Vector3::Dot(forward, t.position() - ray.origin()) / facing;
            if (distance < 0.0f) continue;
        }
        RaycastResult result;
        result.node = Ref<SceneNode>(graphic->sceneNode());
        result.module = Ref<Raycaster>(this);
        result.distance = distance;
        // The index counts what the list already holds: after three earlier results, the first hit
        // here gets 3.
        result.index = static_cast<float>(results.size());
        result.depth = graphic->depth();
        result.sortingOrder = c->sortingOrder();
        result.worldPosition = camera != nullptr ? ray.GetPoint(distance) : Vector3(point.x, point.y, t.position().z);
        result.worldNormal = -forward;
        result.screenPosition = point;
        results.push_back(std::move(result));
    }
    hits_.clear();
}

}  // namespace Platform
