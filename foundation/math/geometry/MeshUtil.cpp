/*
 * Builds a cube whose faces share their corner vertices, and paints whole meshes in a single
 * colour.
 */
#include "foundation/math/geometry/MeshUtil.h"

#include <vector>

namespace Kestrel::Engine {

using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;

Mesh& MeshUtil::CreateCube(float size) {
    const float s = size;
    // Size is the distance from the centre to each face, so size 1 gives edges 2 long.
    const Vector3 vertices[] = {{-s, -s, -s}, {-s, s, -s}, {s, s, -s}, {s, -s, -s},
                                {s, -s, s},   {s, s, s},   {-s, s, s}, {-s, -s, s}};
    const Vector2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 0}};
    // Faces z = -s, x = +s, y = +s, y = -s, x = -s, z = +s.
    const int triangles[] = {0, 1, 3, 1, 2, 3, 3, 2, 5, 3, 5, 4, 5, 2, 1, 5, 1, 6,
                             3, 4, 7, 3, 7, 0, 0, 7, 6, 0, 6, 1, 4, 5, 6, 4, 6, 7};
    Mesh& mesh = Mesh::Create();
    mesh.SetVertices(std::span<const Vector3>(vertices));
    mesh.SetUVs(std::span<const Vector2>(uvs));
    mesh.SetTriangles(std::span<const int>(triangles));
    // Needs the triangles set first. As three faces share each corner, its normal blends their
    // directions and shading runs smoothly over the edges.
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

void MeshUtil::SetAllVertexColors(Mesh& mesh, Platform::Color color) {
    // Sized by the current vertex count, so call it after the vertices are set.
    mesh.SetColors(std::vector<Platform::Color>(static_cast<std::size_t>(mesh.vertexCount()), color));
}

}  // namespace Kestrel::Engine
