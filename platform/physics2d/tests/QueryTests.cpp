/*
 * Checks what raycasts and point queries against the 2D world return: the order of hits, their
 * distance, point and normal, and which colliders a distance or layer mask leaves out. Tests that
 * need a scene build it with the shared fixture's helpers and mostly query straight away; only the
 * moved-node test runs a step first, to show that later moves need none. Lists of hits are turned
 * into node names, so a single comparison covers both membership and order. The last tests cover
 * refused arguments and the settings that an engine reset puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/physics2d/tests/Physics2DTestSupport.h"

using namespace Platform;

namespace {

using QueryTest = Testing::Physics2DTest;

// Keeps the order of the hits, so a comparison with the result checks sorting too. Every hit
// passed in must carry a collider, since its name is read through the pointer.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit2D& h : hits) names.push_back(h.collider->name());
    return names;
}

TEST_F(QueryTest, ZeroDirectionGivesTheCollidersAtTheOriginOlderFirst) {
    BoxCollider2D& older = Box(Node("older", {0, 0}), {2, 2});
    Box(Node("younger", {0.5f, 0}), {2, 2});
    Box(Node("away", {5, 0}));
    // Joining the world again does not make a collider younger.
    older.SetEnabled(false);
    older.SetEnabled(true);

    // The point lies in both boxes: in x the older spans -1 to 1 and the younger -0.5 to 1.5.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.2f, 0.1f}, Vector2::zero);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"older", "younger"}));
    for (const RaycastHit2D& h : hits) {
        EXPECT_EQ(h.distance, 0.0f);
        EXPECT_TRUE(h.point == Vector2(0.2f, 0.1f));
    }
    EXPECT_EQ(Physics2D::Raycast({0.2f, 0.1f}, Vector2::zero).collider, &older);
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, Vector2::zero));

    std::vector<std::string> overlapping;
    for (Collider2D* c : Physics2D::OverlapPointAll({0.2f, 0.1f})) overlapping.push_back(c->name());
    EXPECT_EQ(overlapping, (std::vector<std::string>{"older", "younger"}));
    // 1.4 is past the older box's edge at 1 but short of the younger's at 1.5.
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0})->name(), "younger");
}

// Unit boxes centred at x 5 (a trigger), 10 and 15 on the x axis.
class RayTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        Box(Node("five", {5, 0}), Vector2::one, true);
        Box(Node("ten", {10, 0}));
        SceneNode& fifteen = Node("fifteen", {15, 0});
        // A layer of its own lets the mask tests pick out this box or leave it out.
        fifteen.SetLayer(8);
        Box(fifteen);
    }
};

TEST_F(RayTest, HitsComeNearestFirstWithTriggers) {
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {2, 0});  // any length of direction
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"five", "ten", "fifteen"}));
    // Distances are in world units even though the direction has length 2: the near face is at 5 -
    // 0.5 = 4.5.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
    EXPECT_TRUE(hits[1].point == Vector2(9.5f, 0));
    EXPECT_TRUE(hits[1].normal == Vector2(-1, 0));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->name(), "five");
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}).collider, nullptr);
}

TEST_F(RayTest, DistanceAndLayersLimitTheHits) {
    // 12 reaches the face of "ten" at 9.5 but not that of "fifteen" at 14.5; the 4 below stops
    // short of the first face at 4.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 12.0f)), (std::vector<std::string>{"five", "ten"}));
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 4.0f)), std::vector<std::string>{});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, FloatMath::Infinity, 1 << 8)),
              std::vector<std::string>{"fifteen"});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, FloatMath::Infinity, ~(1 << 8))),
              (std::vector<std::string>{"five", "ten"}));
}

TEST_F(RayTest, ARayStartingInsideReportsThatColliderFirst) {
    // "ten" spans 9.5 to 10.5, so the ray starts inside it, while "five" lies behind the origin
    // and is not reported.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({10.2f, 0}, {1, 0});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"ten", "fifteen"}));
    EXPECT_EQ(hits[0].distance, 0.0f);
    // With no face crossed on the way in, the normal is the ray's direction reversed.
    EXPECT_TRUE(hits[0].normal == Vector2(-1, 0));
    EXPECT_NEAR(hits[1].distance, 4.3f, 1e-4f);
    // A length of 0 is valid and still reports the collider around the origin.
    EXPECT_EQ(Names(Physics2D::RaycastAll({10.2f, 0}, {1, 0}, 0.0f)), std::vector<std::string>{"ten"});
}

TEST_F(QueryTest, QueriesSeeNodesMovedSinceTheStep) {
    SceneNode& node = Node("crate", {0, 0});
    Body(node, RigidbodyType2D::Kinematic);
    SceneNode& part = SceneNode::Create("part");
    // The collider sits on a child of the body's node, so its place depends on both transforms.
    part.transform().SetParent(&node.transform(), false);
    part.transform().SetLocalPosition({2, 0, 0});
    BoxCollider2D& box = Box(part);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), &box);

    // No step runs from here on: the queries themselves must take in the new poses.
    node.transform().SetPosition({0, 5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 5}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    part.transform().SetLocalPosition({-2, 0, 0});
    // The part is now at (-2, 5) with its left face at -2.5, which is 7.5 from the ray's start.
    EXPECT_EQ(Physics2D::Raycast({-10, 5}, {1, 0}).collider, &box);
    EXPECT_NEAR(Physics2D::Raycast({-10, 5}, {1, 0}).distance, 7.5f, 1e-4f);
}

// What a pointer raycaster does with an orthographic camera looking along z.
TEST_F(QueryTest, ACameraRayLookingAlongZFindsTheCollidersUnderIt) {
    Box(Node("card", {1, 1}), {2, 2});
    SceneNode& eye = Node("camera", {0, 0});
    eye.transform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetOrthographic(true);
    // Going to the screen and back gives a ray over world (1.5, 1.5) whatever the screen size; the
    // card covers 0 to 2 on both axes.
    const Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint({1.5f, 1.5f, 0}));
    // Dropping z leaves a zero direction, so this acts as a point query at the ray's origin.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(
        Vector2(ray.origin()), Vector2(ray.direction()), camera.farClipPlane() - camera.nearClipPlane());
    EXPECT_EQ(Names(hits), std::vector<std::string>{"card"});
}

TEST_F(QueryTest, BadInputIsRefused) {
    const float nan = std::nanf("");
    EXPECT_THROW(Physics2D::RaycastAll({nan, 0}, {1, 0}), ArgumentException);
    EXPECT_THROW(Physics2D::Raycast({0, 0}, {0, FloatMath::Infinity}), ArgumentException);
    // Negative and NaN lengths are refused, but infinity is a legal length, as the layer tests use
    // it.
    EXPECT_THROW(Physics2D::RaycastAll({0, 0}, {1, 0}, -1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Physics2D::RaycastAll({0, 0}, {1, 0}, nan), ArgumentOutOfRangeException);
    EXPECT_THROW(Physics2D::OverlapPoint({0, nan}), ArgumentException);
    EXPECT_THROW(Physics2D::SetGravity({nan, 0}), ArgumentException);
    // Layers run from 0 to 31, so 32 and -1 fall just outside either end.
    EXPECT_THROW(Physics2D::SetLayersCollide(32, 0, false), ArgumentOutOfRangeException);
    EXPECT_THROW(Physics2D::GetLayersCollide(0, -1), ArgumentOutOfRangeException);
}

TEST_F(QueryTest, ResetRestoresGravityAndLayers) {
    Physics2D::SetGravity({0, 0});
    Physics2D::SetLayersCollide(3, 4, false);
    // Set as (3, 4) and read as (4, 3): a pair has no order.
    EXPECT_FALSE(Physics2D::GetLayersCollide(4, 3));
    Engine::Reset();
    EXPECT_TRUE(Physics2D::gravity() == Vector2(0, -9.81f));
    EXPECT_TRUE(Physics2D::GetLayersCollide(3, 4));
}

}  // namespace
