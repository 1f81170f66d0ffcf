/*
 * Checks the mesh builders and coordinate helpers of MeshHelper, and two MeshUtil calls, against
 * small shapes whose vertices, texture coordinates and area can be worked out by hand. Tests that
 * need a transform take it from the fixture's Node, pass world-space input to the builder and
 * compare the mesh's local vertices. MeshArea then measures what the triangles cover, so a test
 * can judge a triangulation without fixing which triangles it consists of.
 */
#include "foundation/math/geometry/MeshHelper.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/math/geometry/MeshUtil.h"
#include "foundation/math/geometry/tests/GeometryTestSupport.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {
namespace {

using Platform::Bounds;
using Platform::IntPaths;
using Platform::IntPoint;
using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;
using namespace Kestrel::Testing;

class MeshHelperTest : public Kestrel::Testing::EngineFixture {
protected:
    // With the defaults the node sits at the origin with scale one, so world and local coordinates
    // are equal and expected vertices can be written as the input points.
    Platform::Transform& Node(Vector3 position = Vector3(), Vector3 scale = Vector3::one) {
        Platform::Transform& t = Platform::SceneNode::Create().transform();
        t.SetPosition(position);
        t.SetLocalScale(scale);
        return t;
    }
};

// Reads the mesh's own vertices, so the result is in local units whatever scale the node has.
double MeshArea(const Mesh& mesh) {
    const Ints triangles = mesh.triangles();
    return Kestrel::Testing::AbsTriangleArea<Vector3>(mesh.vertices(), triangles);
}

TEST_F(MeshHelperTest, QuadFromWorldBounds) {
    // Centre and size, not corners: the box runs from (0, 0) to (2, 1).
    const Bounds bounds(Vector3(1, 0.5f, 0), Vector3(2, 1, 0));
    Mesh& mesh = MeshHelper::CreateQuadMesh2D(Node(), bounds, true);
    EXPECT_EQ(mesh.vertices(), (V3s{{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}}));
    EXPECT_EQ(mesh.uv(), (V2s{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_NEAR(MeshArea(mesh), 2.0, 1e-6);

    // The overload without a transform takes the bounds as local already, and makes no texture
    // coordinates.
    Mesh& local = MeshHelper::CreateQuadMesh2D(bounds);
    EXPECT_EQ(local.vertices(), mesh.vertices());
    EXPECT_TRUE(local.uv().empty());
    EXPECT_NEAR(MeshArea(local), 2.0, 1e-6);
    ExpectNear(local.bounds().size(), Vector3(2, 1, 0));
}

TEST_F(MeshHelperTest, PolygonVerticesAreLocalAndUvsSpanTheirBounds) {
    // World points become local by subtracting the position and dividing by the scale: (14, 2)
    // gives ((14 - 10) / 2, 2 / 2) = (2, 1). The node's z of 3 must not show up in the vertices.
    Platform::Transform& t = Node(Vector3(10, 0, 3), Vector3(2, 2, 1));
    const V2s world{{10, 0}, {14, 0}, {14, 2}, {12, 4}, {10, 2}};
    Mesh& mesh = MeshHelper::CreatePolygonMesh2D(t, world, true);
    EXPECT_EQ(mesh.vertices(), (V3s{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}));
    EXPECT_EQ(mesh.uv()[0], Vector2(0, 0));
    // The local points span 0..2 on both axes, so (2, 1) maps to (1, 0.5).
    EXPECT_EQ(mesh.uv()[2], Vector2(1, 0.5f));
    EXPECT_EQ(mesh.uv()[3], Vector2(0.5f, 1));
    // A 2 x 1 rectangle plus a triangle of base 2 and height 1; in world units the same outline
    // covers 12.
    EXPECT_NEAR(MeshArea(mesh), 2.0 + 1.0, 1e-6);  // local units
}

TEST_F(MeshHelperTest, IntegerPathsBecomePiecesOfOneMesh) {
    // A thousand integer units make one world unit, so 6000 becomes x = 6.
    const IntPaths paths{{{0, 0}, {1000, 0}, {0, 1000}}, {{5000, 0}, {6000, 0}, {5000, 1000}}};
    Mesh& mesh = MeshHelper::CreatePolygonMesh2D(Node(), paths, true);
    ASSERT_EQ(mesh.vertexCount(), 6);
    EXPECT_EQ(mesh.vertices()[4], Vector3(6, 0, 0));
    const Ints triangles = mesh.triangles();
    ASSERT_EQ(triangles.size(), 6u);
    Ints first(triangles.begin(), triangles.begin() + 3), second(triangles.begin() + 3, triangles.end());
    // The second piece repeats the first one's triangles, shifted by the three vertices that come
    // before it.
    for (int& i : first) i += 3;
    EXPECT_EQ(second, first);
    EXPECT_EQ(mesh.uv()[4], Vector2(1, 0));
    EXPECT_THROW(MeshHelper::CreatePolygonMesh2D(Node(), IntPaths{}, false), Platform::ArgumentOutOfRangeException);
}

TEST_F(MeshHelperTest, IntegerConversion) {
    // The scaled values 1.5 and -1.5 are cut toward zero; rounding down would give -2 for the
    // second.
    EXPECT_EQ(MeshHelper::ToIntPoint(Vector2(0.0015f, -0.0015f)), (IntPoint{1, -1}));
    EXPECT_EQ(MeshHelper::ToIntPoint(Vector2(-2.5f, 7)), (IntPoint{-2500, 7000}));
    EXPECT_EQ(MeshHelper::ToVector2(IntPoint{1500, 0}), Vector2(1.5f, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector2 bad : {Vector2(nan, 0), Vector2(0, 1e30f), Vector2(-std::numeric_limits<float>::infinity(), 0)})
        EXPECT_THROW(MeshHelper::ToIntPoint(bad), Platform::ArgumentOutOfRangeException);
}

TEST_F(MeshHelperTest, BoundsAndHalves) {
    const V2s points{{5, 1}, {0, 0}, {2, 3}};
    const Bounds b = MeshHelper::GetBounds(points);
    ExpectNear(b.max(), Vector3(5, 3, 0));
    ExpectNear(b.min(), Vector3(0, 0, 0));
    // The expected box is flat at z = 7, so the second vertex's z of -2 has no effect.
    const V3s vertices{{1, 1, 7}, {3, 5, -2}};
    const Bounds b3 = MeshHelper::GetBounds(vertices);
    ExpectNear(b3.center, Vector3(2, 3, 7));
    ExpectNear(b3.size(), Vector3(2, 4, 0));
    EXPECT_THROW(MeshHelper::GetBounds(V2s{}), Platform::IndexOutOfRangeException);
    EXPECT_THROW(MeshHelper::GetBounds(V3s{}), Platform::IndexOutOfRangeException);
    // Only the y of the split point shows in the result. Both halves start with the split line
    // from left to right, so the upper one runs counter-clockwise and the lower one clockwise.
    const auto halves = MeshHelper::GetHalfBoxes(b, Vector2(2.5f, 1.5f));
    EXPECT_EQ(halves[0], (V2s{{0, 1.5f}, {5, 1.5f}, {5, 3}, {0, 3}}));
    EXPECT_EQ(halves[1], (V2s{{0, 1.5f}, {5, 1.5f}, {5, 0}, {0, 0}}));
}

TEST_F(MeshHelperTest, InnerShadowIsTheBandBetweenOutlineAndMovedCopy) {
    const V2s square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        Vector2 scale, offset;
        double area;
    };
    // The copy shrinks about the square's centre: scale 0.8 leaves 1..9 on both axes, and the
    // offset moves that to x 1.5..9.5, y 0.5..8.5. Shrunk about the origin, it would stick out
    // below.
    const Case cases[] = {
        {{0.8f, 0.8f}, {0, 0}, 100.0 - 64.0},
        {{0.8f, 0.8f}, {0.5f, -0.5f}, 100.0 - 64.0},  // still inside
        {{0.5f, 0.8f}, {0, 0}, 100.0 - 40.0},
        {{1, 1}, {0, 0}, 0.0},  // nothing left
    };
    for (const Case& c : cases) {
        Mesh& mesh = MeshHelper::CreateInnerShadowPolygonMesh2D(Node(), square, c.scale, c.offset);
        EXPECT_NEAR(MeshArea(mesh), c.area, 1e-3) << c.scale.x << " " << c.offset.x;
        EXPECT_TRUE(mesh.uv().empty());
    }
}

TEST_F(MeshHelperTest, CubeAndColours) {
    // The argument is half the edge length. Six faces of two triangles share eight corners, which
    // gives 6 * 2 * 3 = 36 indexes.
    Mesh& cube = MeshUtil::CreateCube(0.5f);
    EXPECT_EQ(cube.vertexCount(), 8);
    EXPECT_EQ(cube.triangles().size(), 36u);
    ExpectNear(cube.bounds().min(), Vector3(-0.5f, -0.5f, -0.5f));
    ExpectNear(cube.bounds().max(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(cube.normals().size(), 8u);
    EXPECT_EQ(cube.uv()[2], Vector2(0, 1));

    Mesh& five = Mesh::Create();
    five.SetVertices(V3s(5));
    MeshUtil::SetAllVertexColors(five, Platform::Color::red);
    EXPECT_EQ(five.colors(), (std::vector<Platform::Color>(5, Platform::Color::red)));
}

}  // namespace
}  // namespace Kestrel::Engine
