/*
 * Keeps one static world, a list of enabled bodies and the gravity, and steps it from the engine's
 * Physics phase. The world is built and its hooks are added on first use, whether a body is
 * enabled or gravity is read or set. OnEnable and OnDisable put a body in the list and take it
 * out, so a body outside it keeps its velocities but is not moved by them.
 */
#include "platform/physics3d/Rigidbody.h"

#include <cmath>
#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/EnabledList.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics3d/Physics.h"

namespace Platform {

namespace {

struct World {
    EnabledList<Rigidbody> bodies;
    Vector3 gravity = Physics::kDefaultGravity;
};

// The world, with its Physics hook and reset hook registered.
World& TheWorld() {
    static World world;
    // The static's initialiser runs once, so later calls add no second hook, which would step the
    // bodies twice a phase.
    static const bool hooked = [] {
        FrameHooks::Add(FramePhase::Physics, [] {
            const float dt = Time::deltaTime();
            world.bodies.ForEach([dt](Rigidbody& body) {
                // An exception from one body is logged with that body as its context, and the loop
                // goes on to the next.
                try {
                    body.Step(dt);
                } catch (...) {
                    Debug::LogException(std::current_exception(), &body);
                }
            });
        });
        FrameHooks::AddReset([] {
            world.bodies.Clear();
            world.gravity = Physics::kDefaultGravity;
        });
        return true;
    }();
    (void)hooked;
    return world;
}

Vector3 CheckedVector(Vector3 v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw ArgumentOutOfRangeException(std::string(what) + " must be finite");
    return v;
}

}  // namespace

Vector3 Physics::Gravity() noexcept { return TheWorld().gravity; }

void Physics::SetGravity(Vector3 gravity) { TheWorld().gravity = CheckedVector(gravity, "Physics.gravity"); }

void Rigidbody::SetVelocity(Vector3 velocity) { velocity_ = CheckedVector(velocity, "Rigidbody.velocity"); }

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    angularVelocity_ = CheckedVector(radiansPerSecond, "Rigidbody.angularVelocity");
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(Vector3 position) { transform().SetPosition(position); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { transform().SetRotation(rotation); }

void Rigidbody::Step(float dt) {
    if (isKinematic_) return;
    // Velocity changes before the position, so the new value makes the move: from rest with dt
    // 0.02, default gravity gives -0.1962 and a first move of -0.003924.
    if (useGravity_) velocity_ += TheWorld().gravity * dt;
    Transform& t = transform();
    t.SetPosition(t.position() + velocity_ * dt);
    const float speed = angularVelocity_.magnitude();
    // A zero angular velocity gives no axis to turn about. The step's turn multiplies from the
    // left, so it is about world axes.
    if (speed > 0.0f)
        t.SetRotation(Quaternion::AngleAxis(speed * dt * FloatMath::Rad2Deg, angularVelocity_) * t.rotation());
}

void Rigidbody::OnEnable() { TheWorld().bodies.Add(*this); }

void Rigidbody::OnDisable() { TheWorld().bodies.Remove(*this); }

}  // namespace Platform
