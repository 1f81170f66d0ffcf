#pragma once
// SkeletalAnimated: what the two skeletal-animation components share (SkeletalRenderer draws in
// the world, SkeletalGraphic of platform/ui on a canvas): their skeleton data, initial skin and
// time scale, the skeleton made from the data and its tracks.
//
// Initialize(overwrite) makes the skeleton (setup pose, then the initial skin) and empties the
// tracks; without overwrite it does nothing once done. The components initialize on Awake.
// Names of animations, skins and slots that the data lacks are reported with one warning per
// name and component, and nothing is set. While the component is enabled on an active node the
// Animation phase advances its tracks by the scaled frame time times its time scale, then
// applies them to the skeleton.

#include <set>
#include <string>
#include <string_view>

#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonTracks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform {

class SkeletalAnimated {
public:
    using EntryPtr = SkeletonTracks::EntryPtr;

    virtual ~SkeletalAnimated() = default;

    SkeletonData* skeletonData() const noexcept { return skeletonData_.Get(); }
    // Makes the skeleton again at once when it was made (else at Initialize).
    void SetSkeletonData(Ref<SkeletonData> data);
    const std::string& initialSkinName() const noexcept { return initialSkinName_; }
    void SetInitialSkinName(std::string name) { initialSkinName_ = std::move(name); }
    float timeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float scale);

    void Initialize(bool overwrite);
    bool isInitialized() const noexcept { return initialized_; }

    bool HasAnimation(std::string_view name) const;
    // The entry now playing on track; null (warned) for an unknown animation.
    EntryPtr SetAnimation(int track, std::string_view name, bool loop);
    EntryPtr QueueAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track) { tracks_.Clear(track); }
    void ClearTracks() noexcept { tracks_.ClearAll(); }
    EntryPtr Current(int track) const { return tracks_.Current(track); }

    Skeleton& skeleton() noexcept { return skeleton_; }
    // Null (warned) for an unknown slot.
    SkeletonSlot* FindSlot(std::string_view name);
    // False (warned) for an unknown skin.
    bool SetSkin(std::string_view name);

    // Moves the tracks on by dt times the time scale.
    void Advance(float dt);
    // Poses the skeleton with what the tracks play.
    void Apply();

protected:
    SkeletalAnimated() = default;
    // A copy has the settings, and is initialized when it wakes.
    SkeletalAnimated(const SkeletalAnimated& other)
        : skeletonData_(other.skeletonData_), initialSkinName_(other.initialSkinName_), timeScale_(other.timeScale_) {}

    // The component itself: the log's context and the Animation phase's entry.
    virtual Component& AnimatedComponent() = 0;
    // After the skeleton was made, when the data is there.
    virtual void OnInitialized() {}
    virtual void OnApplied() {}
    void JoinAnimationPhase();
    void LeaveAnimationPhase();

    Ref<SkeletonData> skeletonData_;
    std::string initialSkinName_;
    float timeScale_ = 1.0f;

private:
    void WarnUnknown(const char* kind, std::string_view name);

    bool initialized_ = false;
    Skeleton skeleton_;
    SkeletonTracks tracks_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace Platform
