#pragma once
// Rigidbody: a body of the 3D physics world on its node. Each fixed step a dynamic body that
// uses gravity adds Physics::Gravity() times the step to its velocity, then moves by its
// velocity and turns by its angular velocity over the step. A kinematic body is moved only by
// code (its node's transform). Nothing collides.

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"

namespace Platform {

class Rigidbody final : public ComponentT<Rigidbody, Component> {
    PLATFORM_CLASS(Rigidbody, "Platform", PLATFORM_PROPERTY(isKinematic, isKinematic, SetIsKinematic),
                   PLATFORM_PROPERTY(useGravity, useGravity, SetUseGravity))

public:
    // Units per second, world space; each component finite (ArgumentOutOfRangeException
    // otherwise), as for the angular velocity.
    Vector3 velocity() const noexcept { return velocity_; }
    void SetVelocity(Vector3 velocity);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const noexcept { return angularVelocity_; }
    void SetAngularVelocity(Vector3 radiansPerSecond);

    bool isKinematic() const noexcept { return isKinematic_; }
    void SetIsKinematic(bool kinematic) noexcept { isKinematic_ = kinematic; }
    bool useGravity() const noexcept { return useGravity_; }
    void SetUseGravity(bool use) noexcept { useGravity_ = use; }

    // The node's world position and rotation.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);

    // One step of dt seconds (a dynamic body only); the world calls it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool isKinematic_ = false;
    bool useGravity_ = true;
};

}  // namespace Platform
