#pragma once
// SkeletalGraphic: a skeletal animation drawn on a canvas (the animation area's SkeletalAnimated:
// skeleton data, initial skin, tracks stepped in the Animation phase). It lives here because it
// is a UI graphic, and the UI library stands on the animation library. It draws with its own
// material (the graphic's, the UI default unless set); headless it draws no vertices, and every
// Apply marks its vertices dirty as a new pose would.

#include "platform/animation/SkeletalAnimated.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class SkeletalGraphic final : public ComponentT<SkeletalGraphic, Graphic>, public SkeletalAnimated {
    PLATFORM_CLASS(SkeletalGraphic, "Platform", PLATFORM_BASE(Graphic), PLATFORM_FIELD(m_Material, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(skeletonData_, PLATFORM_NAME("skeletonData")),
                   PLATFORM_FIELD(initialSkinName_, PLATFORM_NAME("initialSkinName")),
                   PLATFORM_PROPERTY(timeScale, timeScale, SetTimeScale))

public:
    SkeletalGraphic() = default;
    SkeletalGraphic(const SkeletalGraphic& other) : ComponentT(other), SkeletalAnimated(other) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Component& AnimatedComponent() override { return *this; }
    void OnApplied() override { SetVerticesDirty(); }
    void FillVertices(VertexBuffer& vertices) override;
};

}  // namespace Platform
