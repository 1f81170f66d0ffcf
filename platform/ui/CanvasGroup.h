#pragma once
// CanvasGroup: settings for a whole UI subtree: an opacity multiplier for every renderer below
// (alpha), whether its elements take input (interactable) and whether they catch pointer rays
// (blocksPointerRays). Groups multiply down the hierarchy until a group that ignores its
// parents' groups.

#include "platform/engine/Component.h"
#include "platform/runtime/Members.h"

namespace Platform {

class CanvasGroup final : public ComponentT<CanvasGroup, Behaviour> {
    PLATFORM_CLASS(CanvasGroup, "Platform", PLATFORM_PROPERTY(alpha, alpha, SetAlpha),
                   PLATFORM_PROPERTY(interactable, interactable, SetInteractable),
                   PLATFORM_PROPERTY(blocksPointerRays, blocksPointerRays, SetBlocksPointerRays),
                   PLATFORM_PROPERTY(ignoreParentGroups, ignoreParentGroups, SetIgnoreParentGroups))

public:
    float alpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha) noexcept { alpha_ = alpha; }
    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool value) noexcept { interactable_ = value; }
    bool blocksPointerRays() const noexcept { return blocksPointerRays_; }
    void SetBlocksPointerRays(bool value) noexcept { blocksPointerRays_ = value; }
    bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) noexcept { ignoreParentGroups_ = value; }

    // Over the enabled groups of node and its parents: the product of their alphas, whether all
    // are interactable, whether all block pointer rays.
    static float GroupAlpha(const SceneNode& node);
    static bool GroupsAllowInteraction(const SceneNode& node);
    static bool GroupsBlockPointerRays(const SceneNode& node);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksPointerRays_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Platform
