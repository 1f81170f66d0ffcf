/*
 * Joins the animation phase only after the base graphic is enabled, and leaves it before the base
 * is disabled.
 */
#include "platform/ui/SkeletalGraphic.h"

namespace Platform {

void SkeletalGraphic::Awake() {
    Graphic::Awake();
    Initialize(false);
}

void SkeletalGraphic::OnEnable() {
    Graphic::OnEnable();
    JoinAnimationPhase();
}

void SkeletalGraphic::OnDisable() {
    LeaveAnimationPhase();
    Graphic::OnDisable();
}

void SkeletalGraphic::FillVertices(VertexBuffer& vertices) { vertices.Clear(); }

}  // namespace Platform
