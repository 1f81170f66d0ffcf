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
// found by testing each trigger's fixtures against the broad phase. Every trigger report comes
// from that pass: a collider that leaves owes its exits to the next one (unless it is back and
// still overlapping by then), and only a collider being destroyed, whose memory does not last
// that long, hands them out as its destruction is carried out.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Joint2D.h"
#include "platform/engine/PhysicsLayers.h"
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
        bool onlyA = false;  // an exit owed to a alone (b never heard the enter)
    };

    World2D();
    static bool LayersCollide(int a, int b) { return PhysicsLayers::Collide(a & 31, b & 31); }

    // beforeStep: also hand over what the step of dt seconds consumes (forces, moves).
    void Sync(bool beforeStep, float dt);
    // Filters every fixture again after the layer matrix changed.
    void RefilterAll();
    void SyncBody(BodyEntry& body, bool beforeStep, float dt);
    void SyncCollider(ColliderEntry& collider);
    void SyncJoint(JointEntry& joint);
    void ApplyMass(BodyEntry& body);
    void AfterStep(BodyEntry& body);
    void DropFixtures(ColliderEntry& collider);
    void DropJoint(JointEntry& joint);
    void RunTriggerPass();
    void Deliver(std::vector<TriggerEvent>& events);
    void Send(const TriggerEvent& event, Collider2D& a, Collider2D& b);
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
    std::uint32_t layersVersion_ = 0;  // of the layer matrix last applied
    ConstrainedTriangulator triangulator_;
    ShapeParts parts_;  // reused while building shapes

    // In joining order, which is the order of every pass.
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::unordered_map<const Component*, BodyEntry*> bodyOf_;
    std::vector<Pair> pairs_;  // sorted by ages
    // Exits of colliders that left since the last trigger pass, which delivers them.
    std::vector<TriggerEvent> pendingExits_;
    // The pair whose enter the older side is hearing.
    std::optional<std::pair<int, int>> entering_;
    bool installed_ = false;
};

}  // namespace Platform::Physics2DInternal
