/*
 * Connects the skeleton data, the skeleton and the tracks: names are looked up in the data first,
 * and what is found goes on to the tracks or the skeleton. The tracks receive an animation's name
 * and duration by value, so they need no access to the data while playing. In a frame Advance has
 * to come before Apply, because Apply copies the times the tracks hold at that moment into the
 * skeleton's pose.
 */
#include "platform/animation/SkeletalAnimated.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

void SkeletalAnimated::SetTimeScale(float scale) {
    // NaN or infinity would spread through Advance into the track times and stay there. Zero is
    // accepted and holds those times still.
    if (!std::isfinite(scale)) throw ArgumentException("A skeleton's time scale must be finite");
    timeScale_ = scale;
}

void SkeletalAnimated::SetSkeletonData(Ref<SkeletonData> data) {
    skeletonData_ = std::move(data);
    if (initialized_) Initialize(true);
}

void SkeletalAnimated::Initialize(bool overwrite) {
    if (initialized_ && !overwrite) return;
    // Set even when there is no data, because SetSkeletonData builds at once only if this flag is
    // set.
    initialized_ = true;
    tracks_.ClearAll();
    SkeletonData* data = skeletonData_.Get();
    skeleton_.Build(data);
    if (data == nullptr) return;  // made when data is given
    // The skin has to follow Build, which resets the slots to their setup attachments. An unknown
    // skin leaves them so, and OnInitialized still runs.
    if (!initialSkinName_.empty()) SetSkin(initialSkinName_);
    OnInitialized();
}

void SkeletalAnimated::WarnUnknown(const char* kind, std::string_view name) {
    // The kind is part of the key, so a slot and a skin both called "head" warn once each.
    // Initialize does not empty the set, so new data does not repeat a warning.
    if (!warned_.insert(std::string(kind) + ":" + std::string(name)).second) return;
    Component& self = AnimatedComponent();
    Debug::LogWarning("Skeleton " + self.sceneNode().name() + ": no " + kind + " \"" + std::string(name) + "\"", &self);
}

bool SkeletalAnimated::HasAnimation(std::string_view name) const {
    const SkeletonData* data = skeletonData_.Get();
    return data != nullptr && data->FindAnimation(name) != nullptr;
}

SkeletalAnimated::EntryPtr SkeletalAnimated::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonData* data = skeletonData_.Get();
    const SkeletonAnimationInfo* animation = data != nullptr ? data->FindAnimation(name) : nullptr;
    if (animation == nullptr) {
        WarnUnknown("animation", name);
        return nullptr;
    }
    return tracks_.Set(track, animation->name, animation->duration, loop);
}

SkeletalAnimated::EntryPtr SkeletalAnimated::QueueAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonData* data = skeletonData_.Get();
    const SkeletonAnimationInfo* animation = data != nullptr ? data->FindAnimation(name) : nullptr;
    if (animation == nullptr) {
        WarnUnknown("animation", name);
        return nullptr;
    }
    return tracks_.Queue(track, animation->name, animation->duration, loop, delay);
}

SkeletonSlot* SkeletalAnimated::FindSlot(std::string_view name) {
    SkeletonSlot* slot = skeleton_.FindSlot(name);
    if (slot == nullptr) WarnUnknown("slot", name);
    return slot;
}

bool SkeletalAnimated::SetSkin(std::string_view name) {
    if (skeleton_.SetSkin(skeletonData_.Get(), name)) return true;
    WarnUnknown("skin", name);
    return false;
}

void SkeletalAnimated::Advance(float dt) { tracks_.Advance(dt * timeScale_); }

void SkeletalAnimated::Apply() {
    std::vector<SkeletonPose> pose;
    // Tracks without an entry are left out, so an index into the pose is not a track number: with
    // only tracks 0 and 2 playing, the pose has two elements. An entry still waiting for its delay
    // is included at time 0.
    for (int track = 0; track < tracks_.trackCount(); ++track)
        if (const EntryPtr entry = tracks_.Current(track)) pose.push_back(SkeletonPose{track, entry->animationName(), entry->animationTime()});
    skeleton_.SetPose(std::move(pose));
    OnApplied();
}

void SkeletalAnimated::JoinAnimationPhase() { Detail::Animations().skeletons.Add(AnimatedComponent()); }
void SkeletalAnimated::LeaveAnimationPhase() { Detail::Animations().skeletons.Remove(AnimatedComponent()); }

}  // namespace Platform
