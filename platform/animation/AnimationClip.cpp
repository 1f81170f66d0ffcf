/*
 * Creates clips and checks their length, with creation going through the same checked setter as
 * later changes.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>

#include "platform/runtime/NumberFormat.h"

namespace Platform {

AnimationClip& AnimationClip::Create(std::string name, float length, bool loop) {
    AnimationClip& clip = DataAsset::Create<AnimationClip>();
    clip.SetName(std::move(name));
    clip.SetLength(length);
    clip.SetLoop(loop);
    return clip;
}

void AnimationClip::SetLength(float seconds) {
    // The finite test is needed for NaN, which is not less than 0. Zero passes; Animator lets such
    // a clip's state last 1 second.
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw ArgumentOutOfRangeException("AnimationClip.length: " + FormatNumber(seconds, {}, Culture::Invariant()) +
                                          " is not a length in seconds");
    length_ = seconds;
}

}  // namespace Platform
