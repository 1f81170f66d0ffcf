#pragma once
// Small meshes built in code: flat quads (plain, three-column, sliced into a grid with an
// optional distortion), a cube, index strips for lines, merges of up to three meshes, a supply
// of reusable meshes, ear-clipping triangulation of a simple polygon and 2D box-collider
// corners.
//
// The quad fills write into Segment buffers at the segments' starts. Vertex order of a quad:
// 0 = (xMin, yMin), 1 = (xMin, yMax), 2 = (xMax, yMin), 3 = (xMax, yMax), all at z 0; indices
// (s, s+1, s+3), (s, s+3, s+2) with s the vertex segment's start; normals (0, 0, -1) where a
// normal segment with an array is given. The mesh-level builders use shared scratch segments
// that the next build overwrites, so building a plain quad allocates nothing. Main thread only.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/core/collections/Segment.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Material.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Kestrel::Engine {

struct GeometryUtil {
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;
    using Mesh = Platform::Mesh;
    using Distortion = std::function<Vector3(Vector3)>;

    GeometryUtil() = delete;

    // The prepared combine records of CombineMeshes (identity matrices at first).
    static std::array<Platform::CombineInstance, 1>& InstanceArray1();
    static std::array<Platform::CombineInstance, 2>& InstanceArray2();
    static std::array<Platform::CombineInstance, 3>& InstanceArray3();

    // The shared 4-vertex scratch segments.
    static Segment<Vector3>& Verts4();
    static Segment<Vector3>& Norms4();
    static Segment<Vector2>& Uvs4();
    static Segment<int>& Tris6();

    // ---- Quad fills into caller buffers: 4 vertices, 4 uvs, 6 indices (and 4 normals) --------

    static void FillQuad(float xMin, float xMax, float yMin, float yMax, float uMin, float uMax, float vMin, float vMax,
                         const Segment<Vector3>& verts, const Segment<Vector3>& norms, const Segment<Vector2>& uvs,
                         const Segment<int>& tris);
    static void FillQuad(float xMin, float xMax, float yMin, float yMax, float uMin, float uMax, float vMin, float vMax,
                         const Segment<Vector3>& verts, const Segment<Vector2>& uvs, const Segment<int>& tris);
    // uvMin = (uMin, vMin), uvMax = (uMax, vMax).
    static void FillQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Segment<Vector3>& verts,
                         const Segment<Vector3>& norms, const Segment<Vector2>& uvs, const Segment<int>& tris);
    // The uv corners clockwise from the bottom left: uv0 -> vertex 0, uv1 -> 1, uv2 -> 3, uv3 -> 2.
    static void FillQuad(float xMin, float xMax, float yMin, float yMax, Vector2 uv0, Vector2 uv1, Vector2 uv2,
                         Vector2 uv3, const Segment<Vector3>& verts, const Segment<Vector3>& norms,
                         const Segment<Vector2>& uvs, const Segment<int>& tris);
    static void FillQuad(float xMin, float xMax, float yMin, float yMax, Vector2 uv0, Vector2 uv1, Vector2 uv2,
                         Vector2 uv3, const Segment<Vector3>& verts, const Segment<Vector2>& uvs,
                         const Segment<int>& tris);
    // Zero uvs, written into the shared Uvs4.
    static void FillQuad(float xMin, float xMax, float yMin, float yMax, const Segment<Vector3>& verts,
                         const Segment<int>& tris);

    // ---- Mesh-level quads: vertices, uvs, indices set from the whole scratch arrays ----------

    // With updateBoundAndNormals the mesh's normals, then bounds, are recalculated.
    static void CreateQuad(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, float uMin, float uMax,
                           float vMin, float vMax, bool updateBoundAndNormals);
    // Zero uvs; normals (0, 0, -1) are set.
    static void CreateQuad(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, bool updateBoundAndNormals);
    static void CreateQuad(Mesh& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                           bool updateBoundAndNormals);
    // Rebuilds the quad on the mesh filter's shared mesh of rectangleObject, or first makes a node
    // named name with a mesh filter holding a new mesh and a mesh renderer and stores it in
    // rectangleObject. Uvs 0..1; normals and bounds recalculated.
    static void CreateQuad(Platform::Ref<Platform::SceneNode>& rectangleObject, const std::string& name, float xMin,
                           float xMax, float yMin, float yMax);

    // A quad cut into three columns at x1 and x2; bounds recalculated, normals untouched.
    static void CreateQuad3(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, float x1, float x2, float minU,
                            float maxU, float minV, float maxV, float u1, float u2);
    // 8 vertices in column pairs, 18 indices.
    static void CreateQuad3(float xMin, float xMax, float yMin, float yMax, float x1, float x2, float minU, float maxU,
                            float minV, float maxV, float u1, float u2, const Segment<Vector3>& verts,
                            const Segment<Vector3>& norms, const Segment<Vector2>& uvs, const Segment<int>& tris);

    // A grid of slicesHorizontal x slicesVertical cells over fresh buffers that are larger than
    // the grid (the tail stays zero and is part of the mesh). Each slice count must be at least 1
    // (ArgumentOutOfRangeException).
    static void CreateSlicedQuad(Mesh& mesh, float xMin, float xMax, float yMin, float yMax, int slicesHorizontal,
                                 int slicesVertical, float uMin, float uMax, float vMin, float vMax,
                                 bool updateBoundAndNormals, const Distortion& distortion = {});
    // The grid fill: rows from yMin up, columns from xMin right; indices count from 0. Sets
    // verts.Count and tris.Count to what was written.
    static void FillQuadSliced(float xMin, float xMax, float yMin, float yMax, int slicesHorizontal, int slicesVertical,
                               float uMin, float uMax, float vMin, float vMax, Segment<Vector3>& verts,
                               const Segment<Vector3>& norms, const Segment<Vector2>& uvs, Segment<int>& tris);

    // A new cube mesh with corners at +-size.
    static Mesh& CreateCube(float size);

    // Combines the sources (each placed by its matrix) into mesh through the prepared records.
    static void CombineMeshes(Mesh& mesh, Mesh& mesh1, const Platform::Matrix4x4& transform1,
                              bool mergeSubMeshes = true);
    static void CombineMeshes(Mesh& mesh, Mesh& mesh1, const Platform::Matrix4x4& transform1, Mesh& mesh2,
                              const Platform::Matrix4x4& transform2, bool mergeSubMeshes = true);
    static void CombineMeshes(Mesh& mesh, Mesh& mesh1, const Platform::Matrix4x4& transform1, Mesh& mesh2,
                              const Platform::Matrix4x4& transform2, Mesh& mesh3, const Platform::Matrix4x4& transform3,
                              bool mergeSubMeshes = true);

    // A mesh from the shared pool (a new empty one when none is free); it is the caller's until
    // ReturnMesh clears it and puts it back.
    static Mesh& GetMesh();
    static void ReturnMesh(Mesh& mesh);
    // The shared unit quad (-0.5..0.5, uvs 0..1), made again when it was destroyed.
    static Mesh& QuadOne();

    // The filter's shared mesh, cleared; a cleared pooled mesh set as its shared mesh when it has
    // none. The node form uses the node's mesh filter (ArgumentNullException without one).
    static Mesh& GetOrCreateMesh(Platform::MeshFilter& meshFilter);
    static Mesh& GetOrCreateMesh(Platform::SceneNode& sceneNode);

    // The mesh of the renderer's mesh filter, or, without a renderer, the new mesh of a new node
    // with a mesh filter and a mesh renderer (stored into meshRenderer, given material). The mesh
    // gets points and triangles; bounds and normals are recalculated.
    static Mesh& CreateMeshIfNeeded(Platform::Ref<Platform::MeshRenderer>& meshRenderer, std::span<const int> triangles,
                                    std::span<const Vector3> points, Platform::Material* material);

    // For vertex pairs (i, i + 1) along a line: (i + 2, i + 1, i), (i + 3, i + 1, i + 2) at 6, 12,
    // ... for i = 0, 2, ... while i + 2 < vertsCount; the first six entries are not written.
    // IndexOutOfRangeException, with nothing written, when triangles is too short.
    static void CreateTrianglesStrip(std::span<int> triangles, int vertsCount);
    // vertCount * 6 indices for a line of vertCount vertex pairs.
    static std::vector<int> GenerateTriangleLine(int vertCount);

    // The interior angle of a regular polygon, in radians.
    static float GetAngleOfPolygon(int angleCount);

    // Ear clipping of a simple polygon (either winding): three indices per triangle. Degenerate
    // or self-crossing input gives what was found before the attempts ran out.
    static std::vector<int> Triangulate(std::span<const Vector2> points);
    // Half the signed area, positive for counter-clockwise points.
    static float Area(std::span<const Vector2> points);
    static bool Snip(std::span<const Vector2> points, int u, int v, int w, int n, std::span<const int> V);
    // Points on an edge count as inside.
    static bool InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P);

    // The world corners of the box collider at z 0 of its local frame.
    static void GetWorldBounds(const Platform::BoxCollider2D& collider, Vector2& bottomLeft, Vector2& topRight);
    // The local size between two world corners; offset is always (0, 0).
    static void GetLocalSize(const Platform::BoxCollider2D& collider, Vector2 bottomLeft, Vector2 topRight,
                             Vector2& size, Vector2& offset);
};

}  // namespace Kestrel::Engine
