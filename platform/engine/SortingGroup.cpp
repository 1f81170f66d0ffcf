/*
 * Stores a group's layer and order, and finds the groups that apply to a node by walking up its
 * parents. Both lookups share one filtered list and differ only in which end they take.
 */
#include "platform/engine/SortingGroup.h"

#include <vector>

#include "platform/engine/FloatMath.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SortingLayer.h"

namespace Platform {

namespace {

// The enabled groups from the node up, nearest first.
std::vector<SortingGroup*> EnabledGroupsUp(const SceneNode& node) {
    std::vector<SortingGroup*> groups = node.GetComponentsInParent<SortingGroup>();
    // The parent search already skips inactive nodes, but still returns disabled components on
    // active ones.
    std::erase_if(groups, [](const SortingGroup* g) { return !g->isActiveAndEnabled(); });
    return groups;
}

}  // namespace

void SortingGroup::SetSortingOrder(int order) { sortingOrder_ = FloatMath::Clamp(order, -32768, 32767); }

// Empty when the stored id belongs to no layer, as SetSortingLayerID accepts any number.
std::string SortingGroup::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }

void SortingGroup::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayer::NameToID(name); }

SortingGroup* SortingGroup::NearestOf(const SceneNode& node) {
    const std::vector<SortingGroup*> groups = EnabledGroupsUp(node);
    return groups.empty() ? nullptr : groups.front();
}

// With enabled groups on the node and the root and a disabled one between, this returns the root's
// and NearestOf the node's.
SortingGroup* SortingGroup::OutermostOf(const SceneNode& node) {
    const std::vector<SortingGroup*> groups = EnabledGroupsUp(node);
    return groups.empty() ? nullptr : groups.back();
}

}  // namespace Platform
