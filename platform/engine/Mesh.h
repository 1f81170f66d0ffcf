#pragma once
// Mesh: the vertex data of a drawable shape: positions, normals, up to eight texture-coordinate
// channels and vertex colours, one value per vertex each, and one or more index lists
// (sub-meshes) of triangles, three indices per triangle.
//
// Meshes live in the engine's object store (Mesh::Create) until destroyed; keep them in a
// Ref<Mesh>. Every setter copies (or moves) the given data in. Inconsistent data is refused
// with ArgumentException and leaves the mesh as it was: an index outside the vertices, an index
// list that is not made of whole triangles, or a per-vertex channel whose length is neither
// the vertex count nor zero (zero removes the channel). A new vertex count resizes the present
// channels (new entries zero) but may not drop vertices that the triangles still use.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform {

class Mesh;

// One source of Mesh::CombineMeshes: a mesh (its sub-mesh subMeshIndex) placed by a matrix.
struct CombineInstance {
    Ref<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

class Mesh final : public EngineObject {
    PLATFORM_CLASS(Mesh, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr int kUVChannelCount = 8;

    // A new empty mesh (one empty sub-mesh) owned by the engine.
    static Mesh& Create(std::string name = {});
    // A new mesh holding a copy of source's data, with source's name.
    static Mesh& Create(const Mesh& source);

    Mesh(Key, std::string name);
    Mesh(Key, const Mesh& source);
    // Copies go through Create (or Instantiate), so that the engine owns them.
    Mesh(const Mesh&) = delete;

    int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }

    const std::vector<Vector3>& vertices() const noexcept { return vertices_; }
    void SetVertices(std::span<const Vector3> vertices);
    void SetVertices(std::vector<Vector3>&& vertices);

    const std::vector<Vector3>& normals() const noexcept { return normals_; }
    void SetNormals(std::span<const Vector3> normals);
    void SetNormals(std::vector<Vector3>&& normals);

    // Channel 0.
    const std::vector<Vector2>& uv() const noexcept { return uvs_[0]; }
    void SetUVs(std::span<const Vector2> uvs) { SetUVs(0, uvs); }
    void SetUVs(std::vector<Vector2>&& uvs) { SetUVs(0, std::move(uvs)); }
    // Channels 0..7 (ArgumentOutOfRangeException otherwise).
    const std::vector<Vector2>& GetUVs(int channel) const;
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetUVs(int channel, std::vector<Vector2>&& uvs);

    const std::vector<Color>& colors() const noexcept { return colors_; }
    std::vector<Color32> colors32() const;
    void SetColors(std::span<const Color> colors);
    void SetColors(std::vector<Color>&& colors);
    void SetColors(std::span<const Color32> colors);

    // At least 1. A smaller count drops the last sub-meshes; new ones are empty.
    int subMeshCount() const noexcept { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // The index list of one sub-mesh (ArgumentOutOfRangeException outside 0..subMeshCount-1).
    const std::vector<int>& GetTriangles(int subMesh) const;
    // The index lists of all sub-meshes, one after the other.
    std::vector<int> triangles() const;
    // Makes the list the only sub-mesh and recalculates the bounds.
    void SetTriangles(std::span<const int> triangles);
    void SetTriangles(std::vector<int>&& triangles);
    // Sets one sub-mesh; recalculates the bounds unless told not to.
    void SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds = true);
    void SetTriangles(std::vector<int>&& triangles, int subMesh, bool calculateBounds = true);

    // The local box around the vertices as last calculated (or set).
    const Bounds& bounds() const noexcept { return bounds_; }
    void SetBounds(const Bounds& bounds) noexcept { bounds_ = bounds; }

    // Removes all vertex data and indices (one empty sub-mesh stays); bounds become zero.
    void Clear();
    // Per vertex: the normalised sum of the (area-weighted) normals of the triangles that use it,
    // clockwise triangles facing -z in a left-handed frame; a vertex in no triangle gets zero.
    void RecalculateNormals();
    // The box around all vertices; zero for an empty mesh.
    void RecalculateBounds();

    // Replaces this mesh's data with the sources merged in order: each source's vertices carried
    // by its matrix (normals by its inverse transpose, renormalised), its indices raised by the
    // number of vertices before it. A channel that only some sources have is filled for the
    // others with zero (colours: white). With mergeSubMeshes one index list results, else one per
    // source. Bounds are recalculated. A source without a mesh, or with a sub-mesh index it
    // lacks, is refused (ArgumentException) before anything changes. This mesh may be a source.
    void CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes = true, bool useMatrices = true);

    // A hint for a renderer that the data changes often; nothing to do headless.
    void MarkDynamic() noexcept {}

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    // Every entry of the index lists is below count.
    bool IndicesFit(std::size_t count) const noexcept;
    void CheckChannelLength(std::size_t length, const char* channel) const;
    void CheckTriangles(std::span<const int> triangles) const;
    void CheckSubMesh(int subMesh) const;
    void ResizeChannels(std::size_t count);
    void AssignVertices(std::vector<Vector3>&& vertices);
    void AssignTriangles(std::vector<int>&& triangles, int subMesh, bool onlySubMesh, bool calculateBounds);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::array<std::vector<Vector2>, kUVChannelCount> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
};

}  // namespace Platform
