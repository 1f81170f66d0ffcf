#pragma once
// A cube mesh (for warming up rendering) and one colour for every vertex of a mesh.

#include "platform/engine/Color.h"
#include "platform/engine/Mesh.h"

namespace Kestrel::Engine {

struct MeshUtil {
    MeshUtil() = delete;

    // A new mesh of 8 vertices with corners at +-size (12 triangles); normals and bounds
    // calculated.
    static Platform::Mesh& CreateCube(float size);
    static void SetAllVertexColors(Platform::Mesh& mesh, Platform::Color color);
};

}  // namespace Kestrel::Engine
