#pragma once
// Physics: the settings of the 3D physics world. Stepped in the engine's Physics phase (each
// fixed step, after FixedUpdate), the world moves the rigid bodies enabled on active nodes, in
// the order they were enabled; it has no colliders and no contacts.

#include "platform/engine/Vector3.h"

namespace Platform {

class Physics {
public:
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // Units per second squared; (0, -9.81, 0) at first and again after Engine::Reset.
    static Vector3 Gravity() noexcept;
    // Each component finite; ArgumentOutOfRangeException otherwise.
    static void SetGravity(Vector3 gravity);
};

}  // namespace Platform
