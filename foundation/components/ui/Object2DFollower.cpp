/*
 * Setting a target and the late update share one routine, which copies the target's x and y.
 */
#include "foundation/components/ui/Object2DFollower.h"

namespace Kestrel::Components {

void Object2DFollower::SetTarget(Platform::Transform* target) {
    _target = target;
    Follow();
}

void Object2DFollower::Follow() {
    const Platform::Transform* target = _target.Get();
    if (target == nullptr) return;
    Platform::Transform& t = transform();
    const Platform::Vector3 to = target->position();
    // Reading z back from the node keeps its depth.
    t.SetPosition(Platform::Vector3(to.x, to.y, t.position().z));
}

}  // namespace Kestrel::Components
