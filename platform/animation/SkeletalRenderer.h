#pragma once
// SkeletalRenderer: a skeletal animation drawn in the world (SkeletalAnimated.h). Initializing it
// makes its materials those the atlases of its skeleton data give (each atlas's primary one),
// unless the data has no atlas. Headless it draws nothing; its bounds are its node's position.

#include "platform/animation/SkeletalAnimated.h"
#include "platform/engine/Renderer.h"
#include "platform/runtime/Members.h"

namespace Platform {

class SkeletalRenderer final : public ComponentT<SkeletalRenderer, Renderer>, public SkeletalAnimated {
    PLATFORM_CLASS(SkeletalRenderer, "Platform", PLATFORM_BASE(Renderer), PLATFORM_FIELD(skeletonData_, PLATFORM_NAME("skeletonData")),
                   PLATFORM_FIELD(initialSkinName_, PLATFORM_NAME("initialSkinName")),
                   PLATFORM_PROPERTY(timeScale, timeScale, SetTimeScale))

public:
    SkeletalRenderer() = default;
    SkeletalRenderer(const SkeletalRenderer& other) : ComponentT(other), SkeletalAnimated(other) {}

    Bounds bounds() const override { return EmptyBounds(); }

    void Awake() override { Initialize(false); }
    void OnEnable() override { JoinAnimationPhase(); }
    void OnDisable() override { LeaveAnimationPhase(); }

protected:
    Component& AnimatedComponent() override { return *this; }
    // Takes the materials of the atlases.
    void OnInitialized() override;
};

}  // namespace Platform
