#pragma once
// The pools of grid shapes and grid polygons that the island finder fills outlines into.

#include <memory>

#include "foundation/engine/Pool.h"
#include "foundation/math/grid/GridPolygon.h"
#include "foundation/math/grid/GridShape.h"

namespace Kestrel::Grid {

class GridShapePool {
public:
    GridShapePool();
    GridShapePool(const GridShapePool&) = delete;
    GridShapePool& operator=(const GridShapePool&) = delete;

    // The shared pool, made on first use.
    static GridShapePool& Instance();

    std::shared_ptr<GridShape> GetShape() { return _gridShapePool.Get(); }
    std::shared_ptr<GridPolygon> GetPolygon() { return _gridPolygonPool.Get(); }

    // Clears every hole and hands it back to the shape pool, empties the polygon and hands it
    // back to the polygon pool. Every hole must be a GridShape (InvalidCastException otherwise,
    // before anything goes back); ArgumentNullException for no polygon.
    void ReturnPolygonAndHoleShapes(const std::shared_ptr<GridPolygon>& polygon);

private:
    Pooling::Pool<GridShape> _gridShapePool;
    Pooling::Pool<GridPolygon> _gridPolygonPool;
};

}  // namespace Kestrel::Grid
