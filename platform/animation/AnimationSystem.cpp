/*
 * Keeps the lists of enabled animation components and steps them once in each Animation phase. The
 * first call of Animations registers the hooks, and components enter and leave the lists it
 * returns.
 */
#include "platform/animation/AnimationSystem.h"

#include <exception>

#include "platform/animation/Animator.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletalAnimated.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"

namespace Platform::Detail {

namespace {

// One failing object is logged and the others still step.
template <class T>
void StepAll(EnabledList<T>& list, float dt) {
    list.ForEach([dt](T& item) {
        try {
            item.Advance(dt);
        } catch (...) {
            Debug::LogException(std::current_exception(), &item);
        }
    });
}

}  // namespace

AnimationLists& Animations() {
    static AnimationLists lists;
    // A static initialized by a lambda, so the hooks are added exactly once however often the
    // lists are asked for.
    static const bool hooked = [] {
        FrameHooks::Add(FramePhase::Animation, [] {
            const float dt = Time::deltaTime();
            StepAll(lists.animators, dt);
            StepAll(lists.clipAnimations, dt);
            StepAll(lists.particleSystems, dt);
            lists.skeletons.ForEach([dt](Component& component) {
                try {
                    // The list holds plain Components, so the interface is reached by a cast. It
                    // stands inside the try, so a component without the interface is logged too.
                    auto& animated = dynamic_cast<SkeletalAnimated&>(component);
                    animated.Advance(dt);
                    animated.Apply();
                } catch (...) {
                    Debug::LogException(std::current_exception(), &component);
                }
            });
        });
        // Empties the lists but keeps them and the registration flag, so later calls do not add
        // the hooks again.
        FrameHooks::AddReset([] {
            lists.animators.Clear();
            lists.clipAnimations.Clear();
            lists.particleSystems.Clear();
            lists.skeletons.Clear();
        });
        return true;
    }();
    (void)hooked;
    return lists;
}

}  // namespace Platform::Detail
