/*
 * Appends outline points to shapes and turns grid islands or whole polygon sets into pooled
 * polygons. The builders add after whatever points a shape already holds, so a fresh outline needs
 * an empty shape. For islands, FillFromIslands aims one shared callback at the target set and the
 * island finder hands each grid polygon to Invoke, which fills the rings through FillShape,
 * triangulates them and adds the result. Where pooled polygons are built, holes are attached
 * before they are filled and the polygon joins the set last, so an error can return everything
 * taken for it.
 */
#include "foundation/math/geometry/ShapeUtil.h"

#include "foundation/math/geometry/Bezier.h"
#include "foundation/math/geometry/Intersection.h"
#include "foundation/math/geometry/Triangulation.h"
#include "foundation/math/geometry/Trigonometry.h"
#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/FloatMath.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Geometry {

using Platform::FloatMath;
using Platform::Vector2;

// The null check comes before anything is taken from the pool, so that failure leaves nothing to
// give back. Set receives the polygon only after triangulation has succeeded.
void GridPolygonToPolygonCallback::Invoke(const Grid::GridPolygon& gridPolygon) {
    Platform::ThrowIfNull(Set, "Set");
    const std::shared_ptr<Polygon> polygon = ShapePool::NewPolygon();
    try {
        ShapeUtil::FillShape(gridPolygon, *polygon, 0.0f, 0.5f);
        for (int h = 0; h < gridPolygon.HolesCount(); ++h) {
            const auto* hole = dynamic_cast<const Grid::GridShape*>(gridPolygon.GetHole(h).get());
            if (hole == nullptr)
                throw Platform::InvalidCastException("A hole of the grid polygon is not a grid shape.");
            const std::shared_ptr<Shape> shape = ShapePool::NewShape();
            // Attached while still empty, so that disposing the polygon also covers this hole if
            // filling it throws.
            polygon->AddHole(shape);
            // The outline uses a shift of 0.5 and lies on tile edges; 0.49, or the 0.01 margin for
            // a one-tile hole, keeps the hole 0.01 short of them, so the rings do not touch there.
            // A hole of the single tile (3, 2) spans x 3.01..3.99 and y 2.01..2.99.
            ShapeUtil::FillShape(*hole, *shape, 0.01f, 0.49f);
        }
        // Must follow the filling of all rings, because it copies their points and would miss any
        // added later.
        Triangulation::Triangulate(*polygon);
        Set->Add(polygon);
    } catch (...) {
        polygon->Dispose();  // with the holes taken so far
        throw;
    }
}

// One callback serves all searches. Its Set is null until a SetScope points it at a set, and the
// scope puts the earlier value back, so Invoke outside a search throws.
GridPolygonToPolygonCallback& ShapeUtil::_gridPolygonToPolygonCallback() {
    static GridPolygonToPolygonCallback callback;
    return callback;
}

// The angle stops one step short of the full turn, so the first point is not repeated: 4 corners
// give 0, 90, 180 and 270 degrees.
void ShapeUtil::AddCircle(Shape& shape, Vector2 center, float radius, int corners) {
    const float step = 2.0f * FloatMath::PI / static_cast<float>(corners);
    for (int i = 0; i < corners; ++i) {
        const float a = step * static_cast<float>(i);
        shape.AddPoint(center + Vector2Util::AngleToVectorX(a) * radius);
    }
}

// The sign of angleLength alone sets the direction; a negative length runs clockwise. With 4
// corners over half a turn the points lie at 0, 45, 90, 135 and 180 degrees from the start. The
// check also keeps the step from dividing by zero.
void ShapeUtil::AddArc(Shape& shape, Vector2 center, float radius, int corners, float startAngle, float angleLength,
                       bool isClockWise) {
    static_cast<void>(isClockWise);
    if (corners < 1) throw Platform::ArgumentOutOfRangeException("corners must be at least 1.");
    const float step = angleLength / static_cast<float>(corners);
    for (int i = 0; i <= corners; ++i) {
        const float a = startAngle + step * static_cast<float>(i);
        shape.AddPoint(center + Vector2Util::AngleToVectorX(a) * radius);
    }
}

void ShapeUtil::AddCircle4Outline(Shape& shape, Vector2 center1, float radius1, int corners1, Vector2 center2,
                                  float radius2, int corners2, Vector2 center3, float radius3, int corners3,
                                  Vector2 center4, float radius4, int corners4) {
    using Engine::Intersection;
    struct Circle {
        Vector2 center;
        float radius;
        int corners;
    };
    const Circle circles[4] = {{center1, radius1, corners1},
                               {center2, radius2, corners2},
                               {center3, radius3, corners3},
                               {center4, radius4, corners4}};
    // Pair k joins circle k (A) and circle k + 1 (B): the two crossing angles around each.
    struct Crossing {
        float a1, a2, b1, b2;
    };
    Crossing pairs[4];
    // All four pairs are solved before any point is added, so a pair that does not cross leaves
    // the shape unchanged.
    for (int k = 0; k < 4; ++k) {
        const Circle& a = circles[k];
        const Circle& b = circles[(k + 1) % 4];
        Crossing& c = pairs[k];
        if (Intersection::CircleCircle(a.center, a.radius, b.center, b.radius, c.a1, c.a2, c.b1, c.b2) !=
            Intersection::CircleResult::Yes)
            return;
    }
    for (int k = 0; k < 4; ++k) {
        // Adding 3 modulo 4 steps back by one without going negative: circle 0 takes pair 3, which
        // joins circles 3 and 0.
        const Crossing& previous = pairs[(k + 3) % 4];  // circle k is its B
        const Crossing& next = pairs[k];                // circle k is its A
        const float start = previous.b2;
        // The sweep has to go counter-clockwise even across angle zero: from 5.0 to 1.0 it is 1.0
        // + 6.283 - 5.0 = 2.283 radians, not -4.0.
        const float sweep = Engine::Trigonometry::GetAngleDelta(start, next.a1);
        const Circle& circle = circles[k];
        AddArc(shape, circle.center, circle.radius, circle.corners, start, sweep, false);
        // AddArc gave corners + 1 points; dropping the shared crossing leaves exactly corners
        // points per circle, and the last arc ends where the first began.
        shape.RemovePointLast();  // the next arc starts there
    }
}

// Draws a cubic curve from a point on one edge to a point on the other, with both inner control
// points on the corner. At its middle the point is 1/8 a + 3/4 corner + 1/8 b, so a right angle
// with a radius of 2 is cut 0.25 in along each edge.
void ShapeUtil::_createSmoothCorner(Shape& shape, Vector2 p0, Vector2 corner, Vector2 p2, float smoothRadius,
                                    int smoothIterations) {
    // The 0.49 keeps the two curves that share an edge from overlapping; a zero-length edge
    // starts its curve at the corner itself.
    auto endPoint = [&](Vector2 d) {
        // On an edge of length 10, a radius of 2 starts the curve 2 from the corner, while a
        // radius of 8 is capped at 4.9. The curve at the other end of the edge can take 4.9 too,
        // which leaves 0.2 between them.
        const float length = d.magnitude();
        if (smoothRadius > length * 0.49f || length == 0.0f) return corner - d * 0.49f;
        return corner - (d / length) * smoothRadius;
    };
    const Vector2 a = endPoint(corner - p0);
    const Vector2 b = endPoint(corner - p2);
    // At least 1, since the callers reject negative iterations. With 0 iterations only t = 0 and t
    // = 1 are used, which gives a straight bevel.
    const float steps = static_cast<float>(smoothIterations + 1);
    for (int i = 0; i <= smoothIterations + 1; ++i) {
        Vector2 point;
        Bezier::CalculateBezierPoint(point, a, corner, corner, b, static_cast<float>(i) / steps);
        shape.AddPoint(point);
    }
}

// Both checks run before the first point is added, so a rejected call leaves destination as it
// was. For a square with 2 iterations, closed gives 4 x 4 = 16 points and open gives 2 + 2 x 4 =
// 10.
void ShapeUtil::AddBezier(Shape& destination, const IShape& source, float smoothRadius, int smoothIterations,
                          bool closed) {
    const int n = source.PointCount();
    if (n < 2) throw Platform::ArgumentException("A smoothed outline needs at least two points.");
    if (smoothIterations < 0) throw Platform::ArgumentOutOfRangeException("smoothIterations must not be negative.");
    if (closed) {
        // The first and last points are each other's neighbours, so the indices wrap at both ends.
        for (int i = 0; i < n; ++i)
            _createSmoothCorner(destination, source.GetPoint(i == 0 ? n - 1 : i - 1), source.GetPoint(i),
                                source.GetPoint(i == n - 1 ? 0 : i + 1), smoothRadius, smoothIterations);
        return;
    }
    destination.AddPoint(source.GetPoint(0));
    // The end points have only one neighbour and are copied as they are; a two-point source skips
    // this loop and stays a plain segment.
    for (int i = 1; i < n - 1; ++i)
        _createSmoothCorner(destination, source.GetPoint(i - 1), source.GetPoint(i), source.GetPoint(i + 1),
                            smoothRadius, smoothIterations);
    destination.AddPoint(source.GetPoint(n - 1));
}

// isClosed applies to the holes as well as the outlines. Only outlines are built here; no
// triangulation is run on the copies. If one polygon fails, those already added stay in set.
void ShapeUtil::AddBezier(PolygonSet& set, const PolygonSet& source, float smoothRadius, int smoothIterations,
                          bool isClosed, ShapePool* pool) {
    ShapePool& shapes = pool != nullptr ? *pool : ShapePool::Instance();
    for (const std::shared_ptr<Polygon>& polygon : source.Polygons()) {
        const std::shared_ptr<Polygon> smoothed = shapes.Polygon();
        try {
            AddBezier(*smoothed, *polygon, smoothRadius, smoothIterations, isClosed);
            for (int h = 0; h < polygon->HolesCount(); ++h) {
                const std::shared_ptr<Polygon> hole = shapes.Polygon();
                // Attached before smoothing, so the Dispose below reaches it if AddBezier rejects
                // the hole.
                smoothed->AddHole(hole);
                AddBezier(*hole, *polygon->GetHole(h), smoothRadius, smoothIterations, isClosed);
            }
        } catch (...) {
            smoothed->Dispose();
            throw;
        }
        set.Add(smoothed);
    }
}

// Only one of the two distances matters per call: centerShift for larger shapes, margin for a
// single tile. Tile (3, 2) with normal (1, 1) and a shift of 0.5 gives (4, 3), its upper right
// corner; with 0.49 it gives (3.99, 2.99).
void ShapeUtil::FillShape(const Grid::GridShape& gridShape, Shape& shape, float margin, float centerShift) {
    if (!gridShape.IsUnitShape()) {
        const int count = gridShape.PointCount();
        for (int i = 0; i < count; ++i) {
            const Integer2& p = gridShape.GetPoint(i);
            const Integer2 n = gridShape.GetLinePointNormal(i);
            shape.AddPoint(Vector2(static_cast<float>(p.X) + 0.5f + static_cast<float>(n.X) * centerShift,
                                   static_cast<float>(p.Y) + 0.5f + static_cast<float>(n.Y) * centerShift));
        }
        return;
    }
    if (gridShape.PointCount() == 0) return;  // nothing to outline
    const Integer2& tile = gridShape.GetPoint(0);
    const Vector2 p(static_cast<float>(tile.X), static_cast<float>(tile.Y));
    // The four corners run counter-clockwise from the upper left: for tile (0, 0) and margin 0
    // they are (0, 1), (0, 0), (1, 0), (1, 1).
    shape.AddPoint(p + Vector2(margin, 1.0f - margin));
    shape.AddPoint(p + Vector2(margin, margin));
    shape.AddPoint(p + Vector2(1.0f - margin, margin));
    shape.AddPoint(p + Vector2(1.0f - margin, 1.0f - margin));
}

}  // namespace Kestrel::Geometry
