#pragma once
// SortingGroup: draws the renderers on its node and below it as one unit among the others,
// placed by the group's sorting layer and order instead of their own (which then order them
// only inside the group). Headless this is data: the 2D pointer ray cast ranks a grouped
// renderer by OutermostOf(its node).

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Platform {

class SceneNode;

class SortingGroup final : public ComponentT<SortingGroup> {
    PLATFORM_CLASS(SortingGroup, "Platform", PLATFORM_PROPERTY(sortingLayerName, sortingLayerName, SetSortingLayerName),
                   PLATFORM_PROPERTY(sortingOrder, sortingOrder, SetSortingOrder))

public:
    // Stored in 16 bits as a renderer's: clamped to -32768..32767.
    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order);
    int sortingLayerID() const noexcept { return sortingLayerId_; }
    void SetSortingLayerID(int id) noexcept { sortingLayerId_ = id; }
    // An unknown name selects "Default".
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    // The enabled group on the node or on its nearest ancestor that has one (active nodes only);
    // null when there is none.
    static SortingGroup* NearestOf(const SceneNode& node);
    // The farthest such group up the hierarchy: the one that places the node's renderers among
    // everything outside it. Null when there is none.
    static SortingGroup* OutermostOf(const SceneNode& node);

private:
    int sortingOrder_ = 0;
    int sortingLayerId_ = 0;
};

}  // namespace Platform
