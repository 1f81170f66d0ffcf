/*
 * Runs the mesh building helpers on small shapes and compares the vertices, uvs and indices they
 * write with lists worked out by hand. Some helpers fill array segments from their Start slot,
 * others write straight into a mesh, and the expected lists pin down the vertex order and winding
 * that callers may index by. The later tests cover what outlives a single call: the shared unit
 * quad, the mesh pool, and the nodes, filters and renderers whose meshes are refilled. The fixture
 * resets the engine before and after every test, so the tests don't depend on each other's order.
 */
#include "foundation/math/geometry/GeometryUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/math/geometry/tests/GeometryTestSupport.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Material.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {
namespace {

using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;
using namespace Kestrel::Testing;

class GeometryUtilTest : public Kestrel::Testing::EngineFixture {};

TEST_F(GeometryUtilTest, QuadOneIsTheUnitQuadMadeOnceAndAgainAfterDestroy) {
    Mesh& quad = GeometryUtil::QuadOne();
    // Vertices go column by column, bottom before top: bottom left, top left, bottom right, top
    // right. The triangles 0 1 3 and 0 3 2 therefore run clockwise with y up.
    EXPECT_EQ(quad.vertices(), (V3s{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}));
    EXPECT_EQ(quad.uv(), (V2s{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(quad.triangles(), (Ints{0, 1, 3, 0, 3, 2}));
    EXPECT_EQ(&GeometryUtil::QuadOne(), &quad);
    // The quad is shared, so any holder can destroy it. The next request has to notice that and
    // build a new one instead of handing out the dead mesh.
    Mesh::DestroyImmediate(quad);
    Mesh& again = GeometryUtil::QuadOne();
    EXPECT_FALSE(again.IsDestroyed());
    EXPECT_EQ(again.triangles(), (Ints{0, 1, 3, 0, 3, 2}));
}

TEST_F(GeometryUtilTest, FillQuadWritesAtTheSegmentStarts) {
    Segment<Vector3> verts(8), norms(8);
    Segment<Vector2> uvs(8);
    Segment<int> tris(12);
    // Starts at the second quad of buffers sized for two: 4 vertices and 6 indices are skipped and
    // have to stay zero.
    verts.Start = norms.Start = uvs.Start = 4;
    tris.Start = 6;
    GeometryUtil::FillQuad(1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f, verts, norms, uvs, tris);
    // The four leading numbers are left, right, bottom and top, so x runs from 1 to 2 and y from 3
    // to 4.
    EXPECT_EQ(*verts.Array, (V3s{{}, {}, {}, {}, {1, 3, 0}, {1, 4, 0}, {2, 3, 0}, {2, 4, 0}}));
    EXPECT_EQ(*uvs.Array, (V2s{{}, {}, {}, {}, {0.1f, 0.3f}, {0.1f, 0.4f}, {0.2f, 0.3f}, {0.2f, 0.4f}}));
    EXPECT_EQ(*norms.Array, (V3s{{}, {}, {}, {}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}));
    // Indices count from the start of the vertex array, not of the segment: with Start 4 the
    // pattern 0 1 3 becomes 4 5 7.
    EXPECT_EQ(*tris.Array, (Ints{0, 0, 0, 0, 0, 0, 4, 5, 7, 4, 7, 6}));

    // The uv corners clockwise from the bottom left; no normal array: no normals.
    const Vector2 a(0, 0), b(0, 1), c(1, 1), d(1, 0);
    GeometryUtil::FillQuad(1, 2, 3, 4, a, b, c, d, verts, Segment<Vector3>(), uvs, tris);
    // The corners are passed clockwise but stored in vertex order, which swaps the last two.
    EXPECT_EQ((std::vector<Vector2>(uvs.Array->begin() + 4, uvs.Array->end())), (V2s{a, b, d, c}));
}

TEST_F(GeometryUtilTest, WritesThatDoNotFitAreRefusedBeforeAnythingChanges) {
    Segment<Vector3> verts(8);
    Segment<Vector2> uvs(8);
    Segment<int> tris(11);
    tris.Start = 6;  // 5 slots left, 6 needed
    EXPECT_THROW(GeometryUtil::FillQuad(1, 2, 3, 4, 0, 1, 0, 1, verts, uvs, tris), Platform::IndexOutOfRangeException);
    // The vertex segment had room, yet it is still untouched: every segment is checked before the
    // first write, so a refused call leaves no half-written quad.
    EXPECT_EQ(*verts.Array, V3s(8));
    EXPECT_EQ(*tris.Array, Ints(11));
    tris.Start = -1;
    EXPECT_THROW(GeometryUtil::FillQuad(1, 2, 3, 4, verts, tris), Platform::IndexOutOfRangeException);
    // A missing vertex array is an error, unlike a missing normal array, which just means that no
    // normals are wanted.
    EXPECT_THROW(GeometryUtil::FillQuad(1, 2, 3, 4, 0, 1, 0, 1, Segment<Vector3>(), uvs, Segment<int>(6)),
                 Platform::ArgumentNullException);
    // Three columns share their inner edges and need 8 vertices, one more than there is here. The
    // 18 indices would fit.
    Segment<Vector3> shortVerts(7);
    EXPECT_THROW(GeometryUtil::CreateQuad3(0, 3, 0, 1, 1, 2, 0, 1, 0, 1, 0.3f, 0.6f, shortVerts, Segment<Vector3>(),
                                           uvs, Segment<int>(18)),
                 Platform::IndexOutOfRangeException);
    Ints line(11);
    EXPECT_THROW(GeometryUtil::CreateTrianglesStrip(line, 4), Platform::IndexOutOfRangeException);
    EXPECT_EQ(line, Ints(11));
}

TEST_F(GeometryUtilTest, ThreeColumnQuad) {
    Mesh& mesh = Mesh::Create();
    // After the outer rectangle (x 0 to 10, y 0 to 2) come the two inner x positions 3 and 7. The
    // uvs follow the same order, with the inner u values 0.25 and 0.75 last.
    GeometryUtil::CreateQuad3(mesh, 0, 10, 0, 2, 3, 7, 0, 1, 0, 1, 0.25f, 0.75f);
    EXPECT_EQ(mesh.vertices(),
              (V3s{{0, 0, 0}, {0, 2, 0}, {3, 0, 0}, {3, 2, 0}, {7, 0, 0}, {7, 2, 0}, {10, 0, 0}, {10, 2, 0}}));
    EXPECT_EQ(mesh.uv(), (V2s{{0, 0}, {0, 1}, {0.25f, 0}, {0.25f, 1}, {0.75f, 0}, {0.75f, 1}, {1, 0}, {1, 1}}));
    // Neighbouring columns share two vertices, so each quad repeats the pattern two further on: 0
    // 1 3, then 2 3 5, then 4 5 7.
    EXPECT_EQ(mesh.triangles(), (Ints{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6}));
    EXPECT_TRUE(mesh.normals().empty());
    ExpectNear(mesh.bounds().size(), Vector3(10, 2, 0));
}

TEST_F(GeometryUtilTest, SlicedQuadUsesPartOfLargerBuffers) {
    Mesh& mesh = Mesh::Create();
    GeometryUtil::CreateSlicedQuad(mesh, 0, 2, 0, 1, 1, 1, 0, 1, 0, 1, false);
    // The arrays are larger than the grid needs: 9 vertices and 24 indices for one cell that uses
    // 4 and 6. Code reading such a mesh can't take the vertex count as the grid size.
    ASSERT_EQ(mesh.vertexCount(), 9);
    // Sliced quads are numbered row by row, bottom row first, unlike the column order of the plain
    // quad. That is why the cell's triangles are 0 2 3 and 0 3 1.
    EXPECT_EQ(mesh.vertices(), (V3s{{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(mesh.uv()[3], Vector2(1, 1));
    // The unused indices stay 0, which makes triangles without area that draw nothing.
    Ints expected(24);
    const int grid[] = {0, 2, 3, 0, 3, 1};
    std::copy(std::begin(grid), std::end(grid), expected.begin());
    EXPECT_EQ(mesh.triangles(), expected);

    // A 2 x 1 grid with a distortion that lifts every vertex.
    GeometryUtil::CreateSlicedQuad(mesh, 0, 2, 0, 1, 2, 1, 0, 1, 0, 1, true,
                                   [](Vector3 v) { return v + Vector3(0, 0, 5); });
    ASSERT_EQ(mesh.vertexCount(), 4 * 3);
    EXPECT_EQ(mesh.vertices()[1], Vector3(1, 0, 5));
    EXPECT_EQ(mesh.vertices()[5], Vector3(2, 1, 5));
    EXPECT_EQ(mesh.vertices()[6], Vector3());  // tail: not written, not distorted
    const Ints triangles = mesh.triangles();
    ASSERT_EQ(triangles.size(), (6u * 2 + 6) * 2);
    // Two columns give rows of three vertices, so the vertex above 0 is 3 and the first cell is 0
    // 3 4, 0 4 1.
    EXPECT_EQ((Ints(triangles.begin(), triangles.begin() + 12)), (Ints{0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2}));
    // A grid without columns is refused.
    EXPECT_THROW(GeometryUtil::CreateSlicedQuad(mesh, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, false),
                 Platform::ArgumentOutOfRangeException);
}

TEST_F(GeometryUtilTest, FillQuadSlicedSetsTheCountsAndNumbersFromZero) {
    Segment<Vector3> verts(10), norms(10);
    Segment<Vector2> uvs(10);
    Segment<int> tris(6);
    verts.Start = norms.Start = uvs.Start = 6;
    GeometryUtil::FillQuadSliced(0, 1, 0, 1, 1, 1, 0, 1, 0, 1, verts, norms, uvs, tris);
    // The call sets the counts itself: 2 x 2 vertices and 6 indices for one cell.
    EXPECT_EQ(verts.Count, 4);
    EXPECT_EQ(tris.Count, 6);
    // Numbered from 0 although the vertices start at slot 6, where FillQuad would add the start.
    // The indices only fit a mesh that is given the segment alone.
    EXPECT_EQ(*tris.Array, (Ints{0, 2, 3, 0, 3, 1}));
    EXPECT_EQ((*verts.Array)[9], Vector3(1, 1, 0));
    EXPECT_EQ((*norms.Array)[6], Vector3(0, 0, -1));
}

TEST_F(GeometryUtilTest, TriangleLine) {
    // Six indices per step, but the first step has no step before it to join to and stays zero.
    // Step i joins vertices 2i-2 to 2i+1: step 1 gives 2 1 0 and 3 1 2, step 2 gives 4 3 2 and 5 3
    // 4.
    EXPECT_EQ(GeometryUtil::GenerateTriangleLine(3), (Ints{0, 0, 0, 0, 0, 0, 2, 1, 0, 3, 1, 2, 4, 3, 2, 5, 3, 4}));
    EXPECT_EQ(GeometryUtil::GenerateTriangleLine(1), Ints(6));
    EXPECT_TRUE(GeometryUtil::GenerateTriangleLine(0).empty());
}

TEST_F(GeometryUtilTest, EarClipping) {
    struct Case {
        const char* name;
        V2s points;
        Ints expected;
    };
    // Either winding of the outline gives clockwise triangles. Outlines without area give an empty
    // list rather than an exception.
    const Case cases[] = {
        {"ccw square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        {"cw square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 2, 3, 0}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, {}},
        {"two points", {{0, 0}, {1, 0}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GeometryUtil::Triangulate(c.points), c.expected) << c.name;

    // A concave outline is covered exactly.
    const V2s arrow{{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    const Ints indices = GeometryUtil::Triangulate(arrow);
    // Five corners make three triangles.
    EXPECT_EQ(indices.size(), 9u);
    // Areas are summed unsigned, so a flipped or overlapping triangle can't cancel out another
    // one.
    EXPECT_NEAR(Kestrel::Testing::AbsTriangleArea<Vector2>(arrow, indices), GeometryUtil::Area(arrow), 1e-5);
    // The 4 x 4 square less the notch between (4, 4), (2, 1) and (0, 4), which has base 4 and
    // height 3.
    EXPECT_NEAR(GeometryUtil::Area(arrow), 16.0f - 6.0f, 1e-5f);

    EXPECT_TRUE(GeometryUtil::InsideTriangle({0, 0}, {1, 0}, {0, 1}, {0.5f, 0}));  // on an edge
    EXPECT_FALSE(GeometryUtil::InsideTriangle({0, 0}, {1, 0}, {0, 1}, {1, 1}));
    const Ints V{0, 1, 2};
    // The index list has three entries, so neither position 3 nor a count of 4 may be read from
    // it.
    EXPECT_THROW(GeometryUtil::Snip(arrow, 0, 1, 3, 3, V), Platform::IndexOutOfRangeException);
    EXPECT_THROW(GeometryUtil::Snip(arrow, 0, 1, 2, 4, V), Platform::IndexOutOfRangeException);
}

TEST_F(GeometryUtilTest, PooledMeshesComeBackClearedAndDestroyedOnesAreSkipped) {
    Mesh& first = GeometryUtil::GetMesh();
    GeometryUtil::CreateQuad(first, 0, 1, 0, 1, true);
    EXPECT_EQ(first.normals(), (V3s(4, Vector3(0, 0, -1))));
    GeometryUtil::ReturnMesh(first);
    // Clearing happens on return, so a mesh must not be used after it has been given back.
    EXPECT_EQ(first.vertexCount(), 0);
    EXPECT_EQ(&GeometryUtil::GetMesh(), &first);
    GeometryUtil::ReturnMesh(first);
    // Destroyed while it waits in the pool: the next request must pass it over.
    Mesh::DestroyImmediate(first);
    Mesh& fresh = GeometryUtil::GetMesh();
    EXPECT_FALSE(fresh.IsDestroyed());
    EXPECT_NE(&fresh, &first);
}

TEST_F(GeometryUtilTest, RebuildingAMeshWithFewerVerticesWorks) {
    Mesh& cube = GeometryUtil::CreateCube(0.5f);
    ASSERT_EQ(cube.vertexCount(), 8);
    // The mesh shrinks from 8 to 4 vertices. Cube indices left behind that name vertices 4 to 7
    // would be out of range, so the old triangles can't survive the rebuild.
    GeometryUtil::CreateQuad(cube, Vector2(0, 0), Vector2(2, 2), Vector2(0, 0), Vector2(1, 1), false);
    EXPECT_EQ(cube.vertexCount(), 4);
    EXPECT_EQ(cube.triangles(), (Ints{0, 1, 3, 0, 3, 2}));
}

TEST_F(GeometryUtilTest, QuadOnANamedNodeIsMadeOnceThenRebuilt) {
    Platform::Ref<Platform::SceneNode> node;
    // The empty reference is filled with a new node that carries a filter and a renderer.
    GeometryUtil::CreateQuad(node, "Rect", 0, 2, 0, 1);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->name(), "Rect");
    ASSERT_NE(node->GetComponent<Platform::MeshRenderer>(), nullptr);
    Mesh* mesh = node->GetComponent<Platform::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const Platform::SceneNode* made = node.Get();
    // With the reference set, the node and its mesh are kept and only the geometry changes, so
    // others holding the mesh see the new shape.
    GeometryUtil::CreateQuad(node, "Other", 0, 4, 0, 1);
    EXPECT_EQ(node.Get(), made);
    EXPECT_EQ(node->GetComponent<Platform::MeshFilter>()->sharedMesh(), mesh);
    EXPECT_EQ(mesh->vertices()[3], Vector3(4, 1, 0));
    EXPECT_EQ(mesh->uv()[3], Vector2(1, 1));
    EXPECT_EQ(mesh->normals().size(), 4u);
}

TEST_F(GeometryUtilTest, MeshIfNeededMakesTheRendererOnceAndRefills) {
    Platform::Ref<Platform::MeshRenderer> renderer;
    Platform::Material& material = Platform::Material::Create();
    const V3s square{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    Mesh& mesh = GeometryUtil::CreateMeshIfNeeded(renderer, Ints{0, 1, 2, 0, 2, 3}, square, &material);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sharedMaterial(), &material);
    EXPECT_EQ(mesh.vertexCount(), 4);
    ExpectNear(mesh.bounds().size(), Vector3(1, 1, 0));
    const V3s triangle{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The renderer now exists, so its mesh is refilled, here with fewer vertices, and no material
    // has to be given.
    Mesh& again = GeometryUtil::CreateMeshIfNeeded(renderer, Ints{0, 1, 2}, triangle, nullptr);
    EXPECT_EQ(&again, &mesh);
    EXPECT_EQ(again.vertexCount(), 3);
    EXPECT_EQ(again.triangles(), (Ints{0, 1, 2}));
}

TEST_F(GeometryUtilTest, GetOrCreateMeshClearsOrSupplies) {
    Platform::SceneNode& node = Platform::SceneNode::Create();
    Platform::MeshFilter& filter = node.AddComponent<Platform::MeshFilter>();
    // The filter has no mesh yet, so one is made and assigned to it.
    Mesh& supplied = GeometryUtil::GetOrCreateMesh(node);
    EXPECT_EQ(filter.sharedMesh(), &supplied);
    GeometryUtil::CreateQuad(supplied, 0, 1, 0, 1, false);
    EXPECT_EQ(&GeometryUtil::GetOrCreateMesh(filter), &supplied);
    // Asking for an existing mesh empties it. Callers get it ready to fill and must not use this
    // to read it.
    EXPECT_EQ(supplied.vertexCount(), 0);
    // A node without a mesh filter is refused, as there is nothing to hold the mesh.
    EXPECT_THROW(GeometryUtil::GetOrCreateMesh(Platform::SceneNode::Create()), Platform::ArgumentNullException);
}

TEST_F(GeometryUtilTest, CombineTwoMeshes) {
    Mesh& a = Mesh::Create();
    Mesh& b = Mesh::Create();
    GeometryUtil::CreateQuad(a, 0, 1, 0, 1, false);
    GeometryUtil::CreateQuad(b, 0, 1, 0, 1, false);
    Mesh& target = Mesh::Create();
    GeometryUtil::CombineMeshes(target, a, Platform::Matrix4x4::identity, b,
                                Platform::Matrix4x4::Translate(Vector3(5, 0, 0)));
    EXPECT_EQ(target.vertexCount(), 8);
    // Vertex 3 of the second quad, (1, 1, 0), moved by 5 and stored after the first quad's four
    // vertices.
    EXPECT_EQ(target.vertices()[7], Vector3(6, 1, 0));
    EXPECT_EQ(target.triangles().size(), 12u);
    // The two-entry instance array is shared and still refers to the last meshes combined.
    EXPECT_EQ(GeometryUtil::InstanceArray2()[1].mesh.Get(), &b);
}

TEST_F(GeometryUtilTest, AnglesAndBoxColliderCorners) {
    EXPECT_FLOAT_EQ(GeometryUtil::GetAngleOfPolygon(4), 2 * 3.141593f / 4);
    Platform::SceneNode& node = Platform::SceneNode::Create();
    node.transform().SetPosition(Vector3(10, 0, 0));
    node.transform().SetLocalScale(Vector3(2, 2, 1));
    auto& box = node.AddComponent<Platform::BoxCollider2D>();
    box.SetSize(Vector2(4, 2));
    box.SetOffset(Vector2(1, 0));
    Vector2 bottomLeft, topRight;
    // The collider's offset and half size are scaled by 2 and then moved: x is 10 + 2 * (1 - 2) =
    // 8 to 10 + 2 * (1 + 2) = 16, y is -2 to 2.
    GeometryUtil::GetWorldBounds(box, bottomLeft, topRight);
    ExpectNear(bottomLeft, Vector2(8, -2));
    ExpectNear(topRight, Vector2(16, 2));
    // Starting values that can't be right show whether both outputs are written.
    Vector2 size(9, 9), offset(9, 9);
    GeometryUtil::GetLocalSize(box, bottomLeft, topRight, size, offset);
    // The world size 8 x 4 divided by the scale 2.
    ExpectNear(size, Vector2(4, 2));
    // The offset comes out as zero, not as the collider's own (1, 0).
    EXPECT_EQ(offset, Vector2(0, 0));
}

}  // namespace
}  // namespace Kestrel::Engine
