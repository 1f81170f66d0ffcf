#pragma once
// GraphicRaycaster: the raycaster of the canvas on its node. The pointer hits the graphics whose
// nearest canvas is this one, that are drawn (depth -1: not), raycast targets, hold the point in
// their rectangle and whose raycast filters and canvas groups let it through
// (Graphic::Raycast); through a camera only inside the camera's pixel rectangle. Hits come
// highest depth first, each at its distance along the camera's ray (0 on overlay canvases); with
// ignoreReversedGraphics a graphic whose back faces the viewer is skipped, and one behind the
// camera always is. Results carry the canvas's sorting order; overlay canvases rank before what
// cameras see.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/Raycaster.h"
#include "platform/runtime/Members.h"

namespace Platform {

class Canvas;
class Graphic;

class GraphicRaycaster final : public ComponentT<GraphicRaycaster, Raycaster> {
    PLATFORM_CLASS(GraphicRaycaster, "Platform", PLATFORM_FIELD(ignoreReversedGraphics))

public:
    bool ignoreReversedGraphics = true;

    // The canvas's view camera (none for overlay canvases).
    Camera* eventCamera() const override;
    std::optional<int> overlayOrder() const override;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

private:
    Canvas* canvas() const;
    // The canvas's own graphics in hierarchy order, gathered again after hierarchy changes.
    const std::vector<Ref<Graphic>>& Graphics(const Canvas& canvas);
    void Collect(const Transform& t, const Canvas& canvas);

    std::vector<Ref<Graphic>> graphics_;
    std::optional<std::uint64_t> graphicsGeneration_;
    std::vector<const Graphic*> hits_;  // scratch
};

}  // namespace Platform
