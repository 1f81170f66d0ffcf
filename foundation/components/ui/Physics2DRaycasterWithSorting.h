#pragma once
// Physics2DRaycasterWithSorting: the 2D physics raycaster of its node's camera that reports, for
// every collider under the pointer, the sorting of the sprite drawn there, so that the event
// system ranks 2D hits by what is on top: the sorting layer and order of the sprite renderer on
// the hit node, or 0 and 0 for a node without a sprite renderer. Everything else is the base
// raycaster's: the event camera's ray cast in 2D against the final event mask, one result per
// hit in cast order, distance the difference in z between camera and hit node.

#include <vector>

#include "platform/input/Physics2DRaycaster.h"
#include "platform/runtime/Members.h"

namespace Kestrel::Components {

class Physics2DRaycasterWithSorting : public Platform::ComponentT<Physics2DRaycasterWithSorting, Platform::Physics2DRaycaster> {
    PLATFORM_CLASS(Physics2DRaycasterWithSorting, "Kestrel.Components", PLATFORM_BASE(Platform::Physics2DRaycaster))

public:
    void Raycast(const Platform::PointerEventData& eventData, std::vector<Platform::RaycastResult>& results) override;
};

}  // namespace Kestrel::Components
