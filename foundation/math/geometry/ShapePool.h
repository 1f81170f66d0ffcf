#pragma once
// The shared pools of shapes, polygons and polygon sets. Taking from an empty pool makes a new
// object; Dispose hands an object back. Main thread only.

#include <memory>

#include "foundation/engine/Pool.h"
#include "foundation/math/geometry/Polygon.h"
#include "foundation/math/geometry/PolygonSet.h"
#include "foundation/math/geometry/Shape.h"

namespace Kestrel::Geometry {

class ShapePool {
public:
    ShapePool();
    ShapePool(const ShapePool&) = delete;
    ShapePool& operator=(const ShapePool&) = delete;

    // The shared instance, made on first use.
    static ShapePool& Instance();

    std::shared_ptr<Geometry::Shape> Shape() { return _shapePool.Get(); }
    std::shared_ptr<Geometry::Polygon> Polygon() { return _polygonPool.Get(); }

    static std::shared_ptr<Geometry::Shape> NewShape() { return Instance().Shape(); }
    static std::shared_ptr<Geometry::Polygon> NewPolygon() { return Instance().Polygon(); }
    static std::shared_ptr<PolygonSet> NewSet() { return Instance()._polygonSetPool.Get(); }

private:
    Pooling::Pool<Geometry::Shape> _shapePool;
    Pooling::Pool<Geometry::Polygon> _polygonPool;
    Pooling::Pool<PolygonSet> _polygonSetPool;
};

}  // namespace Kestrel::Geometry
