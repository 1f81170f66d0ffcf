#pragma once
// A skeleton made from its data: its slots, each showing one attachment (or none), and the skin
// it wears. Building it puts every slot in the setup pose; a skin then replaces the attachments
// of the slots it lists. Slots found by name stay valid until the skeleton is built again.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/SkeletonData.h"

namespace Platform {

class SkeletonSlot {
public:
    explicit SkeletonSlot(std::string name, std::string attachment) : name_(std::move(name)), attachment_(std::move(attachment)) {}

    const std::string& name() const noexcept { return name_; }
    // "" when the slot shows nothing.
    const std::string& attachment() const noexcept { return attachment_; }
    void SetAttachment(std::string attachment) { attachment_ = std::move(attachment); }

private:
    std::string name_;
    std::string attachment_;
};

// What Apply posed: the animation of each track and the time in it.
struct SkeletonPose {
    int track = 0;
    std::string animation;
    float time = 0.0f;

    friend bool operator==(const SkeletonPose&, const SkeletonPose&) = default;
};

class Skeleton {
public:
    // The slots of data in the setup pose, no skin (none for null).
    void Build(const SkeletonData* data);

    const std::vector<SkeletonSlot>& slots() const noexcept { return slots_; }
    SkeletonSlot* FindSlot(std::string_view name) noexcept;
    // "" when it wears none.
    const std::string& skin() const noexcept { return skin_; }
    // Puts the skin's attachments on; false (nothing changes) when data has no such skin.
    bool SetSkin(const SkeletonData* data, std::string_view name);
    void SetSlotsToSetupPose(const SkeletonData* data);

    const std::vector<SkeletonPose>& pose() const noexcept { return pose_; }
    void SetPose(std::vector<SkeletonPose> pose) { pose_ = std::move(pose); }

private:
    std::vector<SkeletonSlot> slots_;
    std::string skin_;
    std::vector<SkeletonPose> pose_;
};

}  // namespace Platform
