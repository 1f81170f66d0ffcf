/*
 * Sizes, rewinds and clears the three arrays that shapes and lines are written into. A typical
 * round is Reset, then making room from the cursors and writing, then FillUnused. Growing replaces
 * an array by a new one, so spans or iterators taken earlier must not be used afterwards.
 */
#include "foundation/math/geometry/MeshBuffer.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Kestrel {

using Platform::Vector2;
using Platform::Vector3;

namespace {

// Checked before multiplying, since signed overflow is undefined in C++.
int TimesThree(int triCount) {
    if (triCount < 0 || triCount > INT_MAX / 3)
        throw Platform::OverflowException("Arithmetic operation resulted in an overflow.");
    return triCount * 3;
}

template <class T>
std::size_t LengthOf(const Segment<T>& segment) {
    Platform::ThrowIfNull(segment.Array, "segment");
    return segment.Array->size();
}

// Grows the shorter of the two arrays to the other's length, keeping its contents.
void MatchLengths(Segment<Vector3>& verts, Segment<Vector2>& uvs) {
    // Both lengths are read first, so a missing array throws before either segment changes.
    const std::size_t v = LengthOf(verts), u = LengthOf(uvs);
    if (u < v) {
        auto grown = std::make_shared<std::vector<Vector2>>(v);
        std::copy(uvs.Array->begin(), uvs.Array->end(), grown->begin());
        uvs.Array = std::move(grown);
    } else if (v < u) {
        auto grown = std::make_shared<std::vector<Vector3>>(u);
        std::copy(verts.Array->begin(), verts.Array->end(), grown->begin());
        verts.Array = std::move(grown);
    }
}

}  // namespace

MeshBuffer::MeshBuffer(int vertCount, int triCount) : UVs(vertCount), Verts(vertCount), Tris(TimesThree(triCount)) {}

void MeshBuffer::EnsureCapacity(int vertCount, int triCount) {
    if (vertCount < 0 || triCount < 0)
        throw Platform::OverflowException("Arithmetic operation resulted in an overflow.");
    // The uv length stands for both arrays, which relies on their being equally long. Both are
    // replaced together and the old contents are dropped; the vertex and uv cursors are not moved.
    if (LengthOf(UVs) < static_cast<std::size_t>(vertCount)) {
        UVs.Array = std::make_shared<std::vector<Vector2>>(static_cast<std::size_t>(vertCount));
        Verts.Array = std::make_shared<std::vector<Vector3>>(static_cast<std::size_t>(vertCount));
    }
    Tris.EnsureCapacity(triCount);
}

void MeshBuffer::EnsureCapacityTriangleIndexesCount(int vertCount, int triCount) {
    EnsureCapacity(vertCount, TimesThree(triCount));
}

void MeshBuffer::EnsureCapacityFromStart(int vertCount, int triCount) {
    UVs.EnsureCapacityFromStart(vertCount);
    Verts.EnsureCapacityFromStart(vertCount);
    Tris.EnsureCapacityFromStart(triCount);
    // The uv cursor stays behind the vertex cursor when shapes are added (they have no uvs): a
    // mesh refuses uvs of another length than its vertices.
    MatchLengths(Verts, UVs);
}

void MeshBuffer::Reset() {
    // Only the cursors move; old data stays in the arrays until it is overwritten or FillUnused
    // clears it.
    UVs.Start = 0;
    Verts.Start = 0;
    Tris.Start = 0;
}

void MeshBuffer::FillUnused() {
    const std::size_t vertexLength = LengthOf(Verts), uvLength = LengthOf(UVs), indexLength = LengthOf(Tris);
    // The vertex cursor also decides where the uvs are cleared, because the uv cursor may lag
    // behind it. With 6 slots and the cursor at 4, slots 4 and 5 become zero in both arrays.
    const std::size_t from = static_cast<std::size_t>(std::max(Verts.Start, 0));
    if (from < vertexLength)
        std::fill(Verts.Array->begin() + static_cast<std::ptrdiff_t>(from), Verts.Array->end(), Vector3());
    if (from < uvLength) std::fill(UVs.Array->begin() + static_cast<std::ptrdiff_t>(from), UVs.Array->end(), Vector2());
    const std::size_t indexFrom = static_cast<std::size_t>(std::max(Tris.Start, 0));
    // Indices of 0 make triangles with three equal corners, which have no area and so draw
    // nothing.
    if (indexFrom < indexLength)
        std::fill(Tris.Array->begin() + static_cast<std::ptrdiff_t>(indexFrom), Tris.Array->end(), 0);
}

}  // namespace Kestrel
