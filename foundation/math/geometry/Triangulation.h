#pragma once
// Constrained Delaunay triangulation of a polygon with holes: the outline and the hole outlines
// are the constraints, the triangles cover the inside of the outline minus the holes and are
// added to the polygon by the numbers of their points (outline first, then each hole), each
// counter-clockwise.

#include <vector>

#include "foundation/math/geometry/Polygon.h"
#include "platform/geometry/ConstrainedTriangulator.h"

namespace Kestrel::Geometry {

// The working state of triangulations; reused, and cleared after each run.
class TriangulationContext {
public:
    TriangulationContext() = default;
    TriangulationContext(const TriangulationContext&) = delete;
    TriangulationContext& operator=(const TriangulationContext&) = delete;

    // The context used when none is given. Main thread only.
    static TriangulationContext& Shared();

    void Clear();

private:
    friend struct Triangulation;

    Platform::ConstrainedTriangulator _triangulator;
    std::vector<Platform::RealPoint> _points;
    std::vector<int> _ringSizes;
    std::vector<int> _triangles;
};

struct Triangulation {
    Triangulation() = delete;

    // Fills polygon.CombinedPoints and adds the triangles to the polygon. ArgumentException for
    // an outline or hole of fewer than three points or outlines that do not form a polygon
    // (the polygon then gets no triangles).
    static void Triangulate(Polygon& polygon, TriangulationContext* context = nullptr);
};

}  // namespace Kestrel::Geometry
