#pragma once
// Internal to the 2D physics world: the one Box2D world behind Physics2D.
//
// Every Rigidbody2D on an active node has a b2Body; a collider without a body stands on a static
// b2Body of its own at its node; each collider's shape becomes fixtures of its body (several for
// a polygon, one triangle each), sensors for triggers. Components join and leave through
// Physics2DListener; everything else is read from them when the world syncs, before each step
// and each query: a pose, velocity or setting that differs from the last one exchanged is a
// change made by code and goes into Box2D; a shape is rebuilt when its outline in body space
// changes. A step then runs Box2D, copies moved poses and velocities back to the components, and
// runs the trigger pass: Box2D pairs only bodies of which one is dynamic, so trigger overlaps are
// found by testing each trigger's fixtures against the broad phase.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Joint2D.h"
#include "platform/engine/Physics2DListener.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/geometry/ConstrainedTriangulator.h"
#include "platform/physics2d/ColliderShapes.h"
#include "platform/physics2d/Physics2D.h"

namespace Platform::Physics2DInternal {

class World2D final : public Physics2DListener, public b2ContactFilter {
public:
    static World2D& Get();
    ~World2D() override;
    // The hooks and the listener, once; then takes in the components enabled already.
    void Install();

    void Joined(Component& component) override;
    void Left(Component& component) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // One fixed step of dt seconds.
    void Step(float dt);
    // Forgets every body and setting (Engine::Reset, after everything was destroyed).
    void Reset();

    Vector2 gravity() const noexcept { return gravity_; }
    void SetGravity(Vector2 gravity);
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const noexcept { return (layerMatrix_[Index(a)] >> Index(b) & 1u) != 0; }

    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);

    // What the world keeps for each component (World2D.cpp).
    struct BodyEntry;
    struct ColliderEntry;
    struct JointEntry;

private:
    // Two colliders overlapping, at least one a trigger; the older (smaller age) first.
    struct Pair {
        int ageA, ageB;
        ColliderEntry* a;
        ColliderEntry* b;
        bool announced;  // enter delivered
    };
    struct TriggerEvent {
        bool enter;
        int ageA, ageB;
        Ref<Collider2D> a, b;
    };

    World2D();
    static std::size_t Index(int layer) noexcept { return static_cast<std::size_t>(layer) & 31u; }

    // beforeStep: also hand over what the step of dt seconds consumes (forces, moves).
    void Sync(bool beforeStep, float dt);
    void SyncBody(BodyEntry& body, bool beforeStep, float dt);
    void SyncCollider(ColliderEntry& collider);
    void SyncJoint(JointEntry& joint);
    void ApplyMass(BodyEntry& body);
    void AfterStep(BodyEntry& body);
    void DropFixtures(ColliderEntry& collider);
    void DropJoint(JointEntry& joint);
    void RunTriggerPass();
    void Deliver(std::vector<TriggerEvent>& events);
    void Send(bool enter, Collider2D& a, Collider2D& b, int ageA, int ageB);
    Pair* FindPair(int ageA, int ageB);
    // Removes the collider's pairs, returning the exits owed for the announced ones.
    std::vector<TriggerEvent> TakePairs(const ColliderEntry& collider);

    BodyEntry* FindBody(const Rigidbody2D* body) const;
    void LeaveBody(Rigidbody2D& body);
    void LeaveCollider(Collider2D& collider);
    void LeaveJoint(Joint2D& joint);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // the fixed end of joints without a connected body
    Vector2 gravity_;
    std::array<std::uint32_t, 32> layerMatrix_{};
    ConstrainedTriangulator triangulator_;
    ShapeParts parts_;  // reused while building shapes

    // In joining order, which is the order of every pass.
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::unordered_map<const Component*, BodyEntry*> bodyOf_;
    std::vector<Pair> pairs_;  // sorted by ages
    bool installed_ = false;
};

}  // namespace Platform::Physics2DInternal
