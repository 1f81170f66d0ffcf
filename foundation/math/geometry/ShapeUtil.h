#pragma once
// Builders that append points to shapes: circles, arcs, the outline of four chained circles,
// outlines with smoothed corners, tile-grid outlines, and the polygons of a tile area's islands.
// Angles are radians, counter-clockwise from +x. Main thread only.

#include <concepts>
#include <utility>

#include "foundation/core/util/Callbacks.h"
#include "foundation/math/geometry/IShape.h"
#include "foundation/math/geometry/Polygon.h"
#include "foundation/math/geometry/PolygonSet.h"
#include "foundation/math/geometry/Shape.h"
#include "foundation/math/geometry/ShapePool.h"
#include "foundation/math/grid/GridIslandFinder.h"
#include "foundation/math/grid/GridPolygon.h"
#include "foundation/math/grid/GridShape.h"
#include "foundation/math/grid/GridShapePool.h"
#include "foundation/math/numbers/Integer2.h"
#include "platform/engine/Vector2.h"

namespace Kestrel::Geometry {

// Turns each island of the island finder into a triangulated polygon of Set.
class GridPolygonToPolygonCallback final : public ActionCallback<Grid::GridPolygon> {
public:
    PolygonSet* Set = nullptr;

    // The outline through the tile edges, each hole just inside its tiles' edges; the polygon is
    // triangulated with the shared context and added to Set. On an error the polygon goes back
    // to its pool. InvalidCastException for a hole that is not a grid shape.
    void Invoke(const Grid::GridPolygon& gridPolygon) override;
};

struct ShapeUtil {
    using Vector2 = Platform::Vector2;

    ShapeUtil() = delete;

    // corners points, the first on the +x side of the centre.
    static void AddCircle(Shape& shape, Vector2 center, float radius, int corners);
    // corners + 1 points from startAngle over angleLength, both ends included. isClockWise is
    // not used. ArgumentOutOfRangeException for fewer than one corner.
    static void AddArc(Shape& shape, Vector2 center, float radius, int corners, float startAngle, float angleLength,
                       bool isClockWise);
    // The outer outline of the circles chained 1-2-3-4-1 (corners1 + ... + corners4 points);
    // nothing when a neighbouring pair does not cross.
    static void AddCircle4Outline(Shape& shape, Vector2 center1, float radius1, int corners1, Vector2 center2,
                                  float radius2, int corners2, Vector2 center3, float radius3, int corners3,
                                  Vector2 center4, float radius4, int corners4);
    // The source outline with each corner replaced by smoothIterations + 2 points of a Bezier
    // curve through it; an open outline keeps its end points. ArgumentException for a source of
    // fewer than two points.
    static void AddBezier(Shape& destination, const IShape& source, float smoothRadius, int smoothIterations,
                          bool closed);
    // A smoothed copy of every polygon of source, and of its holes, from pool (the shared one when
    // none is given), added to set.
    static void AddBezier(PolygonSet& set, const PolygonSet& source, float smoothRadius, int smoothIterations,
                          bool isClosed, ShapePool* pool = nullptr);
    // The outline of a tile-grid shape: through the tile centres pushed out along each vertex
    // normal by centerShift (0.5 reaches the tile edge); a single tile as its square inset by
    // margin.
    static void FillShape(const Grid::GridShape& gridShape, Shape& shape, float margin, float centerShift);

    // Adds to set one triangulated polygon per island of the filled tiles of min..max.
    // tileChecker(tile, context) tells whether a tile is filled; the islands' grid polygons come
    // from gridShapePool (the island finder's shared pool when none is given). Not reentrant.
    template <class C, class F>
    requires std::predicate<F&, const Integer2&, C&>
    static void FillFromIslands(PolygonSet& set, const Integer2& min, const Integer2& max, C&& context, F&& tileChecker,
                                Grid::GridShapePool* gridShapePool = nullptr) {
        GridPolygonToPolygonCallback& callback = _gridPolygonToPolygonCallback();
        const SetScope scope(callback, set);
        Grid::GridIslandFinder::Instance().FindIslands(min, max, std::forward<C>(context), std::forward<F>(tileChecker),
                                                       callback, gridShapePool);
    }

private:
    static GridPolygonToPolygonCallback& _gridPolygonToPolygonCallback();

    // Points the callback at a set for one search and back at the previous one after it.
    class SetScope {
    public:
        SetScope(GridPolygonToPolygonCallback& callback, PolygonSet& set) noexcept
            : _callback(callback), _previous(callback.Set) {
            callback.Set = &set;
        }
        ~SetScope() { _callback.Set = _previous; }
        SetScope(const SetScope&) = delete;
        SetScope& operator=(const SetScope&) = delete;

    private:
        GridPolygonToPolygonCallback& _callback;
        PolygonSet* _previous;
    };

    static void _createSmoothCorner(Shape& shape, Vector2 p0, Vector2 corner, Vector2 p2, float smoothRadius,
                                    int smoothIterations);
};

}  // namespace Kestrel::Geometry
