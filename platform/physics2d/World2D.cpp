/*
 * Keeps a Box2D world in step with the engine's components. Joined and Left only maintain lists of
 * entries; Sync then creates or updates the Box2D objects from the components' current values,
 * before a step and before a query. Step runs Sync, lets Box2D move the bodies, writes the results
 * back in AfterStep, and ends with a trigger pass that compares overlapping pairs with the
 * previous ones. Entries remember the values last exchanged, which is how an edit by code is told
 * from the world's own output. Trigger reports run arbitrary code, so the bookkeeping is finished
 * before they are delivered.
 */
#include "platform/physics2d/World2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/HingeJoint2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Platform::Physics2DInternal {

namespace {

constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Half the side of the box whose broad-phase neighbours are a point query's candidates.
constexpr float kPointReach = 0.0001f;

b2Vec2 ToB2(Vector2 v) noexcept { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) noexcept { return {v.x, v.y}; }
bool Finite(Vector2 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y); }

// A value outside the known types falls through to dynamic.
b2BodyType ToB2(RigidbodyType2D type) noexcept {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool Has(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) noexcept {
    return (set & flag) != RigidbodyConstraints2D::None;
}

// The cast makes the shift bring in zeros for a negative mask, and & 31 keeps the shift within the
// word. A mask of 4 admits layer 2 alone; -1 admits all 32.
bool InMask(int layerMask, int layer) noexcept { return (static_cast<unsigned>(layerMask) >> (layer & 31) & 1u) != 0; }

// The reason continues the sentence after "it", so it has to start with a verb, as in "has no
// area".
void WarnLeftOut(const Component& component, const std::string& why) {
    Debug::LogWarning(component.GetType().Name() + " on \"" + component.name() +
                          "\" is left out of the 2D physics world: it " + why,
                      &component);
}

// Lets a lambda serve as Box2D's query callback; returning true goes on to the next candidate,
// false ends the query.
template <class F>
struct QueryCallback final : b2QueryCallback {
    explicit QueryCallback(F f) : report(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return report(fixture); }
    F report;
};

// The lambda's result steers Box2D's ray: -1 ignores the fixture, 0 stops, a fraction shortens the
// ray to that point, and 1 goes on at full length.
template <class F>
struct RayCallback final : b2RayCastCallback {
    explicit RayCallback(F f) : report(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return report(fixture, point, normal, fraction);
    }
    F report;
};

// The components of node that hear trigger reports, each called with other.
void Notify(SceneNode& node, bool enter, Collider2D& other) {
    for (Component* c : node.GetComponents<Component>()) {
        // Tested as each component's turn comes, because a handler that ran just before may have
        // disabled it.
        if (!c->isActiveAndEnabled() || (c->UsedCallbacks() & kCallbackTrigger) == 0) continue;
        try {
            if (enter) c->OnTriggerEnter(other);
            else c->OnTriggerExit(other);
        } catch (...) {
            // An exception is logged per component, so one failing handler does not keep the rest
            // from hearing the report or break the pass.
            Debug::LogException(std::current_exception(), c);
        }
    }
}

// A node's pose as the world last read it; reading again tells whether code moved the node.
struct NodePose {
    bool known = false;
    Vector2 position;
    Quaternion rotation;
    float degrees = 0.0f;  // about z

    // True when the node moved or turned since the last read (or was never read).
    bool Read(const Transform& t) {
        // Reduced to two dimensions before comparing, so a move along z alone does not count as a
        // move.
        const Vector2 p(t.position());
        const Quaternion q = t.rotation();
        if (known && p.Equals(position) && q.Equals(rotation)) return false;
        known = true;
        position = p;
        rotation = q;
        degrees = q.eulerAngles().z;
        return true;
    }
    bool finite() const noexcept { return Finite(position) && std::isfinite(degrees); }
    // Built from the same angle that is given to the Box2D body, so outlines described in this
    // frame line up with the body.
    b2Transform frame() const { return b2Transform(ToB2(position), b2Rot(degrees * FloatMath::Deg2Rad)); }
};

}  // namespace

// Links a rigid body component to its Box2D body. Entries live behind unique_ptr, so their
// addresses hold while the list grows; Box2D user data, colliders and joints keep raw pointers to
// them and have to be cleared before an entry goes.
struct World2D::BodyEntry {
    explicit BodyEntry(Rigidbody2D& c) : component(&c) {}

    Rigidbody2D* component;
    b2Body* body = nullptr;
    // The values last exchanged with the component (node pose, velocities, mass); the first
    // sync writes all of them.
    bool synced = false;
    NodePose pose;
    Vector2 velocity;
    float angularVelocity = 0.0f;
    float mass = 0.0f;
    // Set when the mass, type, rotation lock or fixtures change, and settled once per Sync after
    // the colliders are up to date.
    bool massDirty = true;
    // The step in progress.
    b2Vec2 stepStart;
    float stepStartAngle = 0.0f;
    // Holds a value only while a requested move is being carried out; AfterStep then restores the
    // two saved values below.
    std::optional<Vector2> move;
    b2Vec2 velocityBeforeMove;
    float gravityScaleBeforeMove = 1.0f;
};

struct World2D::ColliderEntry {
    explicit ColliderEntry(Collider2D& c) : component(&c), age(c.GetInstanceID()) {}

    Collider2D* component;
    // The component's instance ID. Pairs and events are keyed by it, as it stays meaningful after
    // the entry is gone.
    int age;
    BodyEntry* owner = nullptr;  // null: on ownBody, a static body at the collider's node
    b2Body* ownBody = nullptr;
    NodePose ownPose;
    // Also true for a shape that was refused, so its warning is not repeated on each sync until
    // the outline changes.
    bool built = false;
    ShapeOutline outline;  // what the fixtures were made from
    std::vector<b2Fixture*> fixtures;
    int layer = 0;
    bool trigger = false;

    b2Body* frameBody() const noexcept { return owner != nullptr ? owner->body : ownBody; }
    // In the broad phase (a body that is not simulated takes its fixtures out).
    bool placed() const noexcept { return !fixtures.empty() && frameBody()->IsEnabled(); }
};

// Remembers the bodies and anchors a joint was built with; Box2D fixes these at creation, so a
// change means building a new joint.
struct World2D::JointEntry {
    explicit JointEntry(Joint2D& c) : component(&c) {}

    Joint2D* component;
    b2Joint* joint = nullptr;
    // What the joint was made from.
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
    Vector2 anchor, connectedAnchor;
    bool collide = false;
    bool warned = false;
};

namespace {

// Valid for the fixtures of this world because SyncCollider, which creates them, stores the entry
// in each; the ground body has none.
World2D::ColliderEntry* EntryOf(b2Fixture* fixture) noexcept {
    return reinterpret_cast<World2D::ColliderEntry*>(fixture->GetUserData().pointer);
}

}  // namespace

// ---- Set-up ------------------------------------------------------------------------------------

World2D::World2D() { Reset(); }

World2D::~World2D() {
    // Cleared only if this world is still the installed listener, so a later one is left in place.
    if (Physics2DListener::Installed() == this) Physics2DListener::Install(nullptr);
}

World2D& World2D::Get() {
    static World2D world;
    return world;
}

void World2D::Install() {
    if (installed_) return;
    // Guards against adding the hooks twice, which would step the world twice per phase.
    installed_ = true;
    FrameHooks::Add(FramePhase::Physics, [] { Get().Step(Time::fixedDeltaTime()); });
    FrameHooks::AddReset([] { Get().Reset(); });
    Physics2DListener::Install(this);
    // Components enabled before installation were not reported to this listener, so they are
    // collected here.
    EngineObject::ForEachSceneObject(false, [this](EngineObject& object) {
        if (auto* c = dynamic_cast<Component*>(&object); c != nullptr && c->isActiveAndEnabled()) Joined(*c);
        return true;
    });
}

void World2D::Reset() {
    // Entries are dropped without destroying their Box2D objects one by one, because replacing
    // world_ below frees them all. Pending exits are dropped too, so nothing is reported.
    // installed_ stays set, as the hooks remain registered.
    pairs_.clear();
    pendingExits_.clear();
    entering_.reset();
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
    bodyOf_.clear();
    gravity_ = kDefaultGravity;
    layersVersion_ = 0;
    world_ = std::make_unique<b2World>(ToB2(gravity_));
    // Makes Box2D ask ShouldCollide about each new contact in place of its own category and mask
    // bits.
    world_->SetContactFilter(this);
    const b2BodyDef ground;
    // A fixed body at the origin without fixtures, to which joints without a connected body are
    // attached.
    ground_ = world_->CreateBody(&ground);
}

// ---- Joining and leaving -----------------------------------------------------------------------

void World2D::Joined(Component& component) {
    // Only records the component; its Box2D object is made at the next Sync, when all its settings
    // can be read together. A component already listed is ignored, so a repeated report does no
    // harm.
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
        if (FindBody(rb) != nullptr) return;
        bodies_.push_back(std::make_unique<BodyEntry>(*rb));
        bodyOf_[rb] = bodies_.back().get();
    } else if (auto* collider = dynamic_cast<Collider2D*>(&component)) {
        if (std::any_of(colliders_.begin(), colliders_.end(), [collider](const auto& e) { return e->component == collider; }))
            return;
        colliders_.push_back(std::make_unique<ColliderEntry>(*collider));
    } else if (auto* joint = dynamic_cast<Joint2D*>(&component)) {
        if (std::any_of(joints_.begin(), joints_.end(), [joint](const auto& e) { return e->component == joint; })) return;
        joints_.push_back(std::make_unique<JointEntry>(*joint));
    }
}

void World2D::Left(Component& component) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) LeaveBody(*rb);
    else if (auto* collider = dynamic_cast<Collider2D*>(&component)) LeaveCollider(*collider);
    else if (auto* joint = dynamic_cast<Joint2D*>(&component)) LeaveJoint(*joint);
}

World2D::BodyEntry* World2D::FindBody(const Rigidbody2D* body) const {
    if (body == nullptr) return nullptr;
    const auto it = bodyOf_.find(body);
    return it == bodyOf_.end() ? nullptr : it->second;
}

void World2D::LeaveBody(Rigidbody2D& rb) {
    BodyEntry* entry = FindBody(&rb);
    if (entry == nullptr) return;
    // Joints go first: Box2D destroys a body's joints along with it, which would leave the joint
    // entries with dangling pointers.
    for (const auto& joint : joints_)
        if (joint->a == entry || joint->b == entry) DropJoint(*joint);
    // Box2D destroys the fixtures with the body; the colliders find their new body next sync.
    for (const auto& collider : colliders_) {
        if (collider->owner != entry) continue;
        // The pointers are merely forgotten, since destroying the body below frees the fixtures.
        // With owner null and built false, the next sync finds a new body and builds the shapes
        // again.
        collider->fixtures.clear();
        collider->owner = nullptr;
        collider->built = false;
    }
    if (entry->body != nullptr) world_->DestroyBody(entry->body);
    bodyOf_.erase(&rb);
    std::erase_if(bodies_, [entry](const auto& e) { return e.get() == entry; });
}

void World2D::LeaveCollider(Collider2D& collider) {
    const auto it = std::find_if(colliders_.begin(), colliders_.end(), [&collider](const auto& e) { return e->component == &collider; });
    if (it == colliders_.end()) return;
    ColliderEntry& entry = **it;
    // The fixtures have to go while the body carrying them still exists.
    DropFixtures(entry);
    if (entry.ownBody != nullptr) world_->DestroyBody(entry.ownBody);
    // Pairs hold pointers to the entry, so they are taken out before it is erased.
    std::vector<TriggerEvent> exits = TakePairs(entry);
    const int age = entry.age;
    colliders_.erase(it);
    if (!collider.isBeingDestroyed()) {
        // A collider that was only disabled may return before the next trigger pass, so its exits
        // wait there and can still be cancelled.
        pendingExits_.insert(pendingExits_.end(), std::make_move_iterator(exits.begin()), std::make_move_iterator(exits.end()));
        return;
    }
    // Its memory is gone by the next pass: what it owes, and what is owed to it, goes now.
    const auto owed = std::stable_partition(pendingExits_.begin(), pendingExits_.end(),
                                            [age](const TriggerEvent& e) { return e.ageA != age && e.ageB != age; });
    // The partition has moved the waiting events that name this collider to the tail in their old
    // order; they follow the fresh exits.
    exits.insert(exits.end(), std::make_move_iterator(owed), std::make_move_iterator(pendingExits_.end()));
    pendingExits_.erase(owed, pendingExits_.end());
    // Delivery comes last because handlers may join or leave components; by now the entry is gone
    // and the events are in a local list.
    Deliver(exits);
}

void World2D::LeaveJoint(Joint2D& joint) {
    const auto it = std::find_if(joints_.begin(), joints_.end(), [&joint](const auto& e) { return e->component == &joint; });
    if (it == joints_.end()) return;
    DropJoint(**it);
    joints_.erase(it);
}

void World2D::DropFixtures(ColliderEntry& collider) {
    if (collider.fixtures.empty()) return;
    // Depends on owner still naming the body the fixtures were made on, so callers drop fixtures
    // before changing it.
    b2Body* body = collider.frameBody();
    for (b2Fixture* fixture : collider.fixtures) body->DestroyFixture(fixture);
    collider.fixtures.clear();
    // Losing shapes changes where the body's mass lies.
    if (collider.owner != nullptr) collider.owner->massDirty = true;
}

// Leaves the entry as if the joint had not been made, so a later SyncJoint can build it anew;
// without a joint it has no further effect.
void World2D::DropJoint(JointEntry& joint) {
    if (joint.joint != nullptr) world_->DestroyJoint(joint.joint);
    joint.joint = nullptr;
    joint.a = joint.b = nullptr;
}

// ---- Settings ----------------------------------------------------------------------------------

void World2D::SetGravity(Vector2 gravity) {
    gravity_ = gravity;
    world_->SetGravity(ToB2(gravity));
    // Box2D skips sleeping bodies in a step, so a resting body would not react to the new gravity
    // until something touched it.
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) body->SetAwake(true);
}

void World2D::SetLayersCollide(int a, int b, bool collide) {
    PhysicsLayers::SetCollide(a, b, collide);
    RefilterAll();
}

void World2D::RefilterAll() {
    // Noted before refiltering so that the next Sync does not repeat the work. The version also
    // reveals changes made directly in PhysicsLayers.
    layersVersion_ = PhysicsLayers::version();
    for (const auto& collider : colliders_)
        for (b2Fixture* fixture : collider->fixtures) fixture->Refilter();
}

// Box2D asks when contacts are created or refiltered, not at every step, which is why layer
// changes have to call Refilter.
bool World2D::ShouldCollide(b2Fixture* a, b2Fixture* b) { return LayersCollide(EntryOf(a)->layer, EntryOf(b)->layer); }

// ---- Sync --------------------------------------------------------------------------------------

void World2D::Sync(bool beforeStep, float dt) {
    // The order below is needed: colliders use the body poses, masses need the finished fixtures,
    // and joints need bodies that exist and stand in their places. dt matters only when a step
    // follows.
    if (PhysicsLayers::version() != layersVersion_) RefilterAll();
    for (const auto& body : bodies_) SyncBody(*body, beforeStep, dt);
    for (const auto& collider : colliders_) SyncCollider(*collider);
    for (const auto& body : bodies_)
        if (body->massDirty) ApplyMass(*body);
    for (const auto& joint : joints_) SyncJoint(*joint);
}

void World2D::SyncBody(BodyEntry& b, bool beforeStep, float dt) {
    Rigidbody2D& rb = *b.component;
    const b2BodyType type = ToB2(rb.bodyType());
    // Created on the first sync. Clearing the records makes the code below write pose, velocities
    // and mass to the new body.
    if (b.body == nullptr) {
        b2BodyDef def;
        def.type = type;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
        b.body = world_->CreateBody(&def);
        b.synced = false;
        b.pose.known = false;
        b.massDirty = true;
    }
    b2Body& body = *b.body;
    if (body.GetType() != type) {
        body.SetType(type);
        // Changing the type or the rotation lock makes Box2D recompute mass from the fixtures, so
        // the component's mass has to be applied again.
        b.massDirty = true;
    }
    if (body.IsEnabled() != rb.simulated()) body.SetEnabled(rb.simulated());
    const bool fixedRotation = Has(rb.constraints(), RigidbodyConstraints2D::FreezeRotation);
    if (body.IsFixedRotation() != fixedRotation) {
        body.SetFixedRotation(fixedRotation);
        b.massDirty = true;
    }
    // A non-finite scale is passed over and the body keeps the last usable one.
    if (body.GetGravityScale() != rb.gravityScale() && std::isfinite(rb.gravityScale())) body.SetGravityScale(rb.gravityScale());
    if (rb.mass() != b.mass) {
        b.mass = rb.mass();
        b.massDirty = true;
    }

    // The body is placed only when code moved the node. AfterStep reads the pose after its own
    // write, so the world's results do not come back here as edits. A non-finite pose is
    // remembered but not passed on.
    if (b.pose.Read(rb.transform()) && b.pose.finite()) {
        body.SetTransform(ToB2(b.pose.position), b.pose.degrees * FloatMath::Deg2Rad);
        body.SetAwake(true);
    }
    const Vector2 velocity = rb.velocity();
    // Compared with the value last exchanged rather than with Box2D's, so an assignment by code is
    // recognised and the solver's result is otherwise left alone.
    if (!b.synced || !velocity.Equals(b.velocity)) {
        b.velocity = velocity;
        if (Finite(velocity)) body.SetLinearVelocity(ToB2(velocity));
    }
    const float angularVelocity = rb.angularVelocity();
    if (!b.synced || !Detail::SameFloat(angularVelocity, b.angularVelocity)) {
        b.angularVelocity = angularVelocity;
        // The component works in degrees, Box2D in radians.
        if (std::isfinite(angularVelocity)) body.SetAngularVelocity(angularVelocity * FloatMath::Deg2Rad);
    }
    b.synced = true;
    if (!beforeStep) return;

    // What the step consumes.
    const Vector2 force = rb.totalForce();
    // Force and move are cleared before the early return below, so a body that is static or not
    // simulated does not save them up for a later step.
    rb.ClearForces();
    const std::optional<Vector2> move = rb.pendingMovePosition();
    rb.ClearPendingMove();
    b.move.reset();
    // AfterStep measures movement against this start and returns frozen axes to it.
    b.stepStart = body.GetPosition();
    b.stepStartAngle = body.GetAngle();
    if (!body.IsEnabled() || type == b2_staticBody) return;
    // Applied at the centre of mass, so it adds no spin; the last argument wakes the body.
    if (type == b2_dynamicBody && Finite(force) && force.sqrMagnitude() > 0.0f) body.ApplyForceToCenter(ToB2(force), true);
    if (move && Finite(*move)) {
        // The move is a velocity for this one step, so that the body sweeps through what lies
        // between; gravity does not bend it.
        b.move = move;
        b.velocityBeforeMove = body.GetLinearVelocity();
        b.gravityScaleBeforeMove = body.GetGravityScale();
        // Velocity that covers the gap in one step: from x = 2 to x = 3 with dt = 0.02 it is 50
        // units per second.
        body.SetLinearVelocity((1.0f / dt) * (ToB2(*move) - b.stepStart));
        body.SetGravityScale(0.0f);
        body.SetAwake(true);
    }
    // Done after force and move have been applied, so that neither can carry the body along a
    // frozen axis.
    if (type == b2_dynamicBody) {
        b2Vec2 v = body.GetLinearVelocity();
        if (Has(rb.constraints(), RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
        if (Has(rb.constraints(), RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
        body.SetLinearVelocity(v);
    }
}

void World2D::SyncCollider(ColliderEntry& c) {
    Collider2D& collider = *c.component;
    // Null also when the attached rigid body is not in the world; the collider then stands on a
    // static body of its own.
    BodyEntry* owner = FindBody(collider.attachedRigidbody());
    if (owner != c.owner) {
        // Runs before owner changes, since the fixtures are destroyed through the old body.
        DropFixtures(c);
        // The private static body is no longer needed once a rigid body carries the collider; in
        // the other direction a new one is made below.
        if (owner != nullptr && c.ownBody != nullptr) {
            world_->DestroyBody(c.ownBody);
            c.ownBody = nullptr;
        }
        c.owner = owner;
        c.built = false;
    }

    if (owner == nullptr && c.ownBody == nullptr) {
        const b2BodyDef def;
        c.ownBody = world_->CreateBody(&def);
        c.ownPose.known = false;
    }
    // Without a rigid body, the static body has to follow the node itself.
    if (owner == nullptr && c.ownPose.Read(collider.transform()) && c.ownPose.finite())
        c.ownBody->SetTransform(ToB2(c.ownPose.position), c.ownPose.degrees * FloatMath::Deg2Rad);
    // Points are described relative to the same pose the body has, so moving both together leaves
    // the outline unchanged and the fixtures stay. Moving the collider's node within its body, or
    // rescaling it, changes the outline and causes a rebuild.
    const b2Transform frame = owner != nullptr ? owner->pose.frame() : c.ownPose.frame();

    const int layer = collider.sceneNode().layer();
    const bool trigger = collider.isTrigger();
    ShapeOutline outline = DescribeShape(collider, frame);
    if (!c.built || !outline.SameAs(c.outline)) {
        DropFixtures(c);
        c.outline = std::move(outline);
        c.built = true;
        // Layer and trigger are recorded even if the shape is refused below, keeping the entry in
        // line with the component.
        c.layer = layer;
        c.trigger = trigger;
        const std::string problem = BuildShape(c.outline, triangulator_, parts_);
        if (!problem.empty()) {
            WarnLeftOut(collider, problem);
            return;
        }
        b2FixtureDef def;
        // A density of 1 only makes Box2D count the area; ApplyMass later scales it to the
        // component's mass. Creating fixtures makes Box2D recompute the mass, hence massDirty
        // below.
        def.density = 1.0f;
        def.isSensor = trigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        b2Body* body = c.frameBody();
        parts_.ForEach([&](const b2Shape& shape) {
            // CreateFixture copies the shape, so parts_ can be refilled for the next collider.
            def.shape = &shape;
            c.fixtures.push_back(body->CreateFixture(&def));
        });
        if (owner != nullptr) owner->massDirty = true;
        return;
    }
    if (layer != c.layer) {
        c.layer = layer;
        // A layer change alone keeps the fixtures, but existing contacts must be judged again
        // under the new layer.
        for (b2Fixture* fixture : c.fixtures) fixture->Refilter();
    }
    if (trigger != c.trigger) {
        c.trigger = trigger;
        for (b2Fixture* fixture : c.fixtures) fixture->SetSensor(trigger);
    }
}

// Box2D spreads mass by area; the component gives the total, so the area's mass distribution is
// scaled to it (a body with no area keeps its mass at its origin and does not turn).
void World2D::ApplyMass(BodyEntry& b) {
    b.massDirty = false;
    // Static and kinematic bodies have no mass in Box2D; switching to dynamic sets massDirty
    // again.
    if (b.body == nullptr || b.body->GetType() != b2_dynamicBody) return;
    float area = 0.0f, inertia = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    for (const b2Fixture* f = b.body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2MassData part;
        // At density 1 the mass of a shape is its area, and part.I is taken about the body's
        // origin. Edge shapes add nothing.
        f->GetShape()->ComputeMass(&part, 1.0f);
        area += part.mass;
        center += part.mass * part.center;
        inertia += part.I;
    }
    b2MassData data;
    data.mass = b.mass;
    data.center.SetZero();
    data.I = 0.0f;
    if (area > 0.0f) {
        center *= 1.0f / area;
        // Moves the inertia to the centre of mass, scales it, and the line for data.I moves it
        // back to the origin as Box2D expects. A unit box centred at (2, 0) has area 1 and inertia
        // 4.1667; less 4 that is 0.1667, which for mass 3 gives 0.5 about the centre and 12.5
        // about the origin.
        const float aboutCenter = (inertia - area * b2Dot(center, center)) * (b.mass / area);
        data.center = center;
        data.I = aboutCenter + b.mass * b2Dot(center, center);
        // Box2D takes the centre's share back out; rounding must not leave it at or below zero.
        if (!(aboutCenter > 0.0f) || !(data.I - b.mass * b2Dot(center, center) > 0.0f)) data.I = 0.0f;
    }
    // Box2D ignores the inertia on a body with fixed rotation, so the lock needs no case of its
    // own here.
    b.body->SetMassData(&data);
}

void World2D::SyncJoint(JointEntry& j) {
    auto* hinge = dynamic_cast<HingeJoint2D*>(j.component);
    if (hinge == nullptr) return;
    BodyEntry* a = FindBody(hinge->attachedRigidbody());
    Rigidbody2D* connected = hinge->connectedBody();
    BodyEntry* b = FindBody(connected);
    // A connected body that is named but not in the world drops the joint, while none named at all
    // means the ground. Both ends on one body give no joint either.
    if (a == nullptr || a->body == nullptr || (connected != nullptr && (b == nullptr || b->body == nullptr)) || a == b) {
        DropJoint(j);
        return;
    }
    const bool same = j.joint != nullptr && j.a == a && j.b == b && hinge->anchor().Equals(j.anchor) &&
                      hinge->connectedAnchor().Equals(j.connectedAnchor) && hinge->enableCollision() == j.collide;
    if (!same) {
        DropJoint(j);
        // Runs before the anchors are read, so the values stored for comparison are the updated
        // ones and the next sync sees no difference.
        hinge->UpdateAutoConnectedAnchor();
        const Vector2 anchor = hinge->anchor(), connectedAnchor = hinge->connectedAnchor();
        const Vector2 worldA(hinge->transform().TransformPoint(Vector3(anchor.x, anchor.y, 0.0f)));
        // Without a connected body the second anchor is already a world point.
        const Vector2 worldB = connected != nullptr
                                   ? Vector2(connected->transform().TransformPoint(Vector3(connectedAnchor.x, connectedAnchor.y, 0.0f)))
                                   : connectedAnchor;
        if (!Finite(worldA) || !Finite(worldB)) {
            // The joint is tried again on each sync while its values stay unusable, so the flag
            // limits this to one warning until a build succeeds.
            if (!j.warned) WarnLeftOut(*hinge, "has values that are not finite");
            j.warned = true;
            return;
        }
        j.warned = false;
        b2RevoluteJointDef def;
        def.bodyA = a->body;
        def.bodyB = b != nullptr ? b->body : ground_;
        // Converted through the Box2D bodies, whose poses SyncBody has already updated; node scale
        // is thus contained in the anchors.
        def.localAnchorA = def.bodyA->GetLocalPoint(ToB2(worldA));
        def.localAnchorB = def.bodyB->GetLocalPoint(ToB2(worldB));
        // The present angle between the bodies becomes the zero of the joint, so limits count from
        // the pose at which it was built.
        def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
        def.collideConnected = hinge->enableCollision();
        j.joint = world_->CreateJoint(&def);
        j.a = a;
        j.b = b;
        j.anchor = anchor;
        j.connectedAnchor = connectedAnchor;
        j.collide = def.collideConnected;
    }
    auto& revolute = static_cast<b2RevoluteJoint&>(*j.joint);
    if (revolute.IsLimitEnabled() != hinge->useLimits()) revolute.EnableLimit(hinge->useLimits());
    const JointAngleLimits2D limits = hinge->limits();
    // Box2D requires lower <= upper, so swapped limits are put in order: 30 and -10 become -10 to
    // 30 degrees.
    const float lower = FloatMath::Min(limits.min, limits.max) * FloatMath::Deg2Rad;
    const float upper = FloatMath::Max(limits.min, limits.max) * FloatMath::Deg2Rad;
    if (std::isfinite(lower) && std::isfinite(upper) && (revolute.GetLowerLimit() != lower || revolute.GetUpperLimit() != upper))
        revolute.SetLimits(lower, upper);
}

// ---- Step --------------------------------------------------------------------------------------

void World2D::Step(float dt) {
    // Refuses zero, negative and NaN steps; the move velocity in SyncBody divides by dt.
    if (!(dt > 0.0f)) return;
    Sync(true, dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (const auto& body : bodies_) AfterStep(*body);
    // Comes after all bodies are written back, so handlers see the final poses and may change the
    // lists the loop above walks.
    RunTriggerPass();
}

void World2D::AfterStep(BodyEntry& b) {
    // These are the same cases SyncBody leaves before setting up a move, so there is nothing to
    // write back.
    if (b.body == nullptr || !b.body->IsEnabled() || b.body->GetType() == b2_staticBody) return;
    b2Body& body = *b.body;
    Rigidbody2D& rb = *b.component;
    if (b.move) {
        // Nothing stops a kinematic body: it ends exactly where it was sent.
        if (body.GetType() == b2_kinematicBody) body.SetTransform(ToB2(*b.move), body.GetAngle());
        // The move velocity was a means for one step. The earlier velocity returns, and any change
        // a collision made to it during the move is dropped.
        body.SetLinearVelocity(b.velocityBeforeMove);
        body.SetGravityScale(b.gravityScaleBeforeMove);
        b.move.reset();
    }
    if (body.GetType() == b2_dynamicBody) {
        const bool freezeX = Has(rb.constraints(), RigidbodyConstraints2D::FreezePositionX);
        const bool freezeY = Has(rb.constraints(), RigidbodyConstraints2D::FreezePositionY);
        // Contacts and joints can still push a body along an axis whose velocity was zeroed before
        // the step, so that coordinate is put back to its start.
        if (freezeX || freezeY) {
            b2Vec2 p = body.GetPosition(), v = body.GetLinearVelocity();
            if (freezeX) {
                p.x = b.stepStart.x;
                v.x = 0.0f;
            }
            if (freezeY) {
                p.y = b.stepStart.y;
                v.y = 0.0f;
            }
            body.SetTransform(p, body.GetAngle());
            body.SetLinearVelocity(v);
        }
    }
    const b2Vec2 p = body.GetPosition();
    const float angle = body.GetAngle();
    // Written only if it changed, so a resting body does not touch its node and pick up rounding
    // from the transforms.
    if (p != b.stepStart) rb.SetPosition(FromB2(p));
    if (angle != b.stepStartAngle) rb.SetRotation(angle * FloatMath::Rad2Deg);
    // Records the node as it now reads, so the next Sync does not take this write for an edit.
    b.pose.Read(rb.transform());
    rb.SetVelocity(FromB2(body.GetLinearVelocity()));
    rb.SetAngularVelocity(body.GetAngularVelocity() * FloatMath::Rad2Deg);
    // Read back from the component, so any rounding in storing or converting the values is already
    // in the record.
    b.velocity = rb.velocity();
    b.angularVelocity = rb.angularVelocity();
}

// ---- Triggers ----------------------------------------------------------------------------------

void World2D::RunTriggerPass() {
    std::vector<Pair> found;
    for (const auto& entry : colliders_) {
        ColliderEntry& c = *entry;
        if (!c.trigger || !c.placed()) continue;
        for (b2Fixture* fixture : c.fixtures) {
            QueryCallback callback([&](b2Fixture* other) {
                ColliderEntry& d = *EntryOf(other);
                // Colliders of one body do not report each other, nor do two that both lack a body
                // in the world.
                if (&d == &c || (c.owner != nullptr ? c.owner == d.owner : d.owner == nullptr)) return true;
                if (!LayersCollide(c.layer, d.layer)) return true;
                // The broad phase offers candidates by their boxes, which are larger than the
                // shapes, so the real overlap is tested here. Index 0 suffices, as these shapes
                // have one child each.
                if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, fixture->GetBody()->GetTransform(),
                                   other->GetBody()->GetTransform()))
                    return true;
                // The lower age goes first, so a pair has one key whichever side found it: ages 7
                // and 4 become (4, 7) both times.
                found.push_back(c.age < d.age ? Pair{c.age, d.age, &c, &d, false} : Pair{d.age, c.age, &d, &c, false});
                return true;
            });
            world_->QueryAABB(&callback, fixture->GetAABB(0));
        }
    }
    auto byAges = [](const Pair& x, const Pair& y) { return std::pair(x.ageA, x.ageB) < std::pair(y.ageA, y.ageB); };
    std::sort(found.begin(), found.end(), byAges);
    // Two triggers find each other from both sides, and shapes of several fixtures meet more than
    // once; sorting has put the repeats next to each other.
    found.erase(std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.ageA == y.ageA && x.ageB == y.ageB; }),
                found.end());

    // A collider that left and came back still overlapping goes on as before: its owed exit and a
    // second enter both drop out.
    std::vector<TriggerEvent> events;
    for (TriggerEvent& owed : pendingExits_) {
        const auto again = std::lower_bound(found.begin(), found.end(), Pair{owed.ageA, owed.ageB, nullptr, nullptr, false}, byAges);
        if (!owed.onlyA && again != found.end() && again->ageA == owed.ageA && again->ageB == owed.ageB &&
            FindPair(owed.ageA, owed.ageB) == nullptr) {
            // Put back as an already announced pair, so the comparison below finds it on both
            // sides and reports nothing. An exit owed to one side only is not cancelled, because
            // the other side still has to hear its enter.
            Pair resumed = *again;
            resumed.announced = true;
            pairs_.insert(std::lower_bound(pairs_.begin(), pairs_.end(), resumed, byAges), resumed);
        } else {
            events.push_back(std::move(owed));
        }
    }
    pendingExits_.clear();

    // Owed exits, exits of the pairs gone, then enters of the new ones.
    std::vector<Pair> next;
    next.reserve(found.size());
    std::vector<TriggerEvent> enters;
    auto old = pairs_.begin();
    auto now = found.begin();
    // Walks both sorted lists together. With old (1, 2), (1, 5) and new (1, 5), (3, 4), the first
    // exits, the second goes on and the third enters.
    while (old != pairs_.end() || now != found.end()) {
        if (now == found.end() || (old != pairs_.end() && byAges(*old, *now))) {
            // A pair whose enter was not delivered owes no exit.
            if (old->announced) events.push_back({false, old->ageA, old->ageB, old->a->component, old->b->component});
            ++old;
        } else if (old == pairs_.end() || byAges(*now, *old)) {
            enters.push_back({true, now->ageA, now->ageB, now->a->component, now->b->component});
            next.push_back(*now);
            ++now;
        } else {
            // The old record is kept because it carries the announced flag.
            next.push_back(*old);
            ++old;
            ++now;
        }
    }
    // Stored before delivery, since Deliver looks the pairs up here and handlers can make
    // colliders leave, which edits the list.
    pairs_ = std::move(next);
    events.insert(events.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
    Deliver(events);
}

World2D::Pair* World2D::FindPair(int ageA, int ageB) {
    // The binary search relies on pairs_ staying sorted by age. The pointer holds until the list
    // changes.
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair(ageA, ageB),
                                     [](const Pair& p, std::pair<int, int> key) { return std::pair(p.ageA, p.ageB) < key; });
    return it != pairs_.end() && it->ageA == ageA && it->ageB == ageB ? &*it : nullptr;
}

std::vector<World2D::TriggerEvent> World2D::TakePairs(const ColliderEntry& collider) {
    std::vector<TriggerEvent> exits;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        // The last value marks the pair whose first side is hearing its enter at this moment: the
        // second side has heard nothing, so it must not get the exit.
        if (p.announced)
            exits.push_back({false, p.ageA, p.ageB, p.a->component, p.b->component, entering_ == std::pair(p.ageA, p.ageB)});
        return true;
    });
    return exits;
}

// Reports run code that may enable, disable or destroy anything: each is checked against the
// world as it is when its turn comes.
void World2D::Deliver(std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (a == nullptr || b == nullptr) continue;
        if (e.enter) {
            Pair* pair = FindPair(e.ageA, e.ageB);
            // The overlap ended through an earlier handler, or the enter has already gone out.
            if (pair == nullptr || pair->announced) continue;
            // Set before sending, so that a handler disabling one of the colliders leaves an exit
            // behind. The pointer is not used after Send, which may change the list.
            pair->announced = true;
        }
        Send(e, *a, *b);
    }
}

void World2D::Send(const TriggerEvent& e, Collider2D& a, Collider2D& b) {
    auto tell = [enter = e.enter](Collider2D& self, Collider2D& other) {
        SceneNode& node = self.sceneNode();
        Notify(node, enter, other);
        Rigidbody2D* body = self.attachedRigidbody();
        // The rigid body's node hears the report as well, unless it is the collider's own node,
        // which would be told twice.
        if (body != nullptr && !body->IsDestroyed() && &body->sceneNode() != &node) Notify(body->sceneNode(), enter, other);
    };
    if (e.enter) {
        // A side that leaves while a hears the enter owes the exit to a alone (TakePairs).
        const std::optional<std::pair<int, int>> outer = entering_;
        entering_ = std::pair(e.ageA, e.ageB);
        tell(a, b);
        // Restores the previous mark instead of clearing it, so a delivery nested in a handler
        // leaves the outer one intact.
        entering_ = outer;
    } else {
        tell(a, b);
    }
    // The first side's handlers may have destroyed a collider or ended the overlap; the second
    // side then hears no enter. Exits need no pair, as theirs has been removed already.
    if (a.IsDestroyed() || b.IsDestroyed() || e.onlyA || (e.enter && FindPair(e.ageA, e.ageB) == nullptr)) return;
    tell(b, a);
}

// ---- Queries -----------------------------------------------------------------------------------

std::vector<Collider2D*> World2D::OverlapPointAll(Vector2 point, int layerMask) {
    // Brings in edits made since the last step but leaves forces and pending moves for the step to
    // use.
    Sync(false, 0.0f);
    std::vector<ColliderEntry*> inside;
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(kPointReach, kPointReach);
    box.upperBound = p + b2Vec2(kPointReach, kPointReach);
    QueryCallback callback([&](b2Fixture* fixture) {
        ColliderEntry* entry = EntryOf(fixture);
        // Several fixtures can belong to one collider, so it is looked up before being added. The
        // small box only finds candidates, and the component's own test decides.
        if (InMask(layerMask, entry->layer) && std::find(inside.begin(), inside.end(), entry) == inside.end() &&
            entry->component->OverlapPoint(point))
            inside.push_back(entry);
        return true;
    });
    world_->QueryAABB(&callback, box);
    std::sort(inside.begin(), inside.end(), [](const ColliderEntry* x, const ColliderEntry* y) { return x->age < y->age; });
    std::vector<Collider2D*> found;
    found.reserve(inside.size());
    for (const ColliderEntry* entry : inside) found.push_back(entry->component);
    return found;
}

std::vector<RaycastHit2D> World2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    struct Hit {
        RaycastHit2D hit;
        int age;
    };
    std::vector<Hit> hits;
    const Vector2 unit = direction.normalized();
    // Box2D's ray does not report a solid shape it starts in, so these are added by a point query.
    // That query also runs Sync, which the ray below depends on.
    for (Collider2D* c : OverlapPointAll(origin, layerMask)) hits.push_back({{c, origin, -unit, 0.0f}, c->GetInstanceID()});

    if (!unit.Equals(Vector2::zero) && distance > 0.0f) {
        // No farther than the farthest fixture: Box2D needs an end point.
        float reach = 0.0f;
        for (const auto& entry : colliders_) {
            if (!entry->placed()) continue;
            for (const b2Fixture* fixture : entry->fixtures) {
                const b2AABB& box = fixture->GetAABB(0);
                // Takes the farther side of the box on each axis, so the reach covers its most
                // distant corner.
                const float dx = FloatMath::Max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
                const float dy = FloatMath::Max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
                reach = FloatMath::Max(reach, Vector2(dx, dy).magnitude());
            }
        }
        // An infinite distance becomes finite here: with the farthest corner 5 away the ray is 6
        // long, the extra 1 keeping that corner clear of the end.
        const float length = FloatMath::Min(distance, reach + 1.0f);
        const b2Vec2 start = ToB2(origin), end = ToB2(origin + unit * length);
        // Entries below this index come from the point query and keep distance 0 even if the ray
        // also meets another part of the same collider.
        const std::size_t insideCount = hits.size();
        RayCallback callback([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
            const ColliderEntry& entry = *EntryOf(fixture);
            if (!InMask(layerMask, entry.layer)) return -1.0f;
            const auto known = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.hit.collider == entry.component; });
            const float along = fraction * length;
            if (known == hits.end()) {
                hits.push_back({{entry.component, FromB2(point), FromB2(normal), along}, entry.age});
            } else if (static_cast<std::size_t>(known - hits.begin()) >= insideCount && along < known->hit.distance) {
                // Box2D reports fixtures in no useful order, and a polygon is made of several
                // triangles, so the nearest entry is kept.
                known->hit = {entry.component, FromB2(point), FromB2(normal), along};
            }
            return 1.0f;
        });
        // Box2D needs a ray with length; far from the origin, rounding can make both ends equal.
        if (b2DistanceSquared(start, end) > 0.0f) world_->RayCast(&callback, start, end);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        // Colliders at equal distance are ordered by age, which makes the result repeatable.
        return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.age < y.age;
    });
    std::vector<RaycastHit2D> result;
    result.reserve(hits.size());
    for (const Hit& h : hits) result.push_back(h.hit);
    return result;
}

}  // namespace Platform::Physics2DInternal
