/*
 * Combines the settings of the enabled groups from a node up to the top, or up to a group that
 * ignores its parents. The three queries share one walk and differ only in the visitor, whose
 * return value says whether to go on. With no group found, alpha is 1 and both flags are true.
 */
#include "platform/ui/CanvasGroup.h"

#include <typeinfo>

#include "platform/engine/SceneNode.h"

namespace Platform {

namespace {

// Calls visit on each enabled group from node upwards, stopping after one that ignores its
// parents' groups or when visit returns false.
template <class F>
void ForEachGroup(const SceneNode& node, F&& visit) {
    for (const Transform* t = &node.transform(); t != nullptr; t = t->parent()) {
        bool last = false;
        const SceneNode& at = t->sceneNode();
        for (int i = 0; i < at.componentCount(); ++i) {
            const Component& c = at.GetComponentAtIndex(i);
            if (typeid(c) != typeid(CanvasGroup) || !c.isActiveAndEnabled()) continue;
            const auto& g = static_cast<const CanvasGroup&>(c);
            if (!visit(g)) return;
            // Only noted here, so other groups on the same node still count before the walk ends.
            last = last || g.ignoreParentGroups();
        }
        if (last) return;
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const SceneNode& node) {
    float alpha = 1.0f;
    ForEachGroup(node, [&alpha](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneNode& node) {
    bool allowed = true;
    // The assignment's value is also the visitor's result: the first false ends the walk and
    // stands as the answer.
    ForEachGroup(node, [&allowed](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::GroupsBlockPointerRays(const SceneNode& node) {
    bool blocks = true;
    ForEachGroup(node, [&blocks](const CanvasGroup& g) { return blocks = g.blocksPointerRays(); });
    return blocks;
}

}  // namespace Platform
