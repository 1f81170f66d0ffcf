#pragma once
// What the triangulation reads from a polygon with holes and writes back into it.

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/math/geometry/IShape.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Geometry {

enum class TriangulationMode : std::int32_t { Unconstrained = 0, Constrained = 1, Polygon = 2 };

PLATFORM_ENUM(TriangulationMode, "Kestrel.Geometry", Unconstrained, Constrained, Polygon)

// One triangle of the triangulation by the numbers of its points (outline first, then holes).
struct TriangleIndices {
    int Point0 = 0;
    int Point1 = 0;
    int Point2 = 0;
};

class ITriangulatable {
public:
    PLATFORM_INTERFACE(ITriangulatable, "Kestrel.Geometry")

    virtual ~ITriangulatable() = default;

    virtual void AddTriangle(const TriangleIndices& triangle) = 0;
    virtual void AddTriangles(std::span<const TriangleIndices> triangles) = 0;
    virtual int SteinerPointsCount() const = 0;
    virtual const Platform::Vector2& GetSteinerPoint(int index) const = 0;
    virtual int HolesCount() const = 0;
    virtual const std::shared_ptr<IShape>& GetHole(int index) const = 0;
    virtual Geometry::TriangulationMode TriangulationMode() const = 0;

protected:
    ITriangulatable() = default;
    ITriangulatable(const ITriangulatable&) = default;
    ITriangulatable& operator=(const ITriangulatable&) = default;
};

}  // namespace Kestrel::Geometry
