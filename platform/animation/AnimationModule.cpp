/*
 * Puts the animation library's types into the type registry under one module name, at most once
 * for as long as that module stays registered.
 */
#include "platform/animation/AnimationModule.h"

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateBehaviour.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletalRenderer.h"
#include "platform/animation/SkeletonData.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

// In the order of the folder's files, then of the declarations in each file.
void RegisterAnimationModule() {
    // Asks the registry instead of keeping a flag of its own, so repeated calls do nothing, yet
    // the module can be registered again after the registry has been reset.
    if (FindModule(EngineAnimationModuleName) != nullptr) return;
    // The name constant is a string_view, hence the explicit conversion to a string.
    RegisterModule(
        std::string(EngineAnimationModuleName),
        {TypeOf<AnimationClip>(), TypeOf<Animator>(), TypeOf<AnimatorController>(), TypeOf<AnimatorStateBehaviour>(),
         TypeOf<ClipAnimation>(), TypeOf<ParticleSystem>(), TypeOf<ParticleRenderer>(), TypeOf<SkeletalRenderer>(),
         TypeOf<SkeletonAnimationInfo>(), TypeOf<SkeletonSlotInfo>(), TypeOf<SkeletonSkinAttachment>(), TypeOf<SkeletonSkinInfo>(),
         TypeOf<SkeletonAtlas>(), TypeOf<SkeletonData>()});
}

}  // namespace Platform
