/*
 * Copies polygons and polylines into a MeshBuffer and passes its arrays to a mesh. Writers take
 * windows at the cursors, write through them and then advance the cursors, so successive shapes
 * line up one after another. Indices are absolute vertex numbers, which is why each writer adds
 * the vertex cursor it started from. FillShape wraps this in a reset and a clearing of the rest,
 * which prepares the buffer for ToMesh.
 */
#include "foundation/math/geometry/MeshBufferUtil.h"

#include <climits>
#include <cmath>
#include <span>

#include "foundation/math/geometry/SegmentWindow.h"
#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/FloatMath.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {

using Engine::SegmentWindow;
using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// Summed in 64 bits so that a total beyond int is noticed before the cast.
int PointsWithHoles(const Geometry::Polygon& polygon) {
    long long points = polygon.PointCount();
    for (int h = 0; h < polygon.HolesCount(); ++h) points += polygon.GetHole(h)->PointCount();
    if (points > INT_MAX) throw Platform::OverflowException("Arithmetic operation resulted in an overflow.");
    return static_cast<int>(points);
}

void WriteRing(const Geometry::IShape& ring, std::span<Vector3> out, std::size_t& at) {
    const int count = ring.PointCount();
    for (int i = 0; i < count; ++i) {
        const Vector2& p = ring.GetPoint(i);
        out[at++] = Vector3(p.x, p.y, 0.0f);
    }
}

template <class T>
std::span<const T> Whole(const Segment<T>& segment) {
    Platform::ThrowIfNull(segment.Array, "segment");
    return *segment.Array;
}

template <class T>
std::span<const T> BeforeCursor(const Segment<T>& segment) {
    // Steps back from the cursor to the array's start: with Start at 8 the window covers elements
    // 0 to 7.
    return SegmentWindow(segment, -static_cast<long long>(segment.Start), segment.Start);
}

}  // namespace

MeshBuffer& MeshBufferUtil::AddShape(MeshBuffer& meshBuffer, const Geometry::Polygon& polygon) {
    const int pointCount = PointsWithHoles(polygon);
    const std::vector<int>& triangles = polygon.Triangles();
    const int indexCount = static_cast<int>(triangles.size());
    // Checked before room is made, so a bad triangle leaves the buffer as it was.
    for (const int i : triangles)
        if (i < 0 || i >= pointCount)
            throw Platform::ArgumentOutOfRangeException("A triangle of the polygon names a point it does not have.");
    meshBuffer.EnsureCapacityFromStart(pointCount, indexCount);

    const int base = meshBuffer.Verts.Start;
    // Windows are taken only after the growth above, which may have replaced the arrays.
    const std::span<Vector3> verts = SegmentWindow(meshBuffer.Verts, pointCount);
    const std::span<int> tris = SegmentWindow(meshBuffer.Tris, indexCount);
    std::size_t at = 0;
    WriteRing(polygon, verts, at);
    // With 4 vertices already in the buffer, the polygon's point 2 becomes index 6. Points are
    // numbered outline first, then holes in order, so the rings must be written in that same
    // order.
    for (std::size_t t = 0; t < triangles.size(); ++t) tris[t] = base + triangles[t];
    for (int h = 0; h < polygon.HolesCount(); ++h) WriteRing(*polygon.GetHole(h), verts, at);
    meshBuffer.Verts.Start += pointCount;
    meshBuffer.Tris.Start += indexCount;
    return meshBuffer;
}

MeshBuffer& MeshBufferUtil::AddShape(MeshBuffer& meshBuffer, const Geometry::PolygonSet& set) {
    int pointCount = 0, triangleCount = 0;
    set.CalculatePointsAndTriangles(pointCount, triangleCount);
    // Growing once for the set saves copying the arrays again for each polygon; AddShape still
    // makes sure of its own room.
    meshBuffer.EnsureCapacityFromStart(pointCount, triangleCount);
    for (const std::shared_ptr<Geometry::Polygon>& polygon : set.Polygons()) AddShape(meshBuffer, *polygon);
    return meshBuffer;
}

MeshBuffer& MeshBufferUtil::FillShape(MeshBuffer& buffer, const Geometry::Polygon& poly) {
    buffer.Reset();
    AddShape(buffer, poly);
    buffer.FillUnused();
    return buffer;
}

MeshBuffer& MeshBufferUtil::FillShape(MeshBuffer& buffer, const Geometry::PolygonSet& set) {
    buffer.Reset();
    AddShape(buffer, set);
    buffer.FillUnused();
    return buffer;
}

void MeshBufferUtil::ToMesh(const MeshBuffer& buffer, Mesh& mesh) {
    mesh.Clear();
    // The whole arrays go in, including what lies behind the cursors, so leftovers of an earlier,
    // larger fill would show unless FillUnused ran first.
    mesh.SetVertices(Whole(buffer.Verts));
    mesh.SetTriangles(Whole(buffer.Tris));
    mesh.SetUVs(Whole(buffer.UVs));
    mesh.RecalculateBounds();
}

void MeshBufferUtil::ToMesh(const MeshBuffer& buffer, Mesh& mesh, const Segment<Platform::Color>& colors) {
    mesh.Clear();
    mesh.SetVertices(Whole(buffer.Verts));
    mesh.SetTriangles(Whole(buffer.Tris));
    mesh.SetColors(Whole(colors));
    mesh.SetUVs(Whole(buffer.UVs));
    mesh.RecalculateBounds();
}

void MeshBufferUtil::ToMeshPure(const MeshBuffer& buffer, Mesh& mesh) {
    mesh.Clear();
    mesh.SetVertices(BeforeCursor(buffer.Verts));
    mesh.SetTriangles(BeforeCursor(buffer.Tris));
    // Counted by the uv cursor, which AddShape does not move: a buffer holding only shapes since
    // Reset gives no uvs.
    mesh.SetUVs(BeforeCursor(buffer.UVs));
    mesh.RecalculateBounds();
}

void MeshBufferUtil::_addLineToBuffer(float halfWidth, float uCoef, float vMin, float vMax, Segment<Vector3>& verts,
                                      Segment<Vector2>& uvs, Segment<int>& tris, const Geometry::IShape& shape,
                                      bool isClosed) {
    const int n = shape.PointCount();
    if (n < 2) throw Platform::ArgumentException("A line needs at least two points.");
    // One pair of vertices per point, plus a repeated first pair when closed. Three points need 6
    // vertices and 12 indices when open, 8 and 18 when closed.
    const long long pairs = static_cast<long long>(n) + (isClosed ? 1 : 0);
    const long long segments = isClosed ? n : n - 1;
    SegmentWindow(verts, 2 * pairs);  // everything must fit before the first write
    SegmentWindow(uvs, 2 * pairs);
    SegmentWindow(tris, 6 * segments);

    const int first = verts.Start;
    float u = 0.0f;
    const Vector2 p0 = shape.GetPoint(0), last = shape.GetPoint(n - 1);
    // The direction arriving at the first point. A closed line takes it from its closing segment,
    // so the first joint is mitred too; an open one takes its own first segment, which gives a
    // square end.
    Vector2 lastDir = isClosed ? (p0 - last).normalized() : (shape.GetPoint(1) - p0).normalized();
    for (int i = 1; i < n; ++i)
        _writeLineSegment(lastDir, shape.GetPoint(i - 1), shape.GetPoint(i), halfWidth, verts, uvs, tris, vMin, vMax,
                          uCoef, u);
    if (isClosed) _writeLineSegment(lastDir, last, p0, halfWidth, verts, uvs, tris, vMin, vMax, uCoef, u);

    // The last quad already refers to this pair, so it has to be written even though no further
    // segment follows.
    const std::span<Vector3> end = SegmentWindow(verts, 2);
    const std::span<Vector2> endUvs = SegmentWindow(uvs, 2);
    if (isClosed) {
        const std::vector<Vector3>& array = *verts.Array;
        // The positions repeat the first pair, but the vertices can't be shared: u is 0 there and
        // the full length here.
        end[0] = array[static_cast<std::size_t>(first)];
        end[1] = array[static_cast<std::size_t>(first) + 1];
    } else {
        // v points backwards, so (-v.y, v.x) is the right-hand side of travel. If the last point
        // is repeated, v is zero and the direction kept in lastDir is used instead.
        const Vector2 v = shape.GetPoint(n - 2) - last;
        const Vector2 offset = v.x == 0.0f && v.y == 0.0f ? Vector2(lastDir.y * halfWidth, -lastDir.x * halfWidth)
                                                          : Vector2(-v.y, v.x).normalized() * halfWidth;
        const Vector2 right = last + offset, left = last - offset;
        end[0] = Vector3(right.x, right.y, 0.0f);
        end[1] = Vector3(left.x, left.y, 0.0f);
    }
    endUvs[0] = Vector2(u * uCoef, vMax);
    endUvs[1] = Vector2(u * uCoef, vMin);
    verts.Start += 2;
    uvs.Start += 2;
}

void MeshBufferUtil::_writeLineSegment(Vector2& lastDir, Vector2 point1, Vector2 point2, float halfWidth,
                                       Segment<Vector3>& verts, Segment<Vector2>& uvs, Segment<int>& tris, float vMin,
                                       float vMax, float uCoef, float& u) {
    const std::span<Vector3> pair = SegmentWindow(verts, 2);
    const std::span<Vector2> pairUvs = SegmentWindow(uvs, 2);
    const std::span<int> quad = SegmentWindow(tris, 6);

    const Vector2 d = point2 - point1;
    const float len = d.magnitude();
    const Vector2 dir = len > 0.0f ? d / len : lastDir;  // a repeated point keeps the direction
    const float angle = Vector2Util::SignedAngle(lastDir, dir);
    // Equals the cosine of half the turn. Dividing by it lengthens the mitre so that the edges
    // keep their distance from the line: a 90 degree turn gives 0.707 and an offset of 1.414 *
    // halfWidth.
    const float s = Platform::FloatMath::Sin((Platform::FloatMath::PI - angle) * 0.5f);
    const float m = (dir - lastDir).magnitude();
    Vector2 offset;
    // On a nearly straight joint the difference of the directions is too small to give a reliable
    // mitre direction, so the plain perpendicular is used.
    if (std::abs(angle) < 0.01f || s == 1.0f || m == 0.0f) {
        offset = Vector2(lastDir.y * halfWidth, -lastDir.x * halfWidth);
    } else {
        offset = ((dir - lastDir) / m) * (halfWidth / s) * (angle >= 0.0f ? 1.0f : -1.0f);
    }
    // Replaced only after the offset has used the old direction; the next joint and an open line's
    // end read the new one.
    lastDir = dir;

    const int s0 = verts.Start;
    const Vector2 right = point1 + offset, left = point1 - offset;
    pair[0] = Vector3(right.x, right.y, 0.0f);
    pair[1] = Vector3(left.x, left.y, 0.0f);
    pairUvs[0] = Vector2(u * uCoef, vMax);
    pairUvs[1] = Vector2(u * uCoef, vMin);
    // Grows after point1's uvs are written, so each pair carries the distance travelled up to its
    // own point.
    u += len;
    // Corners s0 + 2 and s0 + 3 belong to the next pair, which the following call or the line's
    // end writes. With s0 = 4 the triangles are 4, 6, 5 and 5, 6, 7.
    quad[0] = s0;
    quad[1] = s0 + 2;
    quad[2] = s0 + 1;
    quad[3] = s0 + 1;
    quad[4] = s0 + 2;
    quad[5] = s0 + 3;
    verts.Start += 2;
    uvs.Start += 2;
    tris.Start += 6;
}

}  // namespace Kestrel
