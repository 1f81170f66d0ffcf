/*
 * Follows geometry from pooled polygons and polylines through a mesh buffer into a mesh. The
 * buffer's vertex, uv and index segments each have a Start that marks the next free slot; fill
 * calls begin again at zero, add calls append and grow the arrays when needed, and the line writer
 * refuses what doesn't fit. Indices are shifted by the vertices already present, so several shapes
 * can share one buffer. Slots past Start are part of the mesh made by ToMesh, which is why the
 * tests look at them too.
 */
#include "foundation/math/geometry/MeshBufferUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/math/geometry/Triangulation.h"
#include "foundation/math/geometry/tests/GeometryTestSupport.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

using Geometry::Polygon;
using Geometry::Shape;
using Geometry::ShapePool;
using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;
using namespace Kestrel::Testing;

class MeshBufferTest : public Kestrel::Testing::EngineFixture {};

// Four corners counter-clockwise, cut along the diagonal from 0 to 2. The triangles name points by
// the order they were added in.
std::shared_ptr<Polygon> UnitSquare(Vector2 at = Vector2(0, 0)) {
    std::shared_ptr<Polygon> square = ShapePool::NewPolygon();
    for (const Vector2 p : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) square->AddPoint(at + p);
    square->AddTriangle({0, 1, 2});
    square->AddTriangle({0, 2, 3});
    return square;
}

std::shared_ptr<Shape> Line(const V2s& points) {
    std::shared_ptr<Shape> line = ShapePool::NewShape();
    for (const Vector2& p : points) line->AddPoint(p);
    return line;
}

TEST_F(MeshBufferTest, SizesAndCapacity) {
    // The second size counts triangles, so 4 gives 12 indices.
    MeshBuffer buffer(8, 4);
    EXPECT_EQ(buffer.Verts.Array->size(), 8u);
    EXPECT_EQ(buffer.UVs.Array->size(), 8u);
    EXPECT_EQ(buffer.Tris.Array->size(), 12u);
    (*buffer.Verts.Array)[0] = Vector3(1, 1, 1);
    buffer.EnsureCapacity(8, 12);  // large enough: kept
    EXPECT_EQ((*buffer.Verts.Array)[0], Vector3(1, 1, 1));
    // Despite its name this takes a triangle count, 5 for 15 indices, whereas EnsureCapacity above
    // takes the index count itself.
    buffer.EnsureCapacityTriangleIndexesCount(10, 5);
    EXPECT_EQ(buffer.Verts.Array->size(), 10u);
    EXPECT_EQ(buffer.UVs.Array->size(), 10u);
    EXPECT_EQ(buffer.Tris.Array->size(), 15u);
    EXPECT_EQ((*buffer.Verts.Array)[0], Vector3());  // new arrays, contents not kept
}

TEST_F(MeshBufferTest, FillShapeWritesThePolygonAndZeroesTheRest) {
    MeshBuffer buffer(8, 4);
    // Stale values in every slot show whether the unused tail is really zeroed. Left as they are,
    // they would turn up in the mesh as stray triangles.
    for (Vector3& v : *buffer.Verts.Array) v = Vector3(9, 9, 9);
    for (int& i : *buffer.Tris.Array) i = 7;
    MeshBufferUtil::FillShape(buffer, *UnitSquare());
    EXPECT_EQ(*buffer.Verts.Array, (V3s{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {}, {}, {}, {}}));
    EXPECT_EQ(*buffer.Tris.Array, (Ints{0, 1, 2, 0, 2, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(buffer.Verts.Start, 4);
    EXPECT_EQ(buffer.Tris.Start, 6);
    // Shapes don't advance the uv segment, unlike polylines, which move all three.
    EXPECT_EQ(buffer.UVs.Start, 0);

    // Appends behind the first square, so its indices 0 1 2 are written as 4 5 6.
    MeshBufferUtil::AddShape(buffer, *UnitSquare(Vector2(5, 0)));
    EXPECT_EQ((*buffer.Verts.Array)[4], Vector3(5, 0, 0));
    EXPECT_EQ((Ints(buffer.Tris.Array->begin() + 6, buffer.Tris.Array->end())), (Ints{4, 5, 6, 4, 6, 7}));
}

TEST_F(MeshBufferTest, HolesFollowTheOutlineAndTheBufferGrows) {
    std::shared_ptr<Polygon> polygon = ShapePool::NewPolygon();
    for (const Vector2 p : {Vector2(0, 0), Vector2(10, 0), Vector2(10, 10), Vector2(0, 10)}) polygon->AddPoint(p);
    polygon->AddHole(Line({{3, 3}, {3, 7}, {7, 7}, {7, 3}}));
    // The hole has to be added before this, or the triangles would cover it.
    Geometry::Triangulation::Triangulate(*polygon);
    std::shared_ptr<Geometry::PolygonSet> set = ShapePool::NewSet();
    set->Add(polygon);
    set->Add(UnitSquare(Vector2(20, 0)));

    MeshBuffer buffer(4, 2);  // room for the outline only
    MeshBufferUtil::FillShape(buffer, *set);
    // Four outline points, four hole points and four for the second square.
    ASSERT_EQ(buffer.Verts.Start, 12);
    EXPECT_EQ((*buffer.Verts.Array)[4], Vector3(3, 3, 0));
    EXPECT_EQ((*buffer.Verts.Array)[8], Vector3(20, 0, 0));
    // Eight points with one hole give 8 + 2 - 2 = 8 triangles, or 24 indices, and the square adds
    // 6.
    EXPECT_EQ(buffer.Tris.Start, 24 + 6);
    EXPECT_EQ((*buffer.Tris.Array)[24], 8);

    // Added without a reset the buffer grows again and still makes a mesh.
    MeshBufferUtil::AddShape(buffer, *set);
    Mesh& mesh = Mesh::Create();
    MeshBufferUtil::ToMesh(buffer, mesh);
    // The whole array goes into the mesh, including slots that no shape used.
    EXPECT_EQ(mesh.vertexCount(), static_cast<int>(buffer.Verts.Array->size()));
    // The set is in the buffer twice. Unused indices are 0 and add no area, and the signed sum
    // only comes out if the triangles keep a counter-clockwise winding.
    EXPECT_NEAR((Kestrel::Testing::TriangleArea<Vector3>(mesh.vertices(), mesh.triangles())), 2 * (100.0 - 16.0 + 1.0),
                1e-4);
    set->Dispose();
}

TEST_F(MeshBufferTest, ATriangleNamingAMissingPointIsRefused) {
    std::shared_ptr<Polygon> bad = UnitSquare();
    // The square has points 0 to 3, so 4 names nothing.
    bad->AddTriangle({0, 1, 4});
    MeshBuffer buffer(8, 4);
    EXPECT_THROW(MeshBufferUtil::AddShape(buffer, *bad), Platform::ArgumentOutOfRangeException);
    // A refused shape doesn't move the start, so the next one isn't placed after a gap.
    EXPECT_EQ(buffer.Verts.Start, 0);
}

TEST_F(MeshBufferTest, OpenPolyline) {
    MeshBuffer buffer(4, 2);
    // The leading 1 is the distance from the line to each edge, so the strip is 2 wide. The 0.1
    // turns length into u, 10 * 0.1 = 1, and the next two numbers are the v values of the left and
    // right edge.
    MeshBufferUtil::_addLineToBuffer(1, 0.1f, 0, 1, buffer.Verts, buffer.UVs, buffer.Tris, *Line({{0, 0}, {10, 0}}),
                                     false);
    // Each point gives a pair, right side first when looking along the line.
    EXPECT_EQ(*buffer.Verts.Array, (V3s{{0, -1, 0}, {0, 1, 0}, {10, -1, 0}, {10, 1, 0}}));
    EXPECT_EQ(*buffer.UVs.Array, (V2s{{0, 1}, {0, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(*buffer.Tris.Array, (Ints{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(buffer.Verts.Start, 4);
    EXPECT_EQ(buffer.UVs.Start, 4);
    EXPECT_EQ(buffer.Tris.Start, 6);

    Mesh& mesh = Mesh::Create();
    MeshBufferUtil::ToMeshPure(buffer, mesh);
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_EQ(mesh.uv().size(), 4u);
}

TEST_F(MeshBufferTest, JointsAreMitred) {
    MeshBuffer buffer(6, 4);
    MeshBufferUtil::_addLineToBuffer(1, 1, 0, 1, buffer.Verts, buffer.UVs, buffer.Tris,
                                     *Line({{0, 0}, {10, 0}, {10, -10}}), false);
    // At the corner the pair lies on the diagonal between both directions, further out than 1, so
    // that both arms keep their full width.
    ExpectNear((*buffer.Verts.Array)[2], Vector3(9, -1, 0));
    ExpectNear((*buffer.Verts.Array)[3], Vector3(11, 1, 0));
    ExpectNear((*buffer.Verts.Array)[4], Vector3(9, -10, 0));
    // u follows the length along the line, 10 + 10, and isn't limited to 1.
    EXPECT_EQ((*buffer.UVs.Array)[4], Vector2(20, 1));

    // Closed: 2n + 2 vertices, the end pair repeats the first.
    MeshBuffer ring(10, 8);
    MeshBufferUtil::_addLineToBuffer(1, 1, 0, 1, ring.Verts, ring.UVs, ring.Tris,
                                     *Line({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true);
    // Four points give 2 * 4 + 2 vertices, and the closing side makes a fourth quad: 4 * 6 = 24
    // indices.
    EXPECT_EQ(ring.Verts.Start, 10);
    EXPECT_EQ(ring.Tris.Start, 24);
    EXPECT_EQ((*ring.Verts.Array)[8], (*ring.Verts.Array)[0]);
    EXPECT_EQ((*ring.Verts.Array)[9], (*ring.Verts.Array)[1]);
    // The first point is mitred with the closing side as well. On a counter-clockwise ring the
    // right side is the outer one.
    ExpectNear((*ring.Verts.Array)[0], Vector3(-1, -1, 0));
    ExpectNear((*ring.Verts.Array)[1], Vector3(1, 1, 0));
}

TEST_F(MeshBufferTest, LinesThatDoNotFitAreRefusedBeforeWriting) {
    MeshBuffer buffer(5, 2);  // an open line of three points needs 6 vertices
    const auto line = Line({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_THROW(MeshBufferUtil::_addLineToBuffer(1, 1, 0, 1, buffer.Verts, buffer.UVs, buffer.Tris, *line, false),
                 Platform::IndexOutOfRangeException);
    EXPECT_EQ(*buffer.Verts.Array, V3s(5));
    EXPECT_EQ(buffer.Verts.Start, 0);
    MeshBuffer roomy(8, 4);
    // A single point has no direction to set the width against.
    EXPECT_THROW(MeshBufferUtil::_addLineToBuffer(1, 1, 0, 1, roomy.Verts, roomy.UVs, roomy.Tris, *Line({{0, 0}}),
                                                  false),
                 Platform::ArgumentException);
    // A repeated point keeps the direction instead of making NaN.
    MeshBufferUtil::_addLineToBuffer(1, 1, 0, 1, roomy.Verts, roomy.UVs, roomy.Tris, *Line({{0, 0}, {5, 0}, {5, 0}}),
                                     false);
    // The third pair is at slot 4, which also shows that the refused call before it left the start
    // at 0.
    EXPECT_EQ((*roomy.Verts.Array)[4], Vector3(5, -1, 0));
}

TEST_F(MeshBufferTest, WholeArraysWithColours) {
    MeshBuffer buffer(8, 4);
    MeshBufferUtil::FillShape(buffer, *UnitSquare());
    Segment<Platform::Color> colors(8);
    (*colors.Array)[1] = Platform::Color::red;
    Mesh& mesh = Mesh::Create();
    MeshBufferUtil::ToMesh(buffer, mesh, colors);
    // All 8 slots are used though the square fills 4, so the colours need one entry for every slot
    // too.
    EXPECT_EQ(mesh.vertexCount(), 8);
    EXPECT_EQ(mesh.triangles().size(), 12u);
    EXPECT_EQ(mesh.colors()[1], Platform::Color::red);
    // The unused vertices lie at the origin, a corner of the square, and so don't widen the bounds
    // here.
    ExpectNear(mesh.bounds().max(), Vector3(1, 1, 0));
}

TEST_F(MeshBufferTest, IslandsOfAGrid) {
    MeshBuffer buffer(16, 8);
    // Accepts the first two cells of the bottom row. The width is the value passed along with the
    // call, here 2.
    auto filled = [](const Integer2& p, const int& width) { return p.Y == 0 && p.X < width; };
    MeshBufferUtil::FillShapesFromGrid(buffer, Integer2(0, 0), Integer2(4, 2), 2, filled);
    // The two cells join into one island of 2 x 1 whose outline is cut down to its four corners,
    // hence two triangles.
    EXPECT_EQ(buffer.Verts.Start, 4);
    EXPECT_EQ(buffer.Tris.Start, 6);
    EXPECT_NEAR((Kestrel::Testing::TriangleArea<Vector3>(*buffer.Verts.Array,
                                                         std::span<const int>(buffer.Tris.Array->data(), 6))),
                2.0, 1e-5);
    EXPECT_EQ((*buffer.Verts.Array)[4], Vector3());
    // The island's polygon went back to its pool.
    const std::shared_ptr<Polygon> reused = ShapePool::NewPolygon();
    // A polygon from the pool must come back without the points of its last use.
    EXPECT_EQ(reused->PointCount(), 0);
}

}  // namespace
}  // namespace Kestrel
