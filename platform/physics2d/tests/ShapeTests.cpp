/*
 * Covers how collider shapes are taken into the 2D world: which are refused, how a refusal is
 * reported, and how a polygon of several paths is filled. A table of faulty shapes runs through
 * one parameterised test, where each case supplies a function that adds the collider and a piece
 * of the warning it must cause. The other tests mend a refused shape in place, then probe a
 * ring-shaped polygon with rays, a point query and a falling ball.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics2d/tests/Physics2DTestSupport.h"

using namespace Platform;

namespace {

using ShapeTest = Testing::Physics2DTest;

// The test calls make on a node that already has a body, and looks for reason as a substring of
// the warning's text.
struct BadShapeCase {
    const char* what;
    std::function<Collider2D&(SceneNode&)> make;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it must stay in the same namespace as the struct.
void PrintTo(const BadShapeCase& k, std::ostream* os) { *os << k.what; }


class BadShapeTest : public ShapeTest, public ::testing::WithParamInterface<BadShapeCase> {};

// On a falling body at the origin: left out with one warning naming the node, found by no query,
// and nothing else breaks.
TEST_P(BadShapeTest, IsLeftOutWithOneWarning) {
    const BadShapeCase& k = GetParam();
    // Created before the shape, so that no warning is missed whether it comes on adding the
    // collider or in a step.
    RecordingLogSink log;
    SceneNode& node = Node("odd one", {0, 0});
    Rigidbody2D& body = Body(node);
    k.make(node);
    BoxCollider2D& good = Box(Node("good", {3, 0}));

    Steps(5);
    // Five steps but one warning: a refused shape is not reported again at each step.
    ASSERT_EQ(log.Count(LogType::Warning), 1u) << k.what;
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"odd one\"")) << k.what;
    EXPECT_TRUE(log.Contains(LogType::Warning, k.reason)) << log.entries()[0].message;
    EXPECT_LT(body.position().y, 0.0f) << k.what;
    // The ray follows the body's height and ends at x = 2, short of the good box's face at 2.5, so
    // a hit could only be the refused shape.
    EXPECT_TRUE(Physics2D::RaycastAll({-10, body.position().y}, {1, 0}, 12.0f).empty()) << k.what;
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), &good) << k.what;
}

// Corners in order around a square of half-width 1; the ring test scales them for its three paths.
const Vector2 kSquare[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

INSTANTIATE_TEST_SUITE_P(
    Cases, BadShapeTest,
    ::testing::Values(
        BadShapeCase{"a polygon path of two points",
                     [](SceneNode& n) -> Collider2D& {
                         auto& p = n.AddComponent<PolygonCollider2D>();
                         const Vector2 two[] = {{0, 0}, {1, 0}};
                         p.SetPoints(two);
                         return p;
                     },
                     "under 3 points"},
        BadShapeCase{"an empty polygon", [](SceneNode& n) -> Collider2D& { return n.AddComponent<PolygonCollider2D>(); },
                     "under 3 points"},
        BadShapeCase{"a polygon along a line",
                     [](SceneNode& n) -> Collider2D& {
                         auto& p = n.AddComponent<PolygonCollider2D>();
                         // Three points pass the count check, so it is the missing area that gets
                         // this one refused.
                         const Vector2 line[] = {{0, 0}, {1, 0}, {2, 0}};
                         p.SetPoints(line);
                         return p;
                     },
                     "no area"},
        BadShapeCase{"a flat box", [](SceneNode& n) -> Collider2D& { return Testing::Physics2DTest::Box(n, {2, 0}); },
                     "no area"},
        BadShapeCase{"a box squashed by its node's scale",
                     [](SceneNode& n) -> Collider2D& {
                         // The box is 0.001 high in the world, not 0: the area check has a
                         // tolerance and looks at the scaled shape.
                         n.transform().SetLocalScale({1, 0.001f, 1});
                         return Testing::Physics2DTest::Box(n);
                     },
                     "no area"},
        BadShapeCase{"a circle of radius 0",
                     [](SceneNode& n) -> Collider2D& {
                         auto& c = n.AddComponent<CircleCollider2D>();
                         c.SetRadius(0);
                         return c;
                     },
                     "no area"},
        BadShapeCase{"a box with a NaN offset",
                     [](SceneNode& n) -> Collider2D& {
                         auto& b = Testing::Physics2DTest::Box(n);
                         b.SetOffset({std::nanf(""), 0});
                         return b;
                     },
                     "not finite"},
        BadShapeCase{"a polygon with an infinite point",
                     [](SceneNode& n) -> Collider2D& {
                         auto& p = n.AddComponent<PolygonCollider2D>();
                         const Vector2 far[] = {{0, 0}, {FloatMath::Infinity, 0}, {0, 1}};
                         p.SetPoints(far);
                         return p;
                     },
                     "not finite"},
        BadShapeCase{"a polygon crossing itself",
                     [](SceneNode& n) -> Collider2D& {
                         auto& p = n.AddComponent<PolygonCollider2D>();
                         // The first and third edges cross at (0.2, 0.2). The two lobes differ in
                         // size, so the signed area is -1.5 rather than 0 and the reason is not
                         // "no area".
                         const Vector2 bowtie[] = {{-1, -1}, {2, 2}, {2, -1}, {-1, 1}};
                         p.SetPoints(bowtie);
                         return p;
                     },
                     "cannot be triangulated"},
        BadShapeCase{"an edge line folded onto one point",
                     [](SceneNode& n) -> Collider2D& {
                         auto& e = n.AddComponent<EdgeCollider2D>();
                         // Two points are enough for an edge line; it is their zero distance that
                         // is refused.
                         const Vector2 same[] = {{1, 1}, {1, 1}};
                         e.SetPoints(same);
                         return e;
                     },
                     "no length"}));

TEST_F(ShapeTest, AShapeMendedByCodeIsTakenInWithoutMoreWarnings) {
    RecordingLogSink log;
    BoxCollider2D& box = Box(Node("flat", {0, 0}), {1, 0});
    Steps(3);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box.SetSize({1, 1});
    // The new size counts for a query at once, without a step in between.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);
    Steps(3);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    box.SetSize({0, 0});
    Steps(1);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);  // a new fault, a new warning
}

// A square ring: outer -2..2, hole -1..1, and an island 0.4 wide in the middle of the hole.
TEST_F(ShapeTest, PolygonPathsFillEvenOddAsTriangles) {
    SceneNode& node = Node("ring", {0, 0});
    PolygonCollider2D& ring = node.AddComponent<PolygonCollider2D>();
    std::vector<Vector2> outer, hole, island;
    // Scales of 2, 1 and 0.2 give half-widths of 2 for the outer path, 1 for the hole and 0.2 for
    // the island.
    for (const Vector2& p : kSquare) {
        outer.push_back(p * 2.0f);
        hole.push_back(p);
        island.push_back(p * 0.2f);
    }
    ring.SetPathCount(3);
    ring.SetPath(0, hole);  // the order of the paths does not matter
    ring.SetPath(1, outer);
    ring.SetPath(2, island);

    // From the hole's middle outwards: out of the island, across the hole, into the ring.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.5f, 0}, {1, 0});
    // The ring is made of many triangles but gives one hit per collider, at the hole's wall: 1 -
    // 0.5 = 0.5.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 0.5f, 1e-4f);
    EXPECT_TRUE(hits[0].normal == Vector2(-1, 0));
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).distance, 3.0f);
    // The origin is inside three paths, an odd number, so it is filled; (0.5, 0) is inside two and
    // so is empty.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &ring);  // on the island

    // A ball dropped into the hole lands on the hole's floor.
    SceneNode& ball = Node("ball", {-0.6f, 0.5f});
    Rigidbody2D& body = Body(ball);
    // At x = -0.6 the ball spans -0.8 to -0.4, clear of the wall at -1 and the island at -0.2. It
    // rests at the floor's -1 plus its radius, -0.8.
    ball.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    Steps(60);
    EXPECT_NEAR(body.position().y, -0.8f, 0.03f);
    EXPECT_NEAR(body.position().x, -0.6f, 0.03f);
}

}  // namespace
