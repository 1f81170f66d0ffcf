/*
 * Holds what each slot shows as attachment names copied from the data, so only Build, SetSkin and
 * SetSlotsToSetupPose need the data itself.
 */
#include "platform/animation/Skeleton.h"

#include <algorithm>

namespace Platform {

void Skeleton::Build(const SkeletonData* data) {
    slots_.clear();
    skin_.clear();
    pose_.clear();
    if (data == nullptr) return;
    slots_.reserve(data->slots.size());
    for (const SkeletonSlotInfo& slot : data->slots) slots_.emplace_back(slot.name, slot.attachment);
}

SkeletonSlot* Skeleton::FindSlot(std::string_view name) noexcept {
    const auto found = std::find_if(slots_.begin(), slots_.end(), [name](const SkeletonSlot& s) { return s.name() == name; });
    return found == slots_.end() ? nullptr : &*found;
}

bool Skeleton::SetSkin(const SkeletonData* data, std::string_view name) {
    const SkeletonSkinInfo* skin = data != nullptr ? data->FindSkin(name) : nullptr;
    if (skin == nullptr) return false;
    skin_ = skin->name;
    // Slots the skin does not list keep what an earlier skin put on them, and listed slots the
    // skeleton lacks are skipped.
    for (const SkeletonSkinAttachment& a : skin->attachments)
        if (SkeletonSlot* slot = FindSlot(a.slot)) slot->SetAttachment(a.attachment);
    return true;
}

// Leaves skin_ alone, so skin() keeps its name although the listed slots are back to their setup
// attachments.
void Skeleton::SetSlotsToSetupPose(const SkeletonData* data) {
    if (data == nullptr) return;
    for (const SkeletonSlotInfo& info : data->slots)
        if (SkeletonSlot* slot = FindSlot(info.name)) slot->SetAttachment(info.attachment);
}

}  // namespace Platform
