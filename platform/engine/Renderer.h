#pragma once
// Renderer: the base of the components that draw (mesh, sprite and line renderers): an enabled
// flag, the materials, the sorting layer and order, and the world bounds of what is drawn.
// Headless nothing is drawn; these are the values the drawing would use.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"

namespace Platform {

class Renderer : public Component {
    PLATFORM_CLASS(Renderer, "Platform", PLATFORM_BASE(Component), PLATFORM_PROPERTY(enabled, enabled, SetEnabled),
                   PLATFORM_PROPERTY(sharedMaterials, sharedMaterials, SetSharedMaterials),
                   PLATFORM_PROPERTY(sortingLayerName, sortingLayerName, SetSortingLayerName),
                   PLATFORM_PROPERTY(sortingOrder, sortingOrder, SetSortingOrder))

public:
    bool enabled() const noexcept { return enabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledSelf(enabled); }

    // The first material; null when there is none or it was destroyed.
    Material* sharedMaterial() const;
    // Replaces the first material (making the list one long when it was empty).
    void SetSharedMaterial(Ref<Material> material);
    const std::vector<Ref<Material>>& sharedMaterials() const noexcept { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }
    // A copy of the list, to change and give back with SetMaterials (which replaces it).
    std::vector<Ref<Material>> materials() const { return materials_; }
    void SetMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }

    // This renderer's own copy of its first material: made on first use from the shared one
    // (named "<name> (Instance)"; a new unnamed material when there is none) and put in place of
    // the shared one; later calls return the same copy while it is the first material.
    Material& material();

    // Stored as the original engine did, in 16 bits: clamped to -32768..32767.
    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order);
    int sortingLayerID() const noexcept { return sortingLayerId_; }
    void SetSortingLayerID(int id) noexcept { sortingLayerId_ = id; }
    // An unknown name selects "Default".
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    // The world-space box around what the renderer draws; at the node's position with zero size
    // when it draws nothing.
    virtual Bounds bounds() const = 0;

    // Whether some camera sees it. Headless every renderer counts as seen, unless a test says
    // otherwise; a copy starts visible.
    bool visible() const noexcept { return visible_; }
    void SetVisibleForTests(bool visible) noexcept { visible_ = visible; }

protected:
    Renderer() = default;
    // A copy shares the materials but not the instance (its material() makes its own).
    Renderer(const Renderer& other);

    // A zero-size box at the node's world position.
    Bounds EmptyBounds() const;

private:
    std::vector<Ref<Material>> materials_;
    Ref<Material> instance_;
    int sortingOrder_ = 0;
    int sortingLayerId_ = 0;
    bool visible_ = true;
};

}  // namespace Platform
