/*
 * Holds one pool for plain outlines and one for polygons, and takes a finished polygon apart so
 * that its holes and the polygon itself can be handed out again. Callers must drop their
 * references after a return.
 */
#include "foundation/math/grid/GridShapePool.h"

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Grid {

GridShapePool::GridShapePool()
    : _gridShapePool([](Pooling::Pool<GridShape>&) { return std::make_shared<GridShape>(); }, 8, 0),
      _gridPolygonPool([](Pooling::Pool<GridPolygon>&) { return std::make_shared<GridPolygon>(); }, 8, 0) {}

GridShapePool& GridShapePool::Instance() {
    static GridShapePool instance;
    return instance;
}

void GridShapePool::ReturnPolygonAndHoleShapes(const std::shared_ptr<GridPolygon>& polygon) {
    Platform::ThrowIfNull(polygon, "polygon");
    polygon->CheckHolesAreShapes();
    std::vector<std::shared_ptr<IGridShape>> holes;
    holes.swap(polygon->_holes);
    for (const auto& hole : holes) {
        auto shape = std::dynamic_pointer_cast<GridShape>(hole);
        shape->Clear();
        _gridShapePool.Return(std::move(shape));
    }
    holes.clear();
    holes.swap(polygon->_holes);
    // The qualified call clears only the vertices; the hole list is already empty.
    polygon->GridShape::Clear();
    _gridPolygonPool.Return(polygon);
}

}  // namespace Kestrel::Grid
