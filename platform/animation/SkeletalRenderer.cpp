/*
 * Fills the renderer's materials from the atlases, in their order, skipping null atlases.
 */
#include "platform/animation/SkeletalRenderer.h"

#include <vector>

namespace Platform {

void SkeletalRenderer::OnInitialized() {
    // Not null here: Initialize returns before calling OnInitialized when there is no data.
    const SkeletonData* data = skeletonData();
    if (data->atlases.empty()) return;
    std::vector<Ref<Material>> materials;
    for (const Ref<SkeletonAtlas>& atlas : data->atlases)
        if (atlas) materials.emplace_back(atlas->PrimaryMaterial());
    SetSharedMaterials(std::move(materials));
}

}  // namespace Platform
