#pragma once
// A pooled list of polygons; disposing the set disposes every polygon (and so their holes).

#include <memory>
#include <vector>

#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/math/geometry/Polygon.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Geometry {

class PolygonSet : public Platform::Object,
                   public virtual Pooling::IPoolable,
                   public std::enable_shared_from_this<PolygonSet> {
    PLATFORM_CLASS(PolygonSet, "Kestrel.Geometry", PLATFORM_INTERFACES(Pooling::IPoolable))

public:
    PolygonSet() = default;
    PolygonSet(const PolygonSet&) = delete;
    PolygonSet& operator=(const PolygonSet&) = delete;

    // ArgumentNullException for no polygon.
    void Add(std::shared_ptr<Polygon> polygon);
    const std::vector<std::shared_ptr<Polygon>>& Polygons() const noexcept { return _polygons; }

    // pointCount: the points of every polygon and of its holes; triangleCount: the triangle
    // indices of every polygon (three per triangle). OverflowException past the int range.
    void CalculatePointsAndTriangles(int& pointCount, int& triangleCount) const;

    // Disposes every polygon, empties the list and hands the set back to its pool.
    // InvalidOperationException (and nothing changes) for a set that no pool made.
    void Dispose() override;
    void OnTaken() override {}
    // Pooled sets are never destroyed: NotImplementedException.
    void Destroy() override;
    void OnCreated(Pooling::IPool& pool) override { _pool = pool.Handle(); }

private:
    std::vector<std::shared_ptr<Polygon>> _polygons;
    Pooling::PoolHandle _pool;
};

}  // namespace Kestrel::Geometry
