/*
 * Fades a source's volume through a getter and a setter handed to the tween library.
 */
#include "platform/audio/AudioTweens.h"

namespace Platform {

Tween AudioTweens::Fade(AudioSource& source, float endVolume, float duration) {
    // Both lambdas hold this Ref, so neither touches a destroyed source.
    Ref<AudioSource> ref(source);
    return Tweens::To<float>([ref] { return ref ? ref->volume() : 0.0f; },
                             [ref](float v) {
                                 if (AudioSource* s = ref.Get()) s->SetVolume(v);
                             },
                             endVolume, duration)
        .SetTarget(source);
}

}  // namespace Platform
