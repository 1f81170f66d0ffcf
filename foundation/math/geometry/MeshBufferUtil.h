#pragma once
// Writes triangulated polygons, tile-grid islands and thick polylines into a MeshBuffer and hands
// the buffers to a mesh. Every write checks that it fits before anything changes.

#include <concepts>
#include <utility>

#include "foundation/core/collections/Segment.h"
#include "foundation/math/geometry/IShape.h"
#include "foundation/math/geometry/MeshBuffer.h"
#include "foundation/math/geometry/Polygon.h"
#include "foundation/math/geometry/PolygonSet.h"
#include "foundation/math/geometry/ShapePool.h"
#include "foundation/math/geometry/ShapeUtil.h"
#include "foundation/math/numbers/Integer2.h"
#include "platform/engine/Color.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Kestrel {

struct MeshBufferUtil {
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;

    MeshBufferUtil() = delete;

    // The polygon's outline, then its holes, as vertices (x, y, 0) from the vertex cursor, and
    // its triangles raised by that cursor from the index cursor; room is made first. The uv
    // cursor stays. ArgumentOutOfRangeException for a triangle that names a point the polygon
    // does not have.
    static MeshBuffer& AddShape(MeshBuffer& meshBuffer, const Geometry::Polygon& polygon);
    // Room for the whole set first, then every polygon in order.
    static MeshBuffer& AddShape(MeshBuffer& meshBuffer, const Geometry::PolygonSet& set);
    // Cursors to 0, AddShape, FillUnused.
    static MeshBuffer& FillShape(MeshBuffer& buffer, const Geometry::Polygon& poly);
    static MeshBuffer& FillShape(MeshBuffer& buffer, const Geometry::PolygonSet& set);

    // The islands of the filled tiles of min..max as triangulated polygons (ShapeUtil), added to
    // the buffer; the polygons go back to their pools afterwards, also when an error passes.
    template <class C, class F>
    requires std::predicate<F&, const Integer2&, C&>
    static void AddShapesFromGrid(MeshBuffer& meshBuffer, const Integer2& min, const Integer2& max, C&& context,
                                  F&& checker) {
        const std::shared_ptr<Geometry::PolygonSet> set = Geometry::ShapePool::NewSet();
        const DisposeOnExit dispose{*set};
        Geometry::ShapeUtil::FillFromIslands(*set, min, max, std::forward<C>(context), std::forward<F>(checker));
        AddShape(meshBuffer, *set);
    }
    // Reset, AddShapesFromGrid, FillUnused.
    template <class C, class F>
    requires std::predicate<F&, const Integer2&, C&>
    static void FillShapesFromGrid(MeshBuffer& meshBufferArea, const Integer2& min, const Integer2& max, C&& context,
                                   F&& checker) {
        meshBufferArea.Reset();
        AddShapesFromGrid(meshBufferArea, min, max, std::forward<C>(context), std::forward<F>(checker));
        meshBufferArea.FillUnused();
    }

    // Clears the mesh and gives it the whole vertex, index and uv arrays; bounds recalculated.
    static void ToMesh(const MeshBuffer& buffer, Platform::Mesh& mesh);
    // The same with the whole colour array between the indices and the uvs.
    static void ToMesh(const MeshBuffer& buffer, Platform::Mesh& mesh, const Segment<Platform::Color>& colors);
    // Clears the mesh and gives it copies of only what lies before the cursors.
    static void ToMeshPure(const MeshBuffer& buffer, Platform::Mesh& mesh);

    // A polyline of constant width through the shape's points as a strip of quads, from the
    // cursors (which advance): 2n vertices and uvs and 6(n - 1) indices for an open line of n
    // points, 2n + 2 and 6n for a closed one. u runs along the line (distance * uCoef), v from
    // vMax on the right of the direction of travel to vMin on the left. ArgumentException for
    // fewer than two points; IndexOutOfRangeException, with nothing written, when the segments
    // have no room.
    static void _addLineToBuffer(float halfWidth, float uCoef, float vMin, float vMax, Segment<Vector3>& verts,
                                 Segment<Vector2>& uvs, Segment<int>& tris, const Geometry::IShape& shape,
                                 bool isClosed);
    // One joint pair (mitred at the turn from lastDir) and the two triangles to the next pair;
    // lastDir becomes the segment's direction and u grows by its length.
    static void _writeLineSegment(Vector2& lastDir, Vector2 point1, Vector2 point2, float halfWidth,
                                  Segment<Vector3>& verts, Segment<Vector2>& uvs, Segment<int>& tris, float vMin,
                                  float vMax, float uCoef, float& u);

private:
    struct DisposeOnExit {
        Geometry::PolygonSet& set;
        ~DisposeOnExit() { set.Dispose(); }
    };
};

}  // namespace Kestrel
