/*
 * Exercises 2D bodies, hinges and colliders, plus the 3D box, through their setters and queries.
 * No frame is run, so the results are what the components hold or compute at once from their own
 * values and the node's transform. The collider tests share a fixture that places each shape on
 * the same moved and scaled node, then compare world points and bounds with hand-computed numbers.
 * Faulty arguments are expected to throw, apart from a mass of zero, which is raised to the
 * minimum.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/HingeJoint2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using PhysicsTest = Testing::EngineTest;

TEST_F(PhysicsTest, BodyTypeVelocityAndForces) {
    Rigidbody2D& body = SceneNode::Create("b").AddComponent<Rigidbody2D>();
    EXPECT_EQ(body.bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(body.gravityScale(), 1.0f);
    EXPECT_TRUE(body.simulated());

    body.SetMass(2);
    body.AddForce({4, 0});
    body.AddForce({0, 2});
    // Plain forces add up, (4, 0) + (0, 2), and wait; the velocity stays zero because nothing has
    // stepped the body.
    EXPECT_TRUE(body.totalForce() == Vector2(4, 2));
    EXPECT_TRUE(body.velocity() == Vector2::zero);
    body.AddForce({4, 6}, ForceMode2D::Impulse);
    // An impulse acts at once and is divided by the mass: (4, 6) / 2 = (2, 3). The waiting forces
    // play no part in it.
    EXPECT_TRUE(body.velocity() == Vector2(2, 3));
    body.ClearForces();
    EXPECT_TRUE(body.totalForce() == Vector2::zero);

    body.SetIsKinematic(true);
    EXPECT_EQ(body.bodyType(), RigidbodyType2D::Kinematic);
    body.AddForce({1, 1}, ForceMode2D::Impulse);  // only dynamic bodies take forces
    EXPECT_TRUE(body.velocity() == Vector2(2, 3));
    body.MovePosition({5, 5});
    body.MovePosition({6, 7});
    // A later move replaces the pending one; the two are not added.
    EXPECT_TRUE(body.pendingMovePosition() == Vector2(6, 7));

    body.SetBodyType(RigidbodyType2D::Static);
    // Becoming static clears the velocity, and the setters below have no effect while the body
    // stays static.
    EXPECT_TRUE(body.velocity() == Vector2::zero);
    body.SetVelocity({1, 0});
    body.SetAngularVelocity(90);
    EXPECT_TRUE(body.velocity() == Vector2::zero);
    EXPECT_EQ(body.angularVelocity(), 0.0f);
    EXPECT_FALSE(body.isKinematic());
    body.SetIsKinematic(false);
    // Clearing the kinematic flag makes the body dynamic even when it was static, so this call is
    // not a no-op on a static body.
    EXPECT_EQ(body.bodyType(), RigidbodyType2D::Dynamic);

    body.SetMass(0);
    // Zero is raised to the minimum, which keeps divisions by the mass finite. NaN has no sensible
    // clamp and is refused.
    EXPECT_EQ(body.mass(), Rigidbody2D::kMinMass);
    EXPECT_THROW(body.SetMass(std::nanf("")), ArgumentOutOfRangeException);
    body.SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    // Pins the numeric value of the combined flags, which would shift if the enumerators were
    // renumbered.
    EXPECT_EQ(static_cast<int>(body.constraints()), 5);
}

TEST_F(PhysicsTest, BodyPositionAndRotationAreTheNodes) {
    SceneNode& node = SceneNode::Create("b");
    node.transform().SetPosition({1, 2, 3});
    Rigidbody2D& body = node.AddComponent<Rigidbody2D>();
    EXPECT_TRUE(body.position() == Vector2(1, 2));
    body.SetPosition({4, 5});
    // The body works in two dimensions, so the node's depth of 3 must survive the write.
    EXPECT_TRUE(node.transform().position() == Vector3(4, 5, 3));
    body.SetRotation(30);
    EXPECT_NEAR(body.rotation(), 30.0f, 1e-4f);
    EXPECT_NEAR(node.transform().eulerAngles().z, 30.0f, 1e-4f);
}

TEST_F(PhysicsTest, HingeHoldsItsBodyWeaklyAndRemapsOnCopy) {
    SceneNode& anchorNode = SceneNode::Create("anchor");
    Rigidbody2D& anchorBody = anchorNode.AddComponent<Rigidbody2D>();
    SceneNode& link = SceneNode::Create("link");
    Rigidbody2D& linkBody = link.AddComponent<Rigidbody2D>();
    HingeJoint2D& hinge = link.AddComponent<HingeJoint2D>();
    EXPECT_EQ(hinge.attachedRigidbody(), &linkBody);
    EXPECT_EQ(hinge.connectedBody(), nullptr);
    EXPECT_TRUE(hinge.autoConfigureConnectedAnchor());
    EXPECT_FALSE(hinge.useLimits());
    EXPECT_FALSE(hinge.enableCollision());

    hinge.SetConnectedBody(anchorBody);
    hinge.SetAutoConfigureConnectedAnchor(false);
    hinge.SetConnectedAnchor({0, -1});
    hinge.SetLimits({-30, 45});
    hinge.UpdateAutoConnectedAnchor();  // turned off: the set anchor stays
    EXPECT_TRUE(hinge.connectedAnchor() == Vector2(0, -1));
    EXPECT_EQ(hinge.limits().max, 45.0f);

    // A copy of the link keeps the outside body; a copy of both points at its own body.
    SceneNode& linkCopy = EngineObject::Instantiate(link);
    // The anchor's body lies outside the copied tree, so there is no counterpart to point at and
    // the original reference is kept.
    EXPECT_EQ(linkCopy.GetComponent<HingeJoint2D>()->connectedBody(), &anchorBody);
    EXPECT_TRUE(linkCopy.GetComponent<HingeJoint2D>()->connectedAnchor() == Vector2(0, -1));
    // With the link below the anchor, one copy now takes in both bodies, and the copied hinge must
    // point at the copied anchor.
    link.transform().SetParent(&anchorNode.transform());
    SceneNode& treeCopy = EngineObject::Instantiate(anchorNode);
    EXPECT_EQ(treeCopy.transform().GetChild(0).GetComponent<HingeJoint2D>()->connectedBody(),
              treeCopy.GetComponent<Rigidbody2D>());

    EngineObject::DestroyImmediate(anchorBody);
    // Only the body component was destroyed, not its node; the hinge then reads null instead of a
    // dangling pointer.
    EXPECT_EQ(hinge.connectedBody(), nullptr);
}

TEST_F(PhysicsTest, AutoConnectedAnchorIsWhereTheAnchorLies) {
    SceneNode& other = SceneNode::Create("other");
    other.transform().SetPosition({10, 0, 0});
    Rigidbody2D& otherBody = other.AddComponent<Rigidbody2D>();
    SceneNode& node = SceneNode::Create("n");
    node.transform().SetPosition({2, 3, 0});
    HingeJoint2D& hinge = node.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({1, 0});
    hinge.UpdateAutoConnectedAnchor();
    // The anchor in the world is (2, 3) + (1, 0) = (3, 3).
    EXPECT_TRUE(hinge.connectedAnchor() == Vector2(3, 3));  // in the world without a body
    hinge.SetConnectedBody(otherBody);
    hinge.UpdateAutoConnectedAnchor();
    // The same world point seen from the other body at (10, 0): (3 - 10, 3 - 0) = (-7, 3). The
    // value is refreshed by the explicit update after the body is connected.
    EXPECT_TRUE(hinge.connectedAnchor() == Vector2(-7, 3));
}

// The point is in world units, and the text names the case when an expectation fails.
struct OverlapCase {
    const char* what;
    Vector2 point;
    bool inside;
};

// Each shape sits on a node at (10, 0) scaled by 2, with offset (1, 0) in local units.
class PhysicsColliderTest : public PhysicsTest {
protected:
    // A local point p lands at x = 10 + 2 * (p.x + 1), y = 2 * p.y: the offset is scaled with the
    // node, so a shape's centre comes to (12, 0). The depth of 5 shows up in the bounds.
    template <class C>
    C& Make() {
        SceneNode& node = SceneNode::Create("c");
        node.transform().SetPosition({10, 0, 5});
        node.transform().SetLocalScale({2, 2, 1});
        C& c = node.template AddComponent<C>();
        c.SetOffset({1, 0});
        return c;
    }
    static void Check(const Collider2D& c, std::initializer_list<OverlapCase> cases) {
        for (const auto& k : cases) EXPECT_EQ(c.OverlapPoint(k.point), k.inside) << k.what;
    }
};

TEST_F(PhysicsColliderTest, BoxOverlapAndBounds) {
    BoxCollider2D& box = Make<BoxCollider2D>();  // world x 11..13, y -1..1
    Check(box, {{"centre", {12, 0}, true},
                {"on an edge", {13, 0.5f}, true},
                {"corner", {11, -1}, true},
                {"just outside", {13.01f, 0}, false},
                {"below", {12, -1.5f}, false}});
    EXPECT_TRUE(box.bounds().min() == Vector3(11, -1, 5));
    EXPECT_TRUE(box.bounds().max() == Vector3(13, 1, 5));

    box.SetEdgeRadius(0.5f);
    // The edge radius is not scaled by the node: the side moves from 13 to 13.5, not 14. From the
    // corner (13, 1), the point (13.4, 1.4) is 0.57 away and outside, while (13.3, 1.3) is 0.42
    // away and inside.
    Check(box, {{"within the rounding", {13.4f, 0}, true},
                {"past the rounded corner", {13.4f, 1.4f}, false},
                {"inside the rounded corner", {13.3f, 1.3f}, true}});
    EXPECT_TRUE(box.bounds().max() == Vector3(13.5f, 1.5f, 5));

    box.transform().SetRotation(Quaternion::Euler(0, 0, 90));  // offset now points up: y 1..3
    box.SetEdgeRadius(0);
    Check(box, {{"turned", {10, 2}, true}, {"old place", {12, 0}, false}});

    EXPECT_THROW(box.SetSize({-1, 1}), ArgumentOutOfRangeException);
    EXPECT_THROW(box.SetEdgeRadius(-0.1f), ArgumentOutOfRangeException);
    box.SetEnabled(false);
    // The same point was a hit before the collider was disabled, so the miss comes from the
    // disabling alone.
    EXPECT_FALSE(box.OverlapPoint({10, 2}));
}

TEST_F(PhysicsColliderTest, CircleScalesWithTheLargerAxis) {
    CircleCollider2D& circle = Make<CircleCollider2D>();  // centre (12, 0), radius 0.5 * 2
    // The point (12.8, 0.8) is inside the bounding square but 1.13 from the centre, which tells a
    // true circle test from a bounds test.
    Check(circle, {{"centre", {12, 0}, true}, {"on the rim", {13, 0}, true}, {"outside", {12.8f, 0.8f}, false}});
    circle.transform().SetLocalScale({1, 3, 1});  // centre (11, 0), radius 1.5
    // The larger scale, 3, sets the radius in both directions, 0.5 * 3 = 1.5, so the shape stays a
    // circle and reaches (12.4, 0), 1.4 from the centre.
    Check(circle, {{"stretched", {11, 1.4f}, true}, {"sideways too", {12.4f, 0}, true}});
    EXPECT_TRUE(circle.bounds().min() == Vector3(9.5f, -1.5f, 5));
    EXPECT_THROW(circle.SetRadius(-1), ArgumentOutOfRangeException);
}

TEST_F(PhysicsColliderTest, PolygonPathsFillEvenOdd) {
    PolygonCollider2D& poly = Make<PolygonCollider2D>();
    // A new polygon has one path without points. It hits nothing, and its bounds shrink to the
    // node's position without the offset.
    EXPECT_EQ(poly.pathCount(), 1);
    EXPECT_TRUE(poly.points().empty());
    EXPECT_FALSE(poly.OverlapPoint({10, 0}));
    EXPECT_TRUE(poly.bounds() == Bounds({10, 0, 5}, Vector3::zero));

    // An outer square of local -2..2 with a hole of -1..1, both moved by the offset.
    const std::vector<Vector2> outer{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    const std::vector<Vector2> hole{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    poly.SetPoints(outer);
    // The count has to grow first, since an index at or past it is refused. Enlarging it keeps the
    // outer square in path 0.
    poly.SetPathCount(2);
    poly.SetPath(1, hole);
    EXPECT_EQ(poly.GetTotalPointCount(), 8);
    // World: outer x 8..16, y -4..4; hole x 10..14, y -2..2.
    Check(poly, {{"in the ring", {9, 0}, true},
                 {"in the hole", {12, 0}, false},
                 {"on the hole's edge", {10, 0}, true},
                 {"outside", {17, 0}, false}});
    EXPECT_TRUE(poly.bounds().min() == Vector3(8, -4, 5));

    EXPECT_THROW(poly.GetPath(2), ArgumentOutOfRangeException);
    EXPECT_THROW(poly.SetPath(-1, hole), ArgumentOutOfRangeException);
    EXPECT_THROW(poly.SetPathCount(-1), ArgumentOutOfRangeException);
    poly.SetPathCount(0);
    EXPECT_TRUE(poly.points().empty());
    // Setting the points writes path 0, and after the count was set to 0 it brings that path back.
    poly.SetPoints(hole);
    EXPECT_EQ(poly.pathCount(), 1);
}

TEST_F(PhysicsColliderTest, EdgeIsALineWithThickness) {
    EdgeCollider2D& edge = Make<EdgeCollider2D>();  // world (11, 0) to (13, 0)
    EXPECT_EQ(edge.edgeCount(), 1);
    Check(edge, {{"on the line", {12, 0}, true}, {"beside it", {12, 0.2f}, false}});
    edge.SetEdgeRadius(0.25f);
    // The end is thickened by 0.25 as well, but 13.3 lies 0.3 past it and misses.
    Check(edge, {{"within the thickness", {12, 0.2f}, true}, {"past the end", {13.3f, 0}, false}});
    const Vector2 one[] = {{0, 0}};
    // A line needs two points; the refused call leaves the earlier two in place.
    EXPECT_THROW(edge.SetPoints(one), ArgumentException);
    EXPECT_EQ(edge.pointCount(), 2);
}

TEST_F(PhysicsColliderTest, AttachedBodyIsTheNearestOnTheWayUp) {
    SceneNode& parent = SceneNode::Create("p");
    Rigidbody2D& body = parent.AddComponent<Rigidbody2D>();
    SceneNode& child = SceneNode::Create("c");
    child.transform().SetParent(&parent.transform());
    BoxCollider2D& box = child.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    Rigidbody2D& own = child.AddComponent<Rigidbody2D>();
    // The body is looked up again after the change: one on the collider's own node comes before
    // one on the parent.
    EXPECT_EQ(box.attachedRigidbody(), &own);
    EXPECT_EQ(SceneNode::Create("alone").AddComponent<CircleCollider2D>().attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, ComponentsAreMadeByType) {
    SceneNode& node = SceneNode::Create("n");
    Component& hinge = node.AddComponent(TypeOf<HingeJoint2D>());
    EXPECT_NE(dynamic_cast<HingeJoint2D*>(&hinge), nullptr);
    EXPECT_TRUE(TypeOf<HingeJoint2D>().IsSubclassOf(TypeOf<Joint2D>()));
    EXPECT_TRUE(TypeOf<PolygonCollider2D>().IsSubclassOf(TypeOf<Collider2D>()));
    // The base collider has no shape of its own and cannot be added, although its type can be
    // named and compared.
    EXPECT_THROW(node.AddComponent(TypeOf<Collider2D>()), ArgumentException);
}

TEST_F(PhysicsTest, BoxColliderBoundsInTheWorld) {
    SceneNode& node = SceneNode::Create("b");
    node.transform().SetPosition({0, 0, 10});
    node.transform().SetLocalScale({2, 1, 1});
    BoxCollider& box = node.AddComponent<BoxCollider>();
    box.SetCenter({1, 0, 0});
    box.SetSize({1, 2, 3});
    box.SetIsTrigger(true);
    // The centre is scaled before the node's position is added, 1 * 2 + 0 = 2, and the width
    // becomes 1 * 2 = 2. Being a trigger does not alter the bounds.
    EXPECT_TRUE(box.bounds().center == Vector3(2, 0, 10));
    EXPECT_TRUE(box.bounds().size() == Vector3(2, 2, 3));
    EXPECT_THROW(box.SetSize({1, -2, 3}), ArgumentOutOfRangeException);
}

}  // namespace
