#pragma once
// Object2DFollower: keeps its node on the x and y of a target after every frame's updates (and at
// once when the target is set), its own z kept. Nothing without a target.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Members.h"

namespace Kestrel::Components {

class Object2DFollower : public Platform::ComponentT<Object2DFollower> {
    PLATFORM_CLASS(Object2DFollower, "Kestrel.Components", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(_target, PLATFORM_PRIVATE))

public:
    Platform::Transform* Target() const noexcept { return _target.Get(); }
    void SetTarget(Platform::Transform* target);

    void LateUpdate() override { Follow(); }

private:
    void Follow();

    Platform::Ref<Platform::Transform> _target;
};

}  // namespace Kestrel::Components
