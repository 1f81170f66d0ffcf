/*
 * Collects polygons, totals their sizes for whoever needs buffers for them, and gives the polygons
 * and then itself back to the pools.
 */
#include "foundation/math/geometry/PolygonSet.h"

#include <climits>

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Geometry {

void PolygonSet::Add(std::shared_ptr<Polygon> polygon) {
    Platform::ThrowIfNull(polygon, "polygon");
    _polygons.push_back(std::move(polygon));
}

void PolygonSet::CalculatePointsAndTriangles(int& pointCount, int& triangleCount) const {
    // Summed in 64 bits so that a total past the int range is detected instead of wrapping. The
    // outputs are written only after the check, so a throw leaves them untouched.
    long long points = 0, triangles = 0;
    for (const std::shared_ptr<Polygon>& polygon : _polygons) {
        points += polygon->PointCount();
        for (int h = 0; h < polygon->HolesCount(); ++h) points += polygon->GetHole(h)->PointCount();
        // A 4-point polygon with a 4-point hole and 8 triangles adds 8 points and 24 indices.
        triangles += static_cast<long long>(polygon->Triangles().size());
    }
    if (points > INT_MAX || triangles > INT_MAX)
        throw Platform::OverflowException("Arithmetic operation resulted in an overflow.");
    pointCount = static_cast<int>(points);
    triangleCount = static_cast<int>(triangles);
}

void PolygonSet::Dispose() {
    Pooling::IPool* pool = _pool.Get();
    if (pool == nullptr) throw Platform::InvalidOperationException("Only a set made by a pool can be disposed");
    // Both checks precede any change, and self keeps the set alive while its polygons are
    // released.
    std::shared_ptr<PolygonSet> self = weak_from_this().lock();
    if (!self) throw Platform::InvalidOperationException("A pooled set must be owned by a std::shared_ptr");
    for (const std::shared_ptr<Polygon>& polygon : _polygons) polygon->Dispose();
    _polygons.clear();
    pool->Return(Platform::Any(std::move(self)));
}

void PolygonSet::Destroy() { throw Platform::NotImplementedException("The method or operation is not implemented."); }

}  // namespace Kestrel::Geometry
