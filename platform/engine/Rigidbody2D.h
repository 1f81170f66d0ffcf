#pragma once
// Rigidbody2D: a body of the 2D physics world on its node, moving in the x-y plane.
//
// The component holds every value the world reads and writes (body type, velocities, mass,
// gravity scale, constraints, forces waiting for the next step, the target of MovePosition). The
// Box2D world of platform/physics2d steps it in the engine's Physics phase, keeping one b2Body
// per body on an active node (joining and leaving through Physics2DListener.h): before each step
// it copies changed poses and values into the body and consumes totalForce and the move target;
// after it, copies positions, angles and velocities back (the node's z is kept). Without that
// world nothing moves on its own.
//
// Position and rotation are the node's (x, y and the angle about z in degrees).

#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Platform {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
PLATFORM_ENUM(RigidbodyType2D, "Platform", Dynamic, Kinematic, Static)

enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
PLATFORM_FLAGS_ENUM(RigidbodyConstraints2D, "Platform", None, FreezePositionX, FreezePositionY, FreezePosition,
                    FreezeRotation, FreezeAll)
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public ComponentT<Rigidbody2D, Component> {
    PLATFORM_CLASS(Rigidbody2D, "Platform", PLATFORM_PROPERTY(bodyType, bodyType, SetBodyType),
                   PLATFORM_PROPERTY(simulated, simulated, SetSimulated),
                   PLATFORM_PROPERTY(gravityScale, gravityScale, SetGravityScale), PLATFORM_PROPERTY(mass, mass, SetMass),
                   PLATFORM_PROPERTY(constraints, constraints, SetConstraints))

public:
    static constexpr float kMinMass = 0.0001f;

    // Static bodies do not move: becoming static stops the body.
    RigidbodyType2D bodyType() const noexcept { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    // Kinematic versus dynamic (setting false on a static body makes it dynamic).
    bool isKinematic() const noexcept { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated takes no part in the world (no collisions, no motion).
    bool simulated() const noexcept { return simulated_; }
    void SetSimulated(bool simulated) noexcept { simulated_ = simulated; }

    // Units per second; a static body keeps zero.
    Vector2 velocity() const noexcept { return velocity_; }
    void SetVelocity(Vector2 velocity) noexcept;
    // Degrees per second, counter-clockwise; a static body keeps zero.
    float angularVelocity() const noexcept { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond) noexcept;

    float gravityScale() const noexcept { return gravityScale_; }
    void SetGravityScale(float scale) noexcept { gravityScale_ = scale; }
    // At least kMinMass (smaller values are raised to it, as the original engine did);
    // ArgumentOutOfRangeException for NaN.
    float mass() const noexcept { return mass_; }
    void SetMass(float mass);
    RigidbodyConstraints2D constraints() const noexcept { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints) noexcept { constraints_ = constraints; }

    Vector2 position() const;
    // Moves the node at once (its z kept).
    void SetPosition(Vector2 position);
    // Degrees about z.
    float rotation() const;
    void SetRotation(float degrees);

    // Force: added to totalForce for the next step. Impulse: changes the velocity at once by
    // impulse / mass. Only dynamic bodies take forces.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The forces added since the last step (the world clears them with ClearForces).
    Vector2 totalForce() const noexcept { return totalForce_; }
    void ClearForces() noexcept { totalForce_ = Vector2::zero; }

    // Moves a (kinematic) body to position during the next step, sweeping through what lies
    // between; the last call before the step wins.
    void MovePosition(Vector2 position) noexcept { movePosition_ = position; }
    // The target of MovePosition not yet reached by a step.
    std::optional<Vector2> pendingMovePosition() const noexcept { return movePosition_; }
    void ClearPendingMove() noexcept { movePosition_.reset(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    Vector2 totalForce_;
    std::optional<Vector2> movePosition_;
};

}  // namespace Platform
