#pragma once
// A pooled outline with holes and the triangles that cover it. The triangulation numbers the
// points outline first, then each hole in order (CombinedPoints). Disposing a polygon disposes
// its holes too, so the whole tree goes back to the pools.

#include <memory>
#include <span>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/math/geometry/ITriangulatable.h"
#include "foundation/math/geometry/Shape.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Geometry {

class Polygon : public Shape, public virtual ITriangulatable {
    PLATFORM_CLASS(Polygon, "Kestrel.Geometry", PLATFORM_BASE(Shape), PLATFORM_INTERFACES(ITriangulatable))

public:
    Polygon() = default;

    // The points last handed to the triangulation.
    Collections::Array<Platform::Vector2> CombinedPoints{16};

    // Disposes every hole, clears the polygon and hands it back to its pool.
    // InvalidOperationException (and nothing changes) for a polygon that no pool made.
    void Dispose() override;
    // Points, holes and triangles emptied (the holes are not disposed).
    void Clear() override;

    // ---- Triangulation ----
    void AddTriangle(const TriangleIndices& triangle) override;
    // Not supported: NotImplementedException.
    void AddTriangles(std::span<const TriangleIndices> triangles) override;
    // No extra interior points are used.
    int SteinerPointsCount() const override { return 0; }
    // ArgumentOutOfRangeException: there are none.
    const Platform::Vector2& GetSteinerPoint(int index) const override;
    int HolesCount() const override { return static_cast<int>(_holes.size()); }
    // ArgumentOutOfRangeException outside 0..HolesCount - 1.
    const std::shared_ptr<IShape>& GetHole(int index) const override;
    Geometry::TriangulationMode TriangulationMode() const override { return Geometry::TriangulationMode::Polygon; }

    // ArgumentNullException for no shape.
    void AddHole(std::shared_ptr<IShape> hole);
    // Three point numbers (over CombinedPoints) per triangle.
    const std::vector<int>& Triangles() const noexcept { return _triangles; }

private:
    std::vector<std::shared_ptr<IShape>> _holes;
    std::vector<int> _triangles;
};

}  // namespace Kestrel::Geometry
