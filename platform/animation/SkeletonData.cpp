/*
 * Finds animations and skins by exact, case-sensitive name in a linear scan; the pointers returned
 * lead into the vectors, so adding or removing elements there can invalidate them.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>

namespace Platform {

const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const noexcept {
    const auto found = std::find_if(animations.begin(), animations.end(), [name](const auto& a) { return a.name == name; });
    return found == animations.end() ? nullptr : &*found;
}

const SkeletonSkinInfo* SkeletonData::FindSkin(std::string_view name) const noexcept {
    const auto found = std::find_if(skins.begin(), skins.end(), [name](const auto& s) { return s.name == name; });
    return found == skins.end() ? nullptr : &*found;
}

}  // namespace Platform
