#pragma once
// Reusable vertex, uv and index buffers with write cursors (each segment's Start). A fill writes
// from the cursors, FillUnused zeroes what lies behind them, and a mesh gets the whole arrays, so
// a mesh rebuilt every frame keeps its vertex count and nothing is allocated once the buffers
// are large enough. The vertex and uv arrays are kept the same length.

#include "foundation/core/collections/Segment.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Kestrel {

class MeshBuffer {
public:
    Segment<Platform::Vector2> UVs;
    Segment<Platform::Vector3> Verts;  // z is 0
    Segment<int> Tris;                 // three per triangle

    // vertCount vertices and uvs, triCount * 3 indices, cursors at 0.
    MeshBuffer(int vertCount, int triCount);

    // New (empty) arrays where the present ones are shorter: vertices and uvs of vertCount,
    // indices of triCount.
    void EnsureCapacity(int vertCount, int triCount);
    // The same with room for triCount * 3 indices.
    void EnsureCapacityTriangleIndexesCount(int vertCount, int triCount);
    // Room for vertCount vertices and uvs and triCount indices behind the cursors, contents kept.
    void EnsureCapacityFromStart(int vertCount, int triCount);
    // All cursors to 0.
    void Reset();
    // Zero vertices and uvs from the vertex cursor on and indices from the index cursor on.
    void FillUnused();
};

}  // namespace Kestrel
