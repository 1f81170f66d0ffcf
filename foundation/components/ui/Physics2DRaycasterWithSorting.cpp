/*
 * Lets the base raycast append its hits, then overwrites their sorting fields from the sprite on
 * each hit node.
 */
#include "foundation/components/ui/Physics2DRaycasterWithSorting.h"

#include <cstddef>

#include "platform/engine/SpriteRenderer.h"

namespace Kestrel::Components {

void Physics2DRaycasterWithSorting::Raycast(const Platform::PointerEventData& eventData,
                                            std::vector<Platform::RaycastResult>& results) {
    // The list may already hold entries; with 3 before and 5 after the base call, only indices 3
    // and 4 are touched.
    const std::size_t first = results.size();
    ComponentT::Raycast(eventData, results);
    for (std::size_t i = first; i < results.size(); ++i) {
        Platform::RaycastResult& result = results[i];
        const Platform::SceneNode* node = result.node.Get();
        const Platform::SpriteRenderer* sprite = node != nullptr ? node->GetComponent<Platform::SpriteRenderer>() : nullptr;
        // Without a sprite the base raycast's values stay.
        if (sprite == nullptr) continue;
        result.sortingLayer = sprite->sortingLayerID();
        result.sortingOrder = sprite->sortingOrder();
    }
}

}  // namespace Kestrel::Components
