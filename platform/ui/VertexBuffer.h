#pragma once
// The vertex stream a graphic fills when it is rebuilt: vertices (position, normal, tangent,
// colour, two texture-coordinate channels) and triangles as index triples. Filling reuses the
// buffer's storage, so a rebuild allocates nothing once the buffer has grown.

#include <array>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"

namespace Platform {

struct GraphicVertex {
    Vector3 position;
    Vector3 normal;
    Vector4 tangent;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;

    // At the origin, facing the viewer (normal (0, 0, -1), tangent (1, 0, 0, -1)), white, no
    // texture coordinates.
    static GraphicVertex Default() noexcept {
        GraphicVertex v;
        v.normal = Vector3(0.0f, 0.0f, -1.0f);
        v.tangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
        v.color = Color32(255, 255, 255, 255);
        return v;
    }
};

class VertexBuffer {
public:
    void Clear() noexcept {
        vertices_.clear();
        indices_.clear();
    }

    int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }
    int indexCount() const noexcept { return static_cast<int>(indices_.size()); }
    const std::vector<GraphicVertex>& vertices() const noexcept { return vertices_; }
    const std::vector<int>& indices() const noexcept { return indices_; }

    // IndexOutOfRangeException outside 0..vertexCount()-1.
    const GraphicVertex& vertex(int index) const;
    void SetVertex(int index, const GraphicVertex& vertex);

    void AddVertex(const GraphicVertex& vertex) { vertices_.push_back(vertex); }
    // The default vertex with that position, colour and first texture coordinate.
    void AddVertex(Vector3 position, Color32 color, Vector2 uv0);
    // ArgumentOutOfRangeException for an index outside the vertices added so far.
    void AddTriangle(int a, int b, int c);
    // Four vertices, then the triangles (k, k+1, k+2) and (k+2, k+3, k), k the count before.
    void AddQuad(std::span<const GraphicVertex, 4> quad);

    // Copies the whole stream from another buffer (storage reused).
    void CopyFrom(const VertexBuffer& other);
    // Positions, normals, colours, both texture channels and the one triangle list.
    void FillMesh(Mesh& mesh) const;
    // The reverse: a mesh's first sub-mesh as a stream (missing channels take the default
    // vertex's values).
    void ReadMesh(const Mesh& mesh);

    std::vector<GraphicVertex>& mutableVertices() noexcept { return vertices_; }
    std::vector<int>& mutableIndices() noexcept { return indices_; }

private:
    std::vector<GraphicVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Platform
