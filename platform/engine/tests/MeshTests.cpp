/*
 * Checks the mesh as a store of vertices, optional channels and triangles, the bounds and normals
 * derived from them, combining, and how a mesh filter shares or copies a mesh. Many tests start
 * from the same quad, change one thing and read the data back. Vertices are set first throughout,
 * because channel lengths and triangle indices are checked against the vertex count. Meshes are
 * engine objects too, so the last tests cover destroying and instantiating them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

class MeshTest : public Testing::EngineTest {
protected:
    // The quad of the geometry builders: corners (0, 0), (0, 1), (1, 0), (1, 1) around origin.
    static Mesh& Quad(Vector3 origin = Vector3::zero) {
        Mesh& m = Mesh::Create("quad");
        m.SetVertices({origin, origin + Vector3(0, 1, 0), origin + Vector3(1, 0, 0), origin + Vector3(1, 1, 0)});
        m.SetUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        // Both triangles share the diagonal 0-3 and wind the same way, so both face -z: (0, 1, 0)
        // x (1, 1, 0) = (0, 0, -1). The normal tests depend on this order.
        m.SetTriangles({0, 1, 3, 0, 3, 2});
        return m;
    }
};

TEST_F(MeshTest, DataReadsBackBoundsEncloseVerticesAndClearEmpties) {
    Mesh& m = Mesh::Create("m");
    const std::vector<Vector3> verts{{-1, 2, 0}, {3, -4, 1}, {0, 0, -2}};
    m.SetVertices(verts);
    m.SetUVs({{0, 0}, {1, 0}, {0, 1}});
    m.SetTriangles({0, 1, 2});
    const std::vector<Color32> colors{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    m.SetColors(colors);
    m.RecalculateBounds();

    EXPECT_EQ(m.vertexCount(), 3);
    EXPECT_EQ(m.vertices(), verts);
    EXPECT_EQ(m.uv().size(), 3u);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.colors32(), colors);
    // Each axis is taken by itself: the smallest x comes from the first vertex, y from the second
    // and z from the third, so no vertex lies on this corner.
    EXPECT_TRUE(m.bounds().min() == Vector3(-1, -4, -2));
    EXPECT_TRUE(m.bounds().max() == Vector3(3, 2, 1));
    for (const Vector3& v : verts) EXPECT_TRUE(m.bounds().Contains(v));

    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.uv().empty());
    EXPECT_TRUE(m.colors().empty());
    EXPECT_TRUE(m.triangles().empty());
    // One sub-mesh remains after clearing, though without triangles.
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_TRUE(m.bounds() == Bounds());
    // A cleared mesh takes new data of another size.
    m.SetVertices({{0, 0, 0}});
    EXPECT_EQ(m.vertexCount(), 1);
}

TEST_F(MeshTest, InconsistentDataIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> act;
    };
    // The quad has four vertices and one sub-mesh, so valid indices are 0 to 3 and the only valid
    // sub-mesh is 0. In the last row three vertices would leave index 3 pointing at nothing.
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 4}); }},
        {"index equal to the count", [](Mesh& m) { m.SetTriangles({0, 1, 3, 0, 3, 4}); }},
        {"negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}); }},
        {"partial triangle", [](Mesh& m) { m.SetTriangles({0, 1, 2, 3}); }},
        {"sub-mesh out of range", [](Mesh& m) { m.SetTriangles({0, 1, 2}, 1); }},
        {"uv length", [](Mesh& m) { m.SetUVs({{0, 0}, {1, 1}}); }},
        {"uv channel", [](Mesh& m) { m.SetUVs(8, std::vector<Vector2>(4)); }},
        {"normal length", [](Mesh& m) { m.SetNormals(std::vector<Vector3>(5)); }},
        {"colour length", [](Mesh& m) { m.SetColors(std::vector<Color>(3)); }},
        {"vertices the triangles still use", [](Mesh& m) { m.SetVertices({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}); }},
    };
    for (const auto& c : cases) {
        // A new quad for each case, so that one case cannot affect the next.
        Mesh& m = Quad();
        EXPECT_THROW(c.act(m), ArgumentException) << c.what;
        // The old data must still be whole after the throw, which means a setter has to check its
        // input before it writes.
        EXPECT_EQ(m.vertexCount(), 4) << c.what;
        EXPECT_EQ(m.uv().size(), 4u) << c.what;
        EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2})) << c.what;
    }
}

TEST_F(MeshTest, NewVertexCountResizesPresentChannelsOnly) {
    Mesh& m = Quad();
    // The uv channel follows from 4 to 6 entries, keeping the old ones and filling with zero;
    // channels that were never set stay empty.
    m.SetVertices(std::vector<Vector3>(6, Vector3::one));
    EXPECT_EQ(m.uv().size(), 6u);
    EXPECT_TRUE(m.uv()[5] == Vector2::zero);
    EXPECT_TRUE(m.uv()[3] == Vector2(1, 1));
    EXPECT_TRUE(m.colors().empty());
    EXPECT_TRUE(m.normals().empty());
    // Fewer vertices are fine once the triangles no longer need them.
    m.SetTriangles(std::vector<int>{0, 1, 2});
    // The highest index in use is now 2, so three vertices are enough and the uv channel is cut to
    // match.
    m.SetVertices(std::vector<Vector3>(3));
    EXPECT_EQ(m.uv().size(), 3u);
}

TEST_F(MeshTest, RecalculateNormalsOfTheQuadFaceMinusZ) {
    Mesh& m = Quad();
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 4u);
    for (const Vector3& n : m.normals()) EXPECT_TRUE(n == Vector3(0, 0, -1)) << n.ToString();
    // A vertex outside every triangle gets no direction.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 5}});
    // No face adds to the fifth vertex, so its sum has zero length and must stay zero instead of
    // being divided by that length.
    m.RecalculateNormals();
    EXPECT_TRUE(m.normals()[4] == Vector3::zero);
}

TEST_F(MeshTest, SetTrianglesRecalculatesBoundsUnlessAsked) {
    Mesh& m = Mesh::Create();
    m.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    // Setting vertices alone leaves the bounds empty; they are worked out when triangles are set,
    // unless the third argument is false.
    EXPECT_TRUE(m.bounds() == Bounds());
    m.SetTriangles({0, 1, 2}, 0, false);
    EXPECT_TRUE(m.bounds() == Bounds());
    m.SetTriangles({0, 2, 1});
    EXPECT_TRUE(m.bounds().center == Vector3(1, 1, 0));
}

TEST_F(MeshTest, CombineMeshesMergesTranslatedQuadsWithOffsetIndices) {
    Mesh& a = Quad();
    Mesh& b = Quad();
    b.SetColors(std::vector<Color>(4, Color::red));
    Mesh& combined = Mesh::Create("combined");
    // Each part names a source mesh, one of its sub-meshes and the transform to place it with.
    const CombineInstance parts[] = {{a, 0, Matrix4x4::Translate({10, 0, 0})}, {b, 0, Matrix4x4::Translate({0, 20, 0})}};
    combined.CombineMeshes(parts);

    EXPECT_EQ(combined.vertexCount(), 8);
    // The indices of the second quad are shifted by the four vertices before it: 0, 1, 3 becomes
    // 4, 5, 7.
    EXPECT_EQ(combined.triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6}));
    EXPECT_TRUE(combined.vertices()[0] == Vector3(10, 0, 0));
    EXPECT_TRUE(combined.vertices()[7] == Vector3(1, 21, 0));
    EXPECT_EQ(combined.uv().size(), 8u);
    // Only the second source had colours: the first is filled white.
    ASSERT_EQ(combined.colors().size(), 8u);
    EXPECT_TRUE(combined.colors()[0] == Color::white);
    EXPECT_TRUE(combined.colors()[4] == Color::red);
    // The first quad covers x 10 to 11 and y 0 to 1, the second x 0 to 1 and y 20 to 21; the
    // bounds enclose both.
    EXPECT_TRUE(combined.bounds().min() == Vector3(0, 0, 0));
    EXPECT_TRUE(combined.bounds().max() == Vector3(11, 21, 0));

    // Unmerged, each part becomes its own sub-mesh, yet all share one vertex list, so the shift by
    // 4 remains.
    combined.CombineMeshes(parts, false);
    ASSERT_EQ(combined.subMeshCount(), 2);
    EXPECT_EQ(combined.GetTriangles(1), (std::vector<int>{4, 5, 7, 4, 7, 6}));
}

TEST_F(MeshTest, CombineMeshesCarriesNormalsAndMayUseItsOwnData) {
    Mesh& m = Quad();
    m.RecalculateNormals();
    // The mesh is source and target at once, so its data must be read for both parts before any of
    // it is replaced.
    const CombineInstance self[] = {{m, 0, Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 90, 0), {3, 3, 3})},
                                    {m, 0, Matrix4x4::identity}};
    m.CombineMeshes(self);
    ASSERT_EQ(m.vertexCount(), 8);
    // The quarter turn about y takes (0, 0, -1) to (-1, 0, 0), and the scale of 3 must not
    // lengthen the normal. Vertex 3 does get scaled: (1, 1, 0) becomes (3, 3, 0) and turns to (0,
    // 3, -3).
    EXPECT_TRUE(m.normals()[0] == Vector3(-1, 0, 0)) << m.normals()[0].ToString();
    EXPECT_TRUE(m.normals()[4] == Vector3(0, 0, -1));
    EXPECT_TRUE(m.vertices()[3] == Vector3(0, 3, -3)) << m.vertices()[3].ToString();
}

TEST_F(MeshTest, CombineMeshesRefusesAbsentSourcesBeforeChangingAnything) {
    Mesh& target = Quad();
    Mesh& gone = Quad();
    const CombineInstance parts[] = {{target, 0, Matrix4x4::identity}, {gone, 0, Matrix4x4::identity}};
    // The parts were built while this mesh was alive, so the check has to happen when combining.
    // The target is itself the first, valid part, and its count of 4 at the end shows that nothing
    // was written before the refusal.
    EngineObject::DestroyImmediate(gone);
    EXPECT_THROW(target.CombineMeshes(parts), ArgumentException);
    const CombineInstance badSubMesh[] = {{target, 1, Matrix4x4::identity}};
    EXPECT_THROW(target.CombineMeshes(badSubMesh), ArgumentOutOfRangeException);
    EXPECT_EQ(target.vertexCount(), 4);
}

TEST_F(MeshTest, DestroyedMeshIsAbsentEverywhere) {
    Mesh& m = Quad();
    Ref<Mesh> ref = m;
    MeshFilter& filter = SceneNode::Create("n").AddComponent<MeshFilter>();
    filter.SetSharedMesh(m);
    // The mesh lives until the frame ends. After that its plain reference must not be used, so the
    // test asks the Ref and the filter, which both report it as gone.
    EngineObject::Destroy(m);
    EXPECT_TRUE(ref);  // until the end of the frame
    Engine::RunFrame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(filter.sharedMesh(), nullptr);
}

TEST_F(MeshTest, FilterMeshIsAnOwnCopyMadeOnce) {
    Mesh& shared = Quad();
    SceneNode& node = SceneNode::Create("n");
    MeshFilter& filter = node.AddComponent<MeshFilter>();
    filter.SetSharedMesh(shared);

    // The first call clones the shared mesh and makes the clone the filter's mesh; later calls
    // return that same clone. Clearing it below therefore leaves the shared quad with its four
    // vertices.
    Mesh& own = filter.mesh();
    EXPECT_NE(&own, &shared);
    EXPECT_EQ(own.name(), "quad Instance");
    EXPECT_EQ(own.vertices(), shared.vertices());
    EXPECT_EQ(filter.sharedMesh(), &own);
    EXPECT_EQ(&filter.mesh(), &own);
    own.Clear();
    EXPECT_EQ(shared.vertexCount(), 4);

    // A copy of the node shares the instance as its mesh but makes its own on asking.
    SceneNode& copy = EngineObject::Instantiate(node);
    MeshFilter* copyFilter = copy.GetComponent<MeshFilter>();
    ASSERT_NE(copyFilter, nullptr);
    // The copied filter points at the first filter's instance but does not own it, so its first
    // call to mesh() makes another clone.
    EXPECT_EQ(copyFilter->sharedMesh(), &own);
    EXPECT_NE(&copyFilter->mesh(), &own);

    // A filter with no mesh set hands out an empty one.
    MeshFilter& empty = SceneNode::Create("e").AddComponent<MeshFilter>();
    EXPECT_EQ(empty.mesh().vertexCount(), 0);
}

TEST_F(MeshTest, InstantiateCopiesTheData) {
    Mesh& m = Quad();
    Mesh& copy = EngineObject::Instantiate(m);
    EXPECT_NE(copy.GetInstanceID(), m.GetInstanceID());
    EXPECT_EQ(copy.triangles(), m.triangles());
    EXPECT_EQ(copy.name(), "quad(Clone)");
}

}  // namespace
