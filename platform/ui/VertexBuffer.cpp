/*
 * Holds the checked and bulk operations of the vertex stream and converts it to and from a Mesh.
 * Triangles refer to vertices by position, so vertices are added first and AddTriangle checks its
 * indices against the count at that moment. FillMesh splits the stream into one array per channel,
 * and ReadMesh puts such arrays together again.
 */
#include "platform/ui/VertexBuffer.h"

#include <string>

#include "platform/runtime/Exceptions.h"

namespace Platform {

const GraphicVertex& VertexBuffer::vertex(int index) const {
    // Checked before the cast below, which would turn a negative index into a huge one.
    CheckIndex(index, vertices_.size());
    return vertices_[static_cast<std::size_t>(index)];
}

void VertexBuffer::SetVertex(int index, const GraphicVertex& vertex) {
    CheckIndex(index, vertices_.size());
    vertices_[static_cast<std::size_t>(index)] = vertex;
}

void VertexBuffer::AddVertex(Vector3 position, Color32 color, Vector2 uv0) {
    GraphicVertex v = GraphicVertex::Default();
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    vertices_.push_back(v);
}

void VertexBuffer::AddTriangle(int a, int b, int c) {
    const int n = vertexCount();
    // All three are checked before any is stored, so a throw leaves no partial triangle. With 4
    // vertices, 0 to 3 pass and 4 throws.
    for (int i : {a, b, c})
        if (i < 0 || i >= n)
            throw ArgumentOutOfRangeException("VertexBuffer.AddTriangle: index " + std::to_string(i) + " outside the " +
                                              std::to_string(n) + " vertices");
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void VertexBuffer::AddQuad(std::span<const GraphicVertex, 4> quad) {
    const int k = vertexCount();
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    // With 4 vertices already present, k is 4 and the indices are 4, 5, 6 and 6, 7, 4. The two
    // triangles share the edge from 4 to 6.
    indices_.insert(indices_.end(), {k, k + 1, k + 2, k + 2, k + 3, k});
}

void VertexBuffer::CopyFrom(const VertexBuffer& other) {
    vertices_.assign(other.vertices_.begin(), other.vertices_.end());
    indices_.assign(other.indices_.begin(), other.indices_.end());
}

// Tangents are not written, so a stream that goes through FillMesh and ReadMesh comes back with
// the default tangent.
void VertexBuffer::FillMesh(Mesh& mesh) const {
    mesh.Clear();
    std::vector<Vector3> positions, normals;
    std::vector<Color32> colors;
    std::vector<Vector2> uv0, uv1;
    positions.reserve(vertices_.size());
    for (const GraphicVertex& v : vertices_) {
        positions.push_back(v.position);
        normals.push_back(v.normal);
        colors.push_back(v.color);
        uv0.push_back(v.uv0);
        uv1.push_back(v.uv1);
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::span<const Color32>(colors));
    mesh.SetUVs(0, std::move(uv0));
    mesh.SetUVs(1, std::move(uv1));
    mesh.SetTriangles(std::span<const int>(indices_));
}

void VertexBuffer::ReadMesh(const Mesh& mesh) {
    Clear();
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    const auto& uv0 = mesh.GetUVs(0);
    const auto& uv1 = mesh.GetUVs(1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        GraphicVertex v = GraphicVertex::Default();
        v.position = positions[i];
        // A channel may be shorter than the positions: with 4 positions and 2 normals, the last 2
        // vertices keep the default normal.
        if (i < normals.size()) v.normal = normals[i];
        if (i < colors.size()) v.color = Color32(colors[i]);
        if (i < uv0.size()) v.uv0 = uv0[i];
        if (i < uv1.size()) v.uv1 = uv1[i];
        vertices_.push_back(v);
    }
    const auto& triangles = mesh.GetTriangles(0);
    indices_.assign(triangles.begin(), triangles.end());
}

}  // namespace Platform
