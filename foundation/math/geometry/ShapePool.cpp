/*
 * Builds the three pools together on the first Instance() call, each with a factory that
 * default-constructs its object; later calls return that same instance.
 */
#include "foundation/math/geometry/ShapePool.h"

namespace Kestrel::Geometry {

ShapePool::ShapePool()
    : _shapePool([](Pooling::Pool<Geometry::Shape>&) { return std::make_shared<Geometry::Shape>(); }, 8, 0),
      _polygonPool([](Pooling::Pool<Geometry::Polygon>&) { return std::make_shared<Geometry::Polygon>(); }, 8, 0),
      _polygonSetPool([](Pooling::Pool<PolygonSet>&) { return std::make_shared<PolygonSet>(); }, 8, 0) {}

ShapePool& ShapePool::Instance() {
    static ShapePool instance;
    return instance;
}

}  // namespace Kestrel::Geometry
