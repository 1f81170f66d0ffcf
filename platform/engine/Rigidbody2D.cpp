/*
 * Keeps a body's velocity, mass and waiting force in the component's own fields, while position
 * and rotation go straight through the node's Transform. The setters only store values, which the
 * physics world reads when it steps. Enabling and disabling tell the physics listener that the
 * body joined or left.
 */
#include "platform/engine/Rigidbody2D.h"

#include <string>

#include "platform/engine/Physics2DListener.h"
#include "platform/engine/Transform.h"

namespace Platform {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Checked before any write, so a throw leaves the body as it was.
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic && type != RigidbodyType2D::Static)
        throw ArgumentOutOfRangeException("Rigidbody2D.bodyType: " + std::to_string(static_cast<int>(type)) +
                                          " is not a body type");
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = Vector2::zero;
        angularVelocity_ = 0.0f;
        totalForce_ = Vector2::zero;
    }
}

void Rigidbody2D::SetVelocity(Vector2 velocity) noexcept {
    if (bodyType_ != RigidbodyType2D::Static) velocity_ = velocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) noexcept {
    if (bodyType_ != RigidbodyType2D::Static) angularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::SetMass(float mass) {
    if (mass != mass) throw ArgumentOutOfRangeException("Rigidbody2D.mass cannot be NaN");
    // Raising zero or a negative mass to kMinMass keeps the division in AddForce away from zero.
    mass_ = FloatMath::Max(mass, kMinMass);
}

Vector2 Rigidbody2D::position() const { return Vector2(transform().position()); }

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform& t = transform();
    t.SetPosition(Vector3(position.x, position.y, t.position().z));
}

float Rigidbody2D::rotation() const { return transform().eulerAngles().z; }

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    // The x and y angles are read back first so that only the angle about z changes.
    const Vector3 euler = t.eulerAngles();
    t.SetEulerAngles(Vector3(euler.x, euler.y, degrees));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    switch (mode) {
        case ForceMode2D::Force: totalForce_ += force; break;
        // An impulse of (4, 0) on a mass of 2 adds (2, 0) to the velocity.
        case ForceMode2D::Impulse: velocity_ += force / mass_; break;
        default:
            throw ArgumentOutOfRangeException("Rigidbody2D.AddForce: " + std::to_string(static_cast<int>(mode)) +
                                              " is not a force mode");
    }
}

void Rigidbody2D::OnEnable() { Detail::NotifyPhysics2DJoined(*this); }
void Rigidbody2D::OnDisable() { Detail::NotifyPhysics2DLeft(*this); }

}  // namespace Platform
