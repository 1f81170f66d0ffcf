#pragma once
// A grid shape with holes. Holes are grid shapes; clearing the polygon disposes them (back to
// their pools).

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/grid/GridShape.h"
#include "foundation/math/grid/IGridShape.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Grid {

class GridShapePool;

class GridPolygon : public GridShape {
    PLATFORM_CLASS(GridPolygon, "Kestrel.Grid")

public:
    GridPolygon();

    // An empty polygon from the shared per-type polygon pool, so that a pooled clone keeps its
    // holes.
    std::shared_ptr<IGridShape> GetNew() const override;
    // The shape copy; then, when this polygon has holes, target must be a GridPolygon
    // (InvalidCastException otherwise, before anything is copied) and gets a clone of each.
    void CopyTo(IGridShape& target) const override;
    std::shared_ptr<GridShape> New() const override;
    // Disposes every hole (each must be a GridShape, InvalidCastException otherwise, before
    // any is disposed), then removes the holes and the vertices.
    void Clear() override;

    const std::vector<std::shared_ptr<IGridShape>>& Holes() const noexcept { return _holes; }
    std::int32_t HolesCount() const noexcept { return static_cast<std::int32_t>(_holes.size()); }
    // ArgumentOutOfRangeException outside 0..HolesCount - 1.
    const std::shared_ptr<IGridShape>& GetHole(std::int32_t index) const;
    // ArgumentNullException for no shape.
    void AddHole(std::shared_ptr<IGridShape> poly);

private:
    friend class GridShapePool;

    // Every hole as a GridShape; InvalidCastException when one is not.
    void CheckHolesAreShapes() const;

    std::vector<std::shared_ptr<IGridShape>> _holes;
};

}  // namespace Kestrel::Grid
