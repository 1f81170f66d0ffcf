#pragma once
// AnimationClip: a keyframed animation as animators and clip animations see it: a name, a
// length in seconds and whether it loops. Headless nothing is sampled; a clip only times what
// plays it.

#include <string>

#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"

namespace Platform {

class AnimationClip final : public DataAssetT<AnimationClip> {
    PLATFORM_CLASS(AnimationClip, "Platform", PLATFORM_PROPERTY(length, length, SetLength),
                   PLATFORM_PROPERTY(loop, loop, SetLoop))

public:
    // A new clip owned by the engine (see SetLength).
    static AnimationClip& Create(std::string name, float length, bool loop = false);

    // Seconds; 0 at first.
    float length() const noexcept { return length_; }
    // >= 0 and finite; ArgumentOutOfRangeException otherwise.
    void SetLength(float seconds);
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }

private:
    float length_ = 0.0f;
    bool loop_ = false;
};

}  // namespace Platform
