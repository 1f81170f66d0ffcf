#pragma once
// A closed polyline of tile positions (the last vertex joins the first), as the island finder
// traces outlines: consecutive vertices are joined by horizontal or vertical runs, and a
// vertex may repeat where the outline wraps around a tip one tile wide. The direction of each
// step is cached and recomputed lazily after any change of the vertices or their order.
//
// Vertex indices are not tested against PointCount (callers keep them below it); they are
// tested against the storage, so a bad index raises an index error.

#include <cstdint>
#include <memory>

#include "foundation/core/collections/Array.h"
#include "foundation/math/grid/CloneBase.h"
#include "foundation/math/grid/IGridShape.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Side.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Grid {

class GridShape : public CloneBase<IGridShape>, public virtual IGridShape {
    PLATFORM_CLASS(GridShape, "Kestrel.Grid", PLATFORM_BASE(CloneBase<IGridShape>), PLATFORM_INTERFACES(IGridShape))

public:
    GridShape();

    // ---- Clone base ----

    // An empty shape from the shared per-type shape pool.
    std::shared_ptr<IGridShape> GetNew() const override;
    // target must be a GridShape (InvalidCastException otherwise): its vertices become copies
    // of these, with the flags and, when up to date, the directions.
    void CopyTo(IGridShape& target) const override;

    // ---- Vertices ----

    std::int32_t PointCount() const override { return points.Count; }
    const Integer2& GetPoint(std::int32_t index) const override { return points[index]; }
    std::shared_ptr<IGridShape> Clone() const override;
    // A new empty shape of this kind that belongs to no pool.
    virtual std::shared_ptr<GridShape> New() const;
    // Removes every vertex; the clockwise flag stays.
    virtual void Clear();

    const Collections::Array<Integer2>& Points() const noexcept { return points; }
    void AddPoint(const Integer2& point);

    // Setting a different value reverses the vertex order in place.
    bool IsClockwise() const noexcept { return _isClockWise; }
    void SetIsClockwise(bool value);

    // ---- Directions and normals ----

    // No usable direction (the four equal vertices of a single tile, two vertices): the
    // direction queries then give None.
    bool IsUnitShape() const;
    // toPoint leaves vertex index, fromPoint arrives at it; both None for a unit shape.
    void GetPointDirections(std::int32_t index, Side& toPoint, Side& fromPoint) const;
    // The unit step out of a counter-clockwise outline at the vertex.
    Integer2 GetLinePointNormal(std::int32_t index) const;
    // The step out of the enclosed region whatever the vertex order.
    Integer2 GetLineNormal(std::int32_t index) const;
    // The run from vertex index to the next one (vertex 0 after the last) and its direction.
    void GetSide(std::int32_t index, Integer2& start, Integer2& end, Side& direction) const;
    // Pulls the outline one tile into its region.
    void Shrink();

    // ---- Inside tests ----

    // Counts vertical runs left and right of the point. Points on a vertical run count by the
    // run's direction, so boundary tiles depend on the vertex order.
    bool IsInside(const Integer2& point) const;
    // Every tile of min..max is inside; true for an empty rectangle.
    bool IsRectangleInside(const Integer2& min, const Integer2& max) const;

    // ---- Pooling ----

    // Back to the pool that made the shape, then cleared; a shape that no pool made (New,
    // Clone) is only cleared.
    void Dispose() override;

protected:
    void OnDisposed() override;

    Collections::Array<Integer2> points{16};

private:
    void UpdateDirections() const;
    void _generatePointDirections() const;
    Side DirectionAt(std::int32_t index) const;

    mutable bool _directionsUpdated = false;
    mutable Collections::Array<Side> pointNextDirections{16};
    mutable bool _isUnitShape = false;
    bool _isClockWise = false;
};

}  // namespace Kestrel::Grid
