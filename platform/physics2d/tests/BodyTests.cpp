/*
 * Drives the 2D physics world through engine components and checks the poses, velocities and query
 * results that come back. A test builds nodes, sets values on their components, runs fixed steps,
 * then reads the result from the component, the node's transform or a point query. Expected
 * numbers rest on a fixed step of 0.02 s, so 50 steps make one second. A parameterized suite at
 * the end runs one hinge scene with different settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/engine/HingeJoint2D.h"
#include "platform/physics2d/tests/Physics2DTestSupport.h"

using namespace Platform;

namespace {

using BodyTest = Testing::Physics2DTest;
using LateInstallTest = Testing::EngineTest;

// ctest runs each case alone, so here the world is installed after the body is made.
TEST_F(LateInstallTest, ComponentsEnabledBeforeTheWorldIsInstalledTakePart) {
    SceneNode& node = SceneNode::Create("early");
    Rigidbody2D& body = node.AddComponent<Rigidbody2D>();
    BoxCollider2D& box = node.AddComponent<BoxCollider2D>();
    InstallPhysics2DWorld();
    // No step has run yet, so the box is found only if installing takes in components that were
    // already enabled.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);
    Engine::RunFrames(10, Time::fixedDeltaTime());
    EXPECT_LT(body.position().y, -0.05f);
}

TEST_F(BodyTest, DroppedBodyFallsFiveUnitsInOneSecond) {
    SceneNode& node = Node("ball", {0, 10});
    node.transform().SetPosition({0, 10, 3});
    Rigidbody2D& body = Body(node);
    Box(node);

    // A frame of zero length must leave the pose alone, which also fixes the starting height for
    // the fall below.
    Engine::RunFrame(0.0f);  // no fixed step is due
    EXPECT_EQ(body.position().y, 10.0f);
    Steps(50);
    // Box2D updates velocity before position, so 50 steps fall 9.81 * 0.02 * 0.02 * (1 + 2 + ... +
    // 50), about 5.0, slightly more than the 4.9 of the exact formula. The tolerance covers both.
    EXPECT_NEAR(body.position().y, 5.0f, 0.15f);
    EXPECT_EQ(node.transform().position().z, 3.0f);  // z kept
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.01f);
}

TEST_F(BodyTest, MovePositionTakesAKinematicBodyThereInOneStep) {
    SceneNode& node = Node("mover", {0, 0});
    Rigidbody2D& body = Body(node, RigidbodyType2D::Kinematic);
    Box(node);

    body.MovePosition({3, 0});  // farther than Box2D lets a body travel in one step
    Steps(1);
    EXPECT_TRUE(body.position() == Vector2(3, 0)) << body.position().ToString();
    EXPECT_FALSE(body.pendingMovePosition().has_value());
    EXPECT_TRUE(body.velocity() == Vector2::zero);  // the move lends no lasting velocity
    // A second step shows that the move was used up: covering 3 units in 0.02 s takes 150 units/s,
    // and any of that left over would carry the body on.
    Steps(1);
    EXPECT_TRUE(body.position() == Vector2(3, 0));
}

TEST_F(BodyTest, MovesOfADynamicBodyAreNotBentByGravity) {
    Rigidbody2D& body = Body(Node("player", {0, 0}));
    for (int i = 1; i <= 10; ++i) {
        body.MovePosition({0.02f * static_cast<float>(i), 0});
        Steps(1);
    }
    EXPECT_NEAR(body.position().x, 0.2f, 1e-4f);
    // A single step of gravity would shift y by 9.81 * 0.02 * 0.02, about 0.004, far beyond this
    // tolerance.
    EXPECT_NEAR(body.position().y, 0.0f, 1e-4f);
}

TEST_F(BodyTest, ValuesSetByCodeGoInBeforeTheStep) {
    Rigidbody2D& kinematic = Body(Node("k", {0, 0}), RigidbodyType2D::Kinematic);
    kinematic.SetVelocity({1, 0});
    kinematic.SetAngularVelocity(90);
    Rigidbody2D& floating = Body(Node("f", {0, 0}));
    floating.SetGravityScale(0);
    Rigidbody2D& pushed = Body(Node("p", {0, 0}));
    pushed.SetGravityScale(0);
    pushed.SetMass(2);
    // A force lasts for one step: 100 / 2 * 0.02 gives 1 unit/s. Were it applied again, the speed
    // would keep growing and the distance checked after 50 steps would be too large.
    pushed.AddForce({100, 0});
    Rigidbody2D& rail = Body(Node("r", {0, 0}));
    rail.SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    rail.SetVelocity({5, 0});

    Steps(1);
    EXPECT_NEAR(pushed.velocity().x, 100.0f / 2.0f * 0.02f, 1e-4f);
    EXPECT_TRUE(pushed.totalForce() == Vector2::zero);
    Steps(49);
    EXPECT_NEAR(kinematic.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(kinematic.rotation(), 90.0f, 0.01f);
    EXPECT_TRUE(floating.position() == Vector2::zero);
    EXPECT_NEAR(pushed.position().x, 1.0f, 1e-3f);  // 1 unit/s from the first step on
    // The frozen axis discards the 5 units/s set above, while y still falls freely.
    EXPECT_EQ(rail.position().x, 0.0f);
    EXPECT_LT(rail.position().y, -4.0f);

    // A node moved by code is where the next step starts from.
    kinematic.SetPosition({-10, 0});
    // The velocity of 1 unit/s outlives the new position, so one step adds 0.02 to -10.
    Steps(1);
    EXPECT_NEAR(kinematic.position().x, -10.0f + 0.02f, 1e-4f);

    Physics2D::SetGravity({0, 9.81f});
    // After 51 steps rail falls at about 10 units/s, and ten steps of reversed gravity give back
    // only about 2, so without this reset its velocity would still point down.
    rail.SetVelocity(Vector2::zero);
    Steps(10);
    EXPECT_GT(rail.velocity().y, 0.0f);
}

TEST_F(BodyTest, ABodyThatIsNotSimulatedStaysAndIsNotFound) {
    SceneNode& node = Node("b", {0, 0});
    Rigidbody2D& body = Body(node);
    Box(node);
    body.SetSimulated(false);
    Steps(10);
    EXPECT_TRUE(body.position() == Vector2::zero);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    body.SetSimulated(true);
    // No step runs in between, so the query itself has to pick up the changed setting.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    Steps(10);
    EXPECT_LT(body.position().y, 0.0f);
}

TEST_F(BodyTest, CollidersFollowTheBodyTheyBelongTo) {
    SceneNode& node = Node("crate", {0, 0});
    BoxCollider2D& box = Box(node);
    Steps(5);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);  // without a body it stands still

    Body(node);
    // Half a second of falling covers about 1.3 units, enough for the box to clear the origin.
    Steps(25);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    const Vector2 fallen(node.transform().position());
    EXPECT_LT(fallen.y, -0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint(fallen), &box);

    // Only the body goes. The collider must then stand where the node has fallen to, not where it
    // started.
    EngineObject::DestroyImmediate(*node.GetComponent<Rigidbody2D>());
    Steps(5);
    EXPECT_EQ(Physics2D::OverlapPoint(fallen), &box);
    EXPECT_TRUE(Vector2(node.transform().position()).Equals(fallen));
}

TEST_F(BodyTest, RestingBodiesWakeWhenGravityChanges) {
    SceneNode& floor = Node("floor", {0, -0.5f});
    Box(floor, {10, 1});
    SceneNode& node = Node("crate", {0, 0.5f});
    Rigidbody2D& body = Body(node);
    Box(node);
    Steps(100);  // at rest, asleep
    const float rest = body.position().y;
    EXPECT_NEAR(rest, 0.5f, 0.02f);
    // Box2D does not move sleeping bodies, and changing its gravity does not wake them, so the
    // world has to do that or the crate would stay on the floor.
    Physics2D::SetGravity({0, 9.81f});
    Steps(10);
    EXPECT_GT(body.position().y, rest + 0.1f);
}

struct HingeCase {
    const char* what;
    bool connectToStaticBody;
    bool limitToZero;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so it must
// stay in the namespace of HingeCase.
void PrintTo(const HingeCase& k, std::ostream* os) { *os << k.what; }


class HingeTest : public BodyTest, public ::testing::WithParamInterface<HingeCase> {};

// A bar whose left end is pinned at the world origin: free, it swings down keeping its length
// to the pin; held at angle 0 by its limits, it stays level.
TEST_P(HingeTest, HoldsTheBodyAtItsAnchor) {
    const HingeCase& k = GetParam();
    SceneNode& bar = Node("bar", {2, 0});
    Body(bar);
    Box(bar, {4, 0.2f});
    HingeJoint2D& hinge = bar.AddComponent<HingeJoint2D>();
    // The anchor is in the bar's own space: with the bar centred at x = 2, -2 lands on the world
    // origin.
    hinge.SetAnchor({-2, 0});
    if (k.connectToStaticBody) {
        SceneNode& post = Node("post", {0, 0});
        hinge.SetConnectedBody(Body(post, RigidbodyType2D::Static));
    }
    if (k.limitToZero) {
        hinge.SetUseLimits(true);
        // Equal lower and upper limits leave the hinge no angle to turn through.
        hinge.SetLimits({0, 0});
    }
    Steps(50);
    const Vector2 tip(bar.transform().TransformPoint(Vector3(2, 0, 0)));
    // The tip is 4 units from the pin along the bar, so its distance from the origin stays 4 at
    // whatever angle the bar hangs.
    EXPECT_NEAR(tip.magnitude(), 4.0f, 0.05f) << k.what;
    if (k.limitToZero) EXPECT_NEAR(tip.y, 0.0f, 0.2f) << k.what;
    else EXPECT_LT(tip.y, -2.0f) << k.what;
    // The pin stays where the hinge was made (the connected anchor is not moved along).
    const Vector2 pin(bar.transform().TransformPoint(Vector3(-2, 0, 0)));
    EXPECT_LT(pin.magnitude(), 0.05f) << k.what;
}

// The second and third cases each change one setting of the first, so a lone failure points to
// that setting.
INSTANTIATE_TEST_SUITE_P(Cases, HingeTest,
                         ::testing::Values(HingeCase{"pinned to the world", false, false},
                                           HingeCase{"pinned to a static body", true, false},
                                           HingeCase{"held level by its limits", false, true}));

}  // namespace
