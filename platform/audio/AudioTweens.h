#pragma once
// Tweens of audio sources (the tween library of platform/engine/Tween.h): the source is the
// target, so destroying it kills the tween silently.

#include "platform/audio/AudioSource.h"
#include "platform/engine/Tween.h"

namespace Platform {

class AudioTweens {
public:
    AudioTweens() = delete;

    // The source's volume from its value at the start to endVolume over duration seconds.
    static Tween Fade(AudioSource& source, float endVolume, float duration);
};

}  // namespace Platform
