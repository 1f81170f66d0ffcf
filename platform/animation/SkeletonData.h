#pragma once
// Skeletal 2D animation data, as an animation tool exports it and content describes it: the
// animations (by name, with their durations), the slots of the skeleton with the attachment each
// shows in the setup pose, the skins (attachments that replace those of some slots) and the
// texture atlases with their materials (the first is the atlas's primary one).
//
// Headless no bone moves: what matters to the app is which animations exist, how long they run,
// which skins and slots there are and which materials draw them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Platform {

struct SkeletonAnimationInfo {
    PLATFORM_STRUCT(SkeletonAnimationInfo, "Platform", PLATFORM_FIELD(name), PLATFORM_FIELD(duration))

    std::string name;
    float duration = 0.0f;  // seconds
};

struct SkeletonSlotInfo {
    PLATFORM_STRUCT(SkeletonSlotInfo, "Platform", PLATFORM_FIELD(name), PLATFORM_FIELD(attachment))

    std::string name;
    std::string attachment;  // in the setup pose; "" for none
};

struct SkeletonSkinAttachment {
    PLATFORM_STRUCT(SkeletonSkinAttachment, "Platform", PLATFORM_FIELD(slot), PLATFORM_FIELD(attachment))

    std::string slot;
    std::string attachment;
};

struct SkeletonSkinInfo {
    PLATFORM_STRUCT(SkeletonSkinInfo, "Platform", PLATFORM_FIELD(name), PLATFORM_FIELD(attachments))

    std::string name;
    std::vector<SkeletonSkinAttachment> attachments;
};

class SkeletonAtlas final : public DataAssetT<SkeletonAtlas> {
    PLATFORM_CLASS(SkeletonAtlas, "Platform", PLATFORM_FIELD(materials))

public:
    std::vector<Ref<Material>> materials;

    // The first material (null when there is none or it was destroyed).
    Material* PrimaryMaterial() const noexcept { return materials.empty() ? nullptr : materials.front().Get(); }
};

class SkeletonData final : public DataAssetT<SkeletonData> {
    PLATFORM_CLASS(SkeletonData, "Platform", PLATFORM_FIELD(animations), PLATFORM_FIELD(slots), PLATFORM_FIELD(skins),
                   PLATFORM_FIELD(atlases))

public:
    std::vector<SkeletonAnimationInfo> animations;
    std::vector<SkeletonSlotInfo> slots;
    std::vector<SkeletonSkinInfo> skins;
    std::vector<Ref<SkeletonAtlas>> atlases;

    // The first of that name, or null.
    const SkeletonAnimationInfo* FindAnimation(std::string_view name) const noexcept;
    const SkeletonSkinInfo* FindSkin(std::string_view name) const noexcept;
};

}  // namespace Platform
