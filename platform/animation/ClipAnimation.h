#pragma once
// ClipAnimation: plays clips by name on its node, one at a time, without a controller. Stepped
// in the Animation phase with the scaled frame time while enabled on an active node. A clip
// that loops plays until stopped; one that does not ends by itself at its length.
//
// With playAutomatically, each activation plays the default clip from its start; deactivating
// stops what plays.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"

namespace Platform {

class ClipAnimation final : public ComponentT<ClipAnimation> {
    PLATFORM_CLASS(ClipAnimation, "Platform",
                   PLATFORM_PROPERTY(playAutomatically, playAutomatically, SetPlayAutomatically))

public:
    // The default clip (null: none, or destroyed). Setting it also adds it under its name.
    AnimationClip* clip() const noexcept { return clip_.Get(); }
    void SetClip(AnimationClip* clip);
    bool playAutomatically() const noexcept { return playAutomatically_; }
    void SetPlayAutomatically(bool value) noexcept { playAutomatically_ = value; }

    // Adds clip under name (replacing a clip of that name). ArgumentNullException for null.
    void AddClip(AnimationClip* clip, std::string name);
    // The clip added under name, or null.
    AnimationClip* GetClip(std::string_view name) const;
    int clipCount() const noexcept { return static_cast<int>(clips_.size()); }

    // Plays the clip added under name from its start, stopping what played; false (and nothing
    // changes) when there is no such clip.
    bool Play(std::string_view name);
    // Plays the default clip; false without one.
    bool Play();
    bool IsPlaying(std::string_view name) const;
    // True while any clip plays.
    bool isPlaying() const noexcept { return playing_ >= 0; }
    // Seconds into the clip that plays (0 when none).
    float time() const noexcept { return time_; }
    void Stop();

    // Moves the clip that plays on by dt seconds; the engine calls it.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        std::string name;
        Ref<AnimationClip> clip;
    };
    int Find(std::string_view name) const noexcept;

    Ref<AnimationClip> clip_;
    std::vector<Entry> clips_;
    int playing_ = -1;  // index into clips_
    float time_ = 0.0f;
    bool playAutomatically_ = true;
};

}  // namespace Platform
