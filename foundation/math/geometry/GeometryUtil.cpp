/*
 * Builds quads, strips and sliced grids as vertex, uv and index data, writes them into meshes,
 * triangulates polygons and converts box collider corners between local and world space. The
 * mesh-level quad calls fill scratch segments first and then hand the arrays to the mesh, vertices
 * before triangles. The scratch segments, the combine arrays and the mesh pool sit in one static
 * object without a lock, so calls that use them must not run at the same time.
 */
#include "foundation/math/geometry/GeometryUtil.h"

#include <algorithm>
#include <climits>

#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/ResourcePool.h"
#include "foundation/math/geometry/MeshUtil.h"
#include "foundation/math/geometry/SegmentWindow.h"
#include "foundation/math/numbers/MathUtil.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {

using Platform::Mesh;
using Platform::Ref;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// The segments are sized for one quad (4 vertices, 6 indices) and for three joined quads (8
// vertices, 18 indices). Some are handed out by reference through Verts4 and its siblings, so a
// caller that fills them has to use the data before the next quad call writes over it.
struct SharedState {
    std::array<Platform::CombineInstance, 1> instanceArray1;
    std::array<Platform::CombineInstance, 2> instanceArray2;
    std::array<Platform::CombineInstance, 3> instanceArray3;
    Pooling::ResourcePool<Mesh> meshPool{[](Pooling::ResourcePool<Mesh>&) { return Ref<Mesh>(Mesh::Create()); }, 16, 0};
    Ref<Mesh> quadOne;
    Segment<Vector3> verts4{4};
    Segment<Vector3> norms4{4};
    Segment<Vector2> uvs4{4};
    Segment<int> tris6{6};
    Segment<Vector3> verts8{8};
    Segment<Vector3> norms8{8};
    Segment<Vector2> uvs8{8};
    Segment<int> tris18{18};
    Segment<Vector3> noNormals;  // no array: nothing to write
};

SharedState& Shared() {
    // Built on first use, so code that runs during static initialisation elsewhere still gets a
    // complete object.
    static SharedState state;
    return state;
}

// Agrees with the index order used for the quads: the cross product of a triangle's first two
// edges also points to negative z.
constexpr Vector3 kNormal{0.0f, 0.0f, -1.0f};

// Vertices, uvs and indices of one quad; uvA..uvD go to vertices 0..3. Everything is checked
// before the first write.
void WriteQuad(float xMin, float xMax, float yMin, float yMax, Vector2 uvA, Vector2 uvB, Vector2 uvC, Vector2 uvD,
               const Segment<Vector3>& verts, const Segment<Vector3>& norms, const Segment<Vector2>& uvs,
               const Segment<int>& tris) {
    const std::span<Vector3> v = SegmentWindow(verts, 4);
    const std::span<Vector2> uv = SegmentWindow(uvs, 4);
    const std::span<int> t = SegmentWindow(tris, 6);
    // Normals are optional: a segment without an array gives an empty span, and the loop that
    // writes them then runs zero times.
    const std::span<Vector3> n = norms.Array ? SegmentWindow(norms, 4) : std::span<Vector3>();
    // Vertices run up the left side and then up the right side. The index pattern below and the uv
    // order chosen by the callers both depend on this.
    v[0] = {xMin, yMin, 0.0f};
    v[1] = {xMin, yMax, 0.0f};
    v[2] = {xMax, yMin, 0.0f};
    v[3] = {xMax, yMax, 0.0f};
    uv[0] = uvA;
    uv[1] = uvB;
    uv[2] = uvC;
    uv[3] = uvD;
    for (Vector3& normal : n) normal = kNormal;
    // Indices count from the start of the vertex array, not of the window, so several quads can
    // share one array. With Start 4 the triangles are 4, 5, 7 and 4, 7, 6.
    const int s = verts.Start;
    t[0] = s;
    t[1] = s + 1;
    t[2] = s + 3;
    t[3] = s;
    t[4] = s + 3;
    t[5] = s + 2;
}

// A vertex count below the current one would leave indices pointing past the vertices, which
// the engine refuses: the indices go first (the caller sets new ones).
void SetVerticesReplacing(Mesh& mesh, std::span<const Vector3> vertices) {
    if (static_cast<std::size_t>(mesh.vertexCount()) > vertices.size()) mesh.SetTriangles(std::span<const int>());
    mesh.SetVertices(vertices);
}

void SetFromScratch(Mesh& mesh, const Segment<Vector3>& verts, const Segment<Vector2>& uvs, const Segment<int>& tris) {
    SetVerticesReplacing(mesh, *verts.Array);
    // Uvs and indices describe vertices the mesh must already have, so they follow the vertex
    // call.
    mesh.SetUVs(std::span<const Vector2>(*uvs.Array));
    mesh.SetTriangles(std::span<const int>(*tris.Array));
}

// Works from what the mesh holds at this moment, so it has to come after vertices and triangles
// are set.
void UpdateNormalsAndBounds(Mesh& mesh, bool update) {
    if (!update) return;
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// Callers multiply in long long, so a product too large for int arrives whole and is refused
// instead of wrapping: 50000 by 50000 is 2.5 billion.
int CheckedCount(long long count) {
    if (count > INT_MAX) throw Platform::OverflowException("Array dimensions exceeded supported range.");
    return static_cast<int>(count);
}

// Positive when b lies counterclockwise from a: (1, 0) and (0, 1) give 1.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Snip over indices already known to be valid.
bool SnipUnchecked(std::span<const Vector2> points, int u, int v, int w, int n, std::span<const int> V) {
    const Vector2 A = points[static_cast<std::size_t>(V[static_cast<std::size_t>(u)])];
    const Vector2 B = points[static_cast<std::size_t>(V[static_cast<std::size_t>(v)])];
    const Vector2 C = points[static_cast<std::size_t>(V[static_cast<std::size_t>(w)])];
    // The right side is twice the signed area of A, B, C: (0, 0), (1, 0), (0, 1) give 1 and go on,
    // the reverse order gives -1 and stops. Corners that bend inward or lie flat end here, since
    // cutting them would cover ground outside the polygon or yield an empty triangle.
    if (Platform::FloatMath::Epsilon > (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x)) return false;
    for (int p = 0; p < n; ++p) {
        // The three corners are skipped by their position in V, because the inside test counts
        // boundary points and would reject each candidate by its own corners. Another entry with
        // the same coordinates as a corner is still tested and blocks the ear.
        if (p == u || p == v || p == w) continue;
        if (GeometryUtil::InsideTriangle(A, B, C, points[static_cast<std::size_t>(V[static_cast<std::size_t>(p)])]))
            return false;
    }
    return true;
}

}  // namespace

// CombineMeshes refills these same arrays, so entries a caller puts here last until the next merge
// of the same number of meshes.
std::array<Platform::CombineInstance, 1>& GeometryUtil::InstanceArray1() { return Shared().instanceArray1; }
std::array<Platform::CombineInstance, 2>& GeometryUtil::InstanceArray2() { return Shared().instanceArray2; }
std::array<Platform::CombineInstance, 3>& GeometryUtil::InstanceArray3() { return Shared().instanceArray3; }

Segment<Vector3>& GeometryUtil::Verts4() { return Shared().verts4; }
Segment<Vector3>& GeometryUtil::Norms4() { return Shared().norms4; }
Segment<Vector2>& GeometryUtil::Uvs4() { return Shared().uvs4; }
Segment<int>& GeometryUtil::Tris6() { return Shared().tris6; }

// ---- Quad fills --------------------------------------------------------------------------------

void GeometryUtil::FillQuad(float xMin, float xMax, float yMin, float yMax, float uMin, float uMax, float vMin,
                            float vMax, const Segment<Vector3>& verts, const Segment<Vector3>& norms,
                            const Segment<Vector2>& uvs, const Segment<int>& tris) {
    // WriteQuad wants the uvs in vertex order: bottom left, top left, bottom right, top right.
    WriteQuad(xMin, xMax, yMin, yMax, {uMin, vMin}, {uMin, vMax}, {uMax, vMin}, {uMax, vMax}, verts, norms, uvs, tris);
}

void GeometryUtil::FillQuad(float xMin, float xMax, float yMin, float yMax, float uMin, float uMax, float vMin,
                            float vMax, const Segment<Vector3>& verts, const Segment<Vector2>& uvs,
                            const Segment<int>& tris) {
    WriteQuad(xMin, xMax, yMin, yMax, {uMin, vMin}, {uMin, vMax}, {uMax, vMin}, {uMax, vMax}, verts, Shared().noNormals,
              uvs, tris);
}

void GeometryUtil::FillQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Segment<Vector3>& verts,
                            const Segment<Vector3>& norms, const Segment<Vector2>& uvs, const Segment<int>& tris) {
    FillQuad(min.x, max.x, min.y, max.y, uvMin.x, uvMax.x, uvMin.y, uvMax.y, verts, norms, uvs, tris);
}

void GeometryUtil::FillQuad(float xMin, float xMax, float yMin, float yMax, Vector2 uv0, Vector2 uv1, Vector2 uv2,
                            Vector2 uv3, const Segment<Vector3>& verts, const Segment<Vector3>& norms,
                            const Segment<Vector2>& uvs, const Segment<int>& tris) {
    // The caller's uvs go round the outline (bottom left, top left, top right, bottom right) while
    // the vertices go side by side, so uv2 and uv3 change places here.
    WriteQuad(xMin, xMax, yMin, yMax, uv0, uv1, uv3, uv2, verts, norms, uvs, tris);
}

void GeometryUtil::FillQuad(float xMin, float xMax, float yMin, float yMax, Vector2 uv0, Vector2 uv1, Vector2 uv2,
                            Vector2 uv3, const Segment<Vector3>& verts, const Segment<Vector2>& uvs,
                            const Segment<int>& tris) {
    WriteQuad(xMin, xMax, yMin, yMax, uv0, uv1, uv3, uv2, verts, Shared().noNormals, uvs, tris);
}

void GeometryUtil::FillQuad(float xMin, float xMax, float yMin, float yMax, const Segment<Vector3>& verts,
                            const Segment<int>& tris) {
    // WriteQuad needs somewhere to put uvs, so zeros go into the shared scratch segment. Whatever
    // a caller had stored in Uvs4 is lost.
    WriteQuad(xMin, xMax, yMin, yMax, {}, {}, {}, {}, verts, Shared().noNormals, Shared().uvs4, tris);
}

// ---- Mesh-level quads ----------------------------------------------------------------------------

void GeometryUtil::CreateQuad(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, float uMin, float uMax,
                              float vMin, float vMax, bool updateBoundAndNormals) {
    SharedState& s = Shared();
    FillQuad(xMin, xMax, yMin, yMax, uMin, uMax, vMin, vMax, s.verts4, s.norms4, s.uvs4, s.tris6);
    SetFromScratch(mesh, s.verts4, s.uvs4, s.tris6);
    UpdateNormalsAndBounds(mesh, updateBoundAndNormals);
}

void GeometryUtil::CreateQuad(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, bool updateBoundAndNormals) {
    SharedState& s = Shared();
    // Zero uvs are written on purpose: the scratch segment may hold those of an earlier quad, and
    // it goes to the mesh as well.
    FillQuad(xMin, xMax, yMin, yMax, 0.0f, 0.0f, 0.0f, 0.0f, s.verts4, s.norms4, s.uvs4, s.tris6);
    SetFromScratch(mesh, s.verts4, s.uvs4, s.tris6);
    // These constant normals serve when updateBoundAndNormals is false; otherwise the next call
    // computes them anew from the triangles.
    mesh.SetNormals(std::span<const Vector3>(*s.norms4.Array));
    UpdateNormalsAndBounds(mesh, updateBoundAndNormals);
}

void GeometryUtil::CreateQuad(Mesh& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                              bool updateBoundAndNormals) {
    SharedState& s = Shared();
    FillQuad(min, max, uvMin, uvMax, s.verts4, s.noNormals, s.uvs4, s.tris6);
    SetFromScratch(mesh, s.verts4, s.uvs4, s.tris6);
    UpdateNormalsAndBounds(mesh, updateBoundAndNormals);
}

// Redraws the object behind the handle, or creates one and stores it there, so repeated calls with
// the same handle keep using one object. The name matters on creation alone. An existing object
// must already have a mesh filter with a shared mesh, and as that mesh is rewritten in place,
// other filters that show it change too.
void GeometryUtil::CreateQuad(Ref<Platform::SceneNode>& rectangleObject, const std::string& name, float xMin,
                              float xMax, float yMin, float yMax) {
    Mesh* mesh = nullptr;
    if (Platform::SceneNode* node = rectangleObject.Get()) {
        Platform::MeshFilter* filter = node->GetComponent<Platform::MeshFilter>();
        Platform::ThrowIfNull(filter, "meshFilter");
        mesh = filter->sharedMesh();
        Platform::ThrowIfNull(mesh, "sharedMesh");
        mesh->Clear();
    } else {
        Platform::SceneNode& created = Platform::SceneNode::Create(name);
        Platform::MeshFilter* filter = nullptr;
        Platform::MeshRenderer* renderer = nullptr;
        EngineUtil::CreateMeshFilterWithMeshAndRenderer(created, filter, renderer);
        rectangleObject = created;
        mesh = filter->sharedMesh();
    }
    CreateQuad(*mesh, xMin, xMax, yMin, yMax, 0.0f, 1.0f, 0.0f, 1.0f, true);
}

void GeometryUtil::CreateQuad3(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, float x1, float x2,
                               float minU, float maxU, float minV, float maxV, float u1, float u2) {
    SharedState& s = Shared();
    CreateQuad3(xMin, xMax, yMin, yMax, x1, x2, minU, maxU, minV, maxV, u1, u2, s.verts8, s.norms8, s.uvs8, s.tris18);
    SetFromScratch(mesh, s.verts8, s.uvs8, s.tris18);
    mesh.RecalculateBounds();
}

// Three quads side by side share their inner columns, so 8 vertices do instead of 12. With x
// values 0, 2, 8 and 10 the quads are 2, 6 and 2 wide, and u1 and u2 decide which part of the
// texture each shows. x1 and x2 must rise between xMin and xMax, or a quad turns over.
void GeometryUtil::CreateQuad3(float xMin, float xMax, float yMin, float yMax, float x1, float x2, float minU,
                               float maxU, float minV, float maxV, float u1, float u2, const Segment<Vector3>& verts,
                               const Segment<Vector3>& norms, const Segment<Vector2>& uvs, const Segment<int>& tris) {
    const std::span<Vector3> v = SegmentWindow(verts, 8);
    const std::span<Vector2> uv = SegmentWindow(uvs, 8);
    const std::span<int> t = SegmentWindow(tris, 18);
    const std::span<Vector3> n = norms.Array ? SegmentWindow(norms, 8) : std::span<Vector3>();
    const float xs[] = {xMin, x1, x2, xMax};
    const float us[] = {minU, u1, u2, maxU};
    for (std::size_t c = 0; c < 4; ++c) {
        v[2 * c] = {xs[c], yMin, 0.0f};
        v[2 * c + 1] = {xs[c], yMax, 0.0f};
        uv[2 * c] = {us[c], minV};
        uv[2 * c + 1] = {us[c], maxV};
    }
    for (Vector3& normal : n) normal = kNormal;
    for (std::size_t c = 0; c < 3; ++c) {
        // Column c owns vertices 2c and 2c + 1. With Start 0 the middle quad begins at 2 and gets
        // the triangles 2, 3, 5 and 2, 5, 4.
        const int b = verts.Start + 2 * static_cast<int>(c);
        int* out = &t[6 * c];
        out[0] = b;
        out[1] = b + 1;
        out[2] = b + 3;
        out[3] = b;
        out[4] = b + 3;
        out[5] = b + 2;
    }
}

// ---- Sliced quad -----------------------------------------------------------------------------------

void GeometryUtil::CreateSlicedQuad(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, int slicesHorizontal,
                                    int slicesVertical, float uMin, float uMax, float vMin, float vMax,
                                    bool updateBoundAndNormals, const Distortion& distortion) {
    // The fill checks the slices as well, but the array sizes below are computed from them first.
    if (slicesHorizontal < 1) throw Platform::ArgumentOutOfRangeException("slicesHorizontal must be at least 1.");
    if (slicesVertical < 1) throw Platform::ArgumentOutOfRangeException("slicesVertical must be at least 1.");
    const long long sh = slicesHorizontal, sv = slicesVertical;
    Segment<Vector3> verts(CheckedCount((sh + 2) * (sv + 2)));
    Segment<Vector2> uvs(CheckedCount((sh + 2) * (sv + 2)));
    Segment<int> tris(CheckedCount((6 * sh + 6) * (sv + 1)));
    FillQuadSliced(xMin, xMax, yMin, yMax, slicesHorizontal, slicesVertical, uMin, uMax, vMin, vMax, verts,
                   Shared().noNormals, uvs, tris);
    // Runs after the fill, which sets Count to the number of vertices written, and before the mesh
    // gets the data, so that recomputed normals and bounds follow the distorted shape. An empty
    // function leaves the grid flat.
    if (distortion) {
        for (Vector3& vertex : SegmentWindow(verts, verts.Count)) vertex = distortion(vertex);
    }
    SetFromScratch(mesh, verts, uvs, tris);
    UpdateNormalsAndBounds(mesh, updateBoundAndNormals);
}

// One pass writes the vertices row by row from the bottom and, along the way, the triangles of the
// cells between the current row and the one below. Neighbouring cells share their vertices: 2 by 1
// slices take 6 vertices and 12 indices. The vertex and index segments are mutable because their
// counts are set at the end.
void GeometryUtil::FillQuadSliced(float xMin, float xMax, float yMin, float yMax, int slicesHorizontal,
                                  int slicesVertical, float uMin, float uMax, float vMin, float vMax,
                                  Segment<Vector3>& verts, const Segment<Vector3>& norms, const Segment<Vector2>& uvs,
                                  Segment<int>& tris) {
    if (slicesHorizontal < 1) throw Platform::ArgumentOutOfRangeException("slicesHorizontal must be at least 1.");
    if (slicesVertical < 1) throw Platform::ArgumentOutOfRangeException("slicesVertical must be at least 1.");
    const int vertexCount = CheckedCount((static_cast<long long>(slicesHorizontal) + 1) * (slicesVertical + 1));
    const int indexCount = CheckedCount(6LL * slicesHorizontal * slicesVertical);
    // The windows are taken before the loop, so a segment that is refused leaves the others
    // unwritten.
    const std::span<Vector3> v = SegmentWindow(verts, vertexCount);
    const std::span<Vector2> uv = SegmentWindow(uvs, vertexCount);
    const std::span<int> t = SegmentWindow(tris, indexCount);
    const std::span<Vector3> n = norms.Array ? SegmentWindow(norms, vertexCount) : std::span<Vector3>();

    // Vertices per row, and therefore the step from a vertex to the one directly below it.
    const int W = slicesHorizontal + 1;
    const float dx = (xMax - xMin) / static_cast<float>(slicesHorizontal);
    const float dy = (yMax - yMin) / static_cast<float>(slicesVertical);
    const float du = (uMax - uMin) / static_cast<float>(slicesHorizontal);
    const float dv = (vMax - vMin) / static_cast<float>(slicesVertical);
    int e = 0;
    std::size_t written = 0;
    float y = yMin, vv = vMin;
    for (int row = 0; row <= slicesVertical; ++row) {
        float x = xMin, u = uMin;
        for (int column = 0; column <= slicesHorizontal; ++column) {
            const auto at = static_cast<std::size_t>(e);
            v[at] = {x, y, 0.0f};
            uv[at] = {u, vv};
            if (!n.empty()) n[at] = kNormal;
            // The bottom row has no cells below it and the last column none to its right. For 2 by
            // 1 slices W is 3, and vertex 3 writes 0, 3, 4 and 0, 4, 1.
            if (row > 0 && column < slicesHorizontal) {
                int* out = &t[written];
                out[0] = e - W;
                out[1] = e;
                out[2] = e + 1;
                out[3] = e - W;
                out[4] = e + 1;
                out[5] = e - W + 1;
                written += 6;
            }
            ++e;
            x += dx;
            u += du;
        }
        y += dy;
        vv += dv;
    }
    // Reports to the caller how much of its segments is now in use.
    verts.Count = e;
    tris.Count = static_cast<int>(written);
}

// ---- Cube, merges, pooled meshes -------------------------------------------------------------------

Mesh& GeometryUtil::CreateCube(float size) { return MeshUtil::CreateCube(size); }

void GeometryUtil::CombineMeshes(Mesh& mesh, Mesh& mesh1, const Platform::Matrix4x4& transform1, bool mergeSubMeshes) {
    auto& instances = Shared().instanceArray1;
    instances[0].mesh = mesh1;
    instances[0].transform = transform1;
    mesh.CombineMeshes(instances, mergeSubMeshes);
}

void GeometryUtil::CombineMeshes(Mesh& mesh, Mesh& mesh1, const Platform::Matrix4x4& transform1, Mesh& mesh2,
                                 const Platform::Matrix4x4& transform2, bool mergeSubMeshes) {
    // Each overload has an array of exactly its own length, since the merge receives the whole
    // array; in a longer one, entries left from an earlier call would be merged as well.
    auto& instances = Shared().instanceArray2;
    instances[0].mesh = mesh1;
    instances[0].transform = transform1;
    instances[1].mesh = mesh2;
    instances[1].transform = transform2;
    mesh.CombineMeshes(instances, mergeSubMeshes);
}

void GeometryUtil::CombineMeshes(Mesh& mesh, Mesh& mesh1, const Platform::Matrix4x4& transform1, Mesh& mesh2,
                                 const Platform::Matrix4x4& transform2, Mesh& mesh3,
                                 const Platform::Matrix4x4& transform3, bool mergeSubMeshes) {
    auto& instances = Shared().instanceArray3;
    instances[0].mesh = mesh1;
    instances[0].transform = transform1;
    instances[1].mesh = mesh2;
    instances[1].transform = transform2;
    instances[2].mesh = mesh3;
    instances[2].transform = transform3;
    mesh.CombineMeshes(instances, mergeSubMeshes);
}

// The pool drops meshes destroyed while free.
Mesh& GeometryUtil::GetMesh() { return Shared().meshPool.Get().Value(); }

// Clearing first means the pool takes in an empty mesh. The caller must stop using it, because a
// later GetMesh may hand out the same one.
void GeometryUtil::ReturnMesh(Mesh& mesh) {
    mesh.Clear();
    Shared().meshPool.Return(Ref<Mesh>(mesh));
}

// Builds the unit quad, centred on the origin with side 1, when first asked and then keeps it, so
// callers share one mesh. They must neither change it nor give it back with ReturnMesh, which
// would clear it for the others.
Mesh& GeometryUtil::QuadOne() {
    SharedState& s = Shared();
    if (!s.quadOne) {
        Mesh& mesh = GetMesh();
        CreateQuad(mesh, -0.5f, 0.5f, -0.5f, 0.5f, 0.0f, 1.0f, 0.0f, 1.0f, true);
        s.quadOne = mesh;
    }
    return *s.quadOne;
}

// Either path returns an empty mesh that is attached to the filter. A mesh already there is kept
// and cleared in place, so other filters sharing it lose their content too; otherwise one from the
// pool is attached.
Mesh& GeometryUtil::GetOrCreateMesh(Platform::MeshFilter& meshFilter) {
    if (Mesh* shared = meshFilter.sharedMesh()) {
        shared->Clear();
        return *shared;
    }
    Mesh& mesh = GetMesh();
    mesh.Clear();
    meshFilter.SetSharedMesh(mesh);
    return mesh;
}

Mesh& GeometryUtil::GetOrCreateMesh(Platform::SceneNode& sceneNode) {
    Platform::MeshFilter* filter = sceneNode.GetComponent<Platform::MeshFilter>();
    Platform::ThrowIfNull(filter, "meshFilter");
    return GetOrCreateMesh(*filter);
}

// Writes a new renderer back into the handle, so the next call takes the first branch and refills
// the same object. The material is applied on creation only; with a live renderer the argument has
// no effect.
Mesh& GeometryUtil::CreateMeshIfNeeded(Ref<Platform::MeshRenderer>& meshRenderer, std::span<const int> triangles,
                                       std::span<const Vector3> points, Platform::Material* material) {
    Mesh* mesh = nullptr;
    if (Platform::MeshRenderer* renderer = meshRenderer.Get()) {
        Platform::MeshFilter* filter = renderer->GetComponent<Platform::MeshFilter>();
        Platform::ThrowIfNull(filter, "meshFilter");
        mesh = filter->sharedMesh() != nullptr ? filter->sharedMesh() : &filter->mesh();
    } else {
        Platform::SceneNode& node = Platform::SceneNode::Create();
        Platform::MeshFilter* filter = nullptr;
        Platform::MeshRenderer* created = nullptr;
        EngineUtil::CreateMeshFilterWithMeshAndRenderer(node, filter, created);
        meshRenderer = *created;
        created->SetSharedMaterial(material);
        mesh = filter->sharedMesh();
    }
    // A shorter point list would leave old triangles pointing past its end, so the vertices go
    // through the helper that drops those first. Bounds and normals depend on the new data and
    // come last.
    SetVerticesReplacing(*mesh, points);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return *mesh;
}

// ---- Strips and angles ------------------------------------------------------------------------------

void GeometryUtil::CreateTrianglesStrip(std::span<int> triangles, int vertsCount) {
    if (vertsCount < 3) return;
    // The loop below advances two vertices at a time and writes six indices per step. Its full
    // need is tested up front, so a short array is refused before anything is written: 6 vertices
    // take 2 steps and 6 + 12 = 18 entries.
    const long long pairs = (static_cast<long long>(vertsCount) - 3) / 2 + 1;
    if (6 + 6 * pairs > static_cast<long long>(triangles.size()))
        throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
    for (int i = 0; i + 2 < vertsCount; i += 2) {
        // Writing starts at entry 6, and the first six entries keep what the caller had there. At
        // i = 2, entries 12 to 17 become 4, 3, 2, 5, 3, 4.
        int* out = &triangles[static_cast<std::size_t>(3 * i + 6)];
        out[0] = i + 2;
        out[1] = i + 1;
        out[2] = i;
        out[3] = i + 3;
        out[4] = i + 1;
        out[5] = i + 2;
    }
}

std::vector<int> GeometryUtil::GenerateTriangleLine(int vertCount) {
    if (vertCount < 0) throw Platform::OverflowException("Arithmetic operation resulted in an overflow.");
    // A line of vertCount points has two strip vertices per point. Three points give 6 vertices
    // and 18 indices, just what the strip asks for; its six untouched entries remain zero and form
    // triangles without area. One point gives six zeros.
    std::vector<int> triangles(static_cast<std::size_t>(CheckedCount(6LL * vertCount)));
    CreateTrianglesStrip(triangles, CheckedCount(2LL * vertCount));
    return triangles;
}

float GeometryUtil::GetAngleOfPolygon(int angleCount) {
    // The inner angle of a regular polygon in radians: 4 corners give 2 * Pi / 4, a right angle.
    // The division is done in float, so 0 corners give negative infinity, not a trap.
    return static_cast<float>(Platform::WrapSub(angleCount, 2)) * MathUtil::Pi / static_cast<float>(angleCount);
}

// ---- Ear clipping ---------------------------------------------------------------------------------------

std::vector<int> GeometryUtil::Triangulate(std::span<const Vector2> points) {
    std::vector<int> indices;
    if (points.size() < 3) return indices;
    const int n = CheckedCount(static_cast<long long>(points.size()));
    std::vector<int> V(static_cast<std::size_t>(n));
    // The ear test accepts counterclockwise corners, so an outline of any other area sign is read
    // backwards through V. The indices in V still refer to the caller's own order.
    const bool counterClockwise = Area(points) > 0.0f;
    for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    // Attempts left before giving up, two rounds over the corners that remain. Each cut refills
    // it, because a smaller outline can offer ears that were blocked before.
    long long count = 2LL * nv;
    indices.reserve(3 * (points.size() - 2));
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;  // no ear left: degenerate or self-crossing
        // Picks three neighbouring corners, wrapping past the end. After the last corner has been
        // cut, v equals nv, and the first wrap brings it back to 0.
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (SnipUnchecked(points, u, v, w, nv, V)) {
            indices.push_back(V[static_cast<std::size_t>(u)]);
            indices.push_back(V[static_cast<std::size_t>(v)]);
            indices.push_back(V[static_cast<std::size_t>(w)]);
            // Only the tip v leaves the outline; u and w stay and become neighbours.
            V.erase(V.begin() + v);
            --nv;
            count = 2LL * nv;
        }
    }
    // Turns the counterclockwise triangles into clockwise ones, the order the quads use. The unit
    // square, counterclockwise from the origin, is cut as 3, 0, 1, 1, 2, 3 and returned as 3, 2,
    // 1, 1, 0, 3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

float GeometryUtil::Area(std::span<const Vector2> points) {
    const std::size_t n = points.size();
    float a = 0.0f;
    // Sums over the edges from p to q, with p starting at the last point to close the outline.
    // Counterclockwise outlines come out positive: the unit square gives 1. Without points, n - 1
    // wraps but is never used as an index, and the area is 0.
    for (std::size_t p = n - 1, q = 0; q < n; p = q++) a += points[p].x * points[q].y - points[q].x * points[p].y;
    return a * 0.5f;
}

bool GeometryUtil::Snip(std::span<const Vector2> points, int u, int v, int w, int n, std::span<const int> V) {
    // The inner version reads without checks, so the indices it can reach are tested first: u, v
    // and w against n, and the first n entries of V against the points.
    if (n < 0 || static_cast<std::size_t>(n) > V.size())
        throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
    Platform::CheckIndex(u, n);
    Platform::CheckIndex(v, n);
    Platform::CheckIndex(w, n);
    for (int p = 0; p < n; ++p) Platform::CheckIndex(V[static_cast<std::size_t>(p)], points.size());
    return SnipUnchecked(points, u, v, w, n, V);
}

// P must lie to the left of, or exactly on, the edges AB, BC and CA, so this expects a
// counterclockwise triangle. Points on an edge or corner count as inside.
bool GeometryUtil::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const float aCrossBp = Cross(C - B, P - B);
    const float cCrossAp = Cross(B - A, P - A);
    const float bCrossCp = Cross(A - C, P - C);
    return aCrossBp >= 0.0f && bCrossCp >= 0.0f && cCrossAp >= 0.0f;
}

// ---- Box colliders ------------------------------------------------------------------------------------------

void GeometryUtil::GetWorldBounds(const Platform::BoxCollider2D& collider, Vector2& bottomLeft, Vector2& topRight) {
    const Platform::Transform& transform = collider.transform();
    const Vector2 half = collider.size() / 2.0f;
    // Corners in the collider's local space: size (4, 2) and offset (1, 0) give (3, 1) and (-1,
    // -1), which the transform then carries into the world.
    const Vector2 top = collider.offset() + half;
    const Vector2 bottom = collider.offset() - half;
    topRight = transform.TransformPoint(Vector3(top.x, top.y, 0.0f));
    bottomLeft = transform.TransformPoint(Vector3(bottom.x, bottom.y, 0.0f));
}

void GeometryUtil::GetLocalSize(const Platform::BoxCollider2D& collider, Vector2 bottomLeft, Vector2 topRight,
                                Vector2& size, Vector2& offset) {
    const Platform::Transform& transform = collider.transform();
    const Vector2 top = transform.InverseTransformPoint(Vector3(topRight.x, topRight.y, 0.0f));
    const Vector2 bottom = transform.InverseTransformPoint(Vector3(bottomLeft.x, bottomLeft.y, 0.0f));
    // Subtracting two local points cancels the transform's position, while its scale still counts:
    // corners 6 apart in the world are 3 apart under scale 2.
    size = top - bottom;
    offset = Vector2(0.0f, 0.0f);
}

}  // namespace Kestrel::Engine
