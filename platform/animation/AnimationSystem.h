#pragma once
// Internal to the animation library: the lists of what the Animation phase steps (animators,
// clip animations, particle systems, skeletal animations (SkeletalAnimated components), in that
// order, each in the order it was enabled), and
// their registration with the frame loop, made on first use.

#include "platform/engine/EnabledList.h"

namespace Platform {

class Animator;
class ClipAnimation;
class ParticleSystem;
class Component;

namespace Detail {

struct AnimationLists {
    EnabledList<Animator> animators;
    EnabledList<ClipAnimation> clipAnimations;
    EnabledList<ParticleSystem> particleSystems;
    EnabledList<Component> skeletons;
};

// The lists, with the Animation hook and the reset hook registered.
AnimationLists& Animations();

}  // namespace Detail
}  // namespace Platform
