/*
 * Flattens a polygon's rings into one point list, triangulates it and writes the triangles back to
 * the polygon. The working lists live in a context that is emptied on every exit, errors included,
 * so the shared one can serve the next call.
 */
#include "foundation/math/geometry/Triangulation.h"

namespace Kestrel::Geometry {

namespace {

// Clears the context however the run ends.
struct ClearOnExit {
    TriangulationContext& context;
    ~ClearOnExit() { context.Clear(); }
};

}  // namespace

TriangulationContext& TriangulationContext::Shared() {
    static TriangulationContext context;
    return context;
}

void TriangulationContext::Clear() {
    _points.clear();
    _ringSizes.clear();
    _triangles.clear();
}

void Triangulation::Triangulate(Polygon& polygon, TriangulationContext* context) {
    TriangulationContext& c = context != nullptr ? *context : TriangulationContext::Shared();
    const ClearOnExit clear{c};
    c.Clear();

    // Points go to both lists in the same order, so a triangle's indices fit CombinedPoints too.
    // With a four-point outline and a four-point hole, the hole owns indices 4..7.
    Collections::Array<Platform::Vector2>& combined = polygon.CombinedPoints;
    combined.Count = 0;
    auto addRing = [&](const IShape& ring) {
        const int count = ring.PointCount();
        for (int i = 0; i < count; ++i) {
            const Platform::Vector2& p = ring.GetPoint(i);
            combined.Add(p);
            c._points.push_back({p.x, p.y});
        }
        c._ringSizes.push_back(count);
    };
    addRing(polygon);
    for (int h = 0; h < polygon.HolesCount(); ++h) addRing(*polygon.GetHole(h));

    c._triangulator.Triangulate(c._points, c._ringSizes, c._triangles);
    // Testing t + 2 rather than subtracting from the unsigned size keeps an empty result from
    // wrapping round.
    for (std::size_t t = 0; t + 2 < c._triangles.size(); t += 3)
        polygon.AddTriangle({c._triangles[t], c._triangles[t + 1], c._triangles[t + 2]});
}

}  // namespace Kestrel::Geometry
