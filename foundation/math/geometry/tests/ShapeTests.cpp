/*
 * Exercises the pooled shapes, polygons and polygon sets: drawing circles, arcs and rounded
 * corners into them, tracing grid islands, cutting triangles and returning objects to the pool.
 * The helpers build a shape from a point list, read it back through IShape and measure the area a
 * polygon's triangles cover. Expected values come from small figures on whole-number coordinates.
 * The pool and the triangulation context are shared between calls, so some tests check that
 * nothing from an earlier use is left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/math/geometry/Polygon.h"
#include "foundation/math/geometry/PolygonSet.h"
#include "foundation/math/geometry/Shape.h"
#include "foundation/math/geometry/ShapePool.h"
#include "foundation/math/geometry/ShapeUtil.h"
#include "foundation/math/geometry/Triangulation.h"
#include "foundation/math/geometry/tests/GeometryTestSupport.h"
#include "foundation/math/grid/GridShape.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Geometry {
namespace {

using Platform::Vector2;
using namespace Kestrel::Testing;

V2s PointsOf(const IShape& shape) {
    V2s points;
    for (int i = 0; i < shape.PointCount(); ++i) points.push_back(shape.GetPoint(i));
    return points;
}

// A count mismatch ends only this helper, before expected could be read past its end; the calling
// test goes on.
void ExpectPoints(const IShape& shape, const V2s& expected, float tolerance = 1e-5f) {
    ASSERT_EQ(shape.PointCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < shape.PointCount(); ++i) ExpectNear(shape.GetPoint(i), expected[static_cast<std::size_t>(i)], tolerance);
}

// Keeps the order of the points, which decides the winding, and relies on the pool handing out
// empty shapes.
std::shared_ptr<Shape> ShapeOf(const V2s& points) {
    std::shared_ptr<Shape> shape = ShapePool::NewShape();
    for (const Vector2& p : points) shape->AddPoint(p);
    return shape;
}

// The area the polygon's triangles cover, over its combined points.
double CoveredArea(const Polygon& polygon) {
    // Stops at Count instead of copying the whole of Items, so that only points in use are
    // measured.
    const std::vector<Vector2> points(polygon.CombinedPoints.Items.begin(),
                                      polygon.CombinedPoints.Items.begin() + polygon.CombinedPoints.Count);
    return Kestrel::Testing::TriangleArea<Vector2>(points, polygon.Triangles());
}

TEST(ShapeTests, CirclesAndArcs) {
    const std::shared_ptr<Shape> circle = ShapePool::NewShape();
    // Four points at quarter turns, counter-clockwise from angle 0; the starting point is not
    // repeated at the end.
    ShapeUtil::AddCircle(*circle, Vector2(0, 0), 1, 4);
    ExpectPoints(*circle, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}});

    const std::shared_ptr<Shape> arc = ShapePool::NewShape();
    // An arc includes both ends, so two segments over half a turn give three points, at 0, 90 and
    // 180 degrees.
    ShapeUtil::AddArc(*arc, Vector2(0, 0), 1, 2, 0, 3.1415927f, false);
    ExpectPoints(*arc, {{1, 0}, {0, 1}, {-1, 0}});
    EXPECT_THROW(ShapeUtil::AddArc(*arc, Vector2(0, 0), 1, 0, 0, 1, false), Platform::ArgumentOutOfRangeException);

    const std::shared_ptr<Shape> empty = ShapePool::NewShape();
    // Removing from an empty shape is allowed and changes nothing.
    empty->RemovePointLast();
    EXPECT_EQ(empty->PointCount(), 0);
    // Going from three points to two also shows that the refused AddArc above added none.
    arc->RemovePointLast();
    EXPECT_EQ(arc->PointCount(), 2);
}

TEST(ShapeTests, SmoothedCorners) {
    struct Case {
        float radius;
        V2s expected;
    };
    // An open path keeps its two ends, and the corner (10, 0) is replaced by one point on each
    // edge. Radius 20 is cut to 0.49 * 10 = 4.9, giving 10 - 4.9 = 5.1. As the cap is below one
    // half, the cuts of two neighbouring corners cannot meet on their shared edge.
    const Case cases[] = {
        {1, {{0, 0}, {9, 0}, {10, 1}, {10, 10}}},
        {20, {{0, 0}, {5.1f, 0}, {10, 4.9f}, {10, 10}}},  // capped at 0.49 of each edge
    };
    const std::shared_ptr<Shape> source = ShapeOf({{0, 0}, {10, 0}, {10, 10}});
    for (const Case& c : cases) {
        const std::shared_ptr<Shape> smoothed = ShapePool::NewShape();
        ShapeUtil::AddBezier(*smoothed, *source, c.radius, 0, false);
        ExpectPoints(*smoothed, c.expected, 1e-4f);
    }

    // Closed: every corner gets iterations + 2 points; the middle one lies on the curve.
    const std::shared_ptr<Shape> square = ShapeOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::shared_ptr<Shape> round = ShapePool::NewShape();
    ShapeUtil::AddBezier(*round, *square, 2, 1, true);
    ASSERT_EQ(round->PointCount(), 4 * 3);
    ExpectNear(round->GetPoint(0), Vector2(0, 2));
    // The value fits a cubic curve with both inner control points on the corner: 0.125 * (0, 2) +
    // 0.125 * (2, 0). A quadratic curve would pass through (0.5, 0.5).
    ExpectNear(round->GetPoint(1), Vector2(0.25f, 0.25f));  // (0, 2) .. (0, 0) .. (2, 0) at t = 0.5
    ExpectNear(round->GetPoint(2), Vector2(2, 0));

    // A single point has no edge to round, so it is refused.
    const std::shared_ptr<Shape> one = ShapeOf({{1, 1}});
    EXPECT_THROW(ShapeUtil::AddBezier(*round, *one, 1, 0, true), Platform::ArgumentException);
}

TEST(ShapeTests, FourCircleOutline) {
    // Neighbouring centres are 2 apart and the radii add up to 3, so each circle crosses the next
    // one.
    const Vector2 c1(0, 0), c2(2, 0), c3(2, 2), c4(0, 2);
    const std::shared_ptr<Shape> outline = ShapePool::NewShape();
    ShapeUtil::AddCircle4Outline(*outline, c1, 1.5f, 8, c2, 1.5f, 6, c3, 1.5f, 8, c4, 1.5f, 6);
    ASSERT_EQ(outline->PointCount(), 8 + 6 + 8 + 6);
    // Every point lies on one circle and not inside any other: the outer outline.
    for (const Vector2& p : PointsOf(*outline)) {
        // A crossing point lies on two circles at once, hence at least one rather than exactly
        // one.
        int on = 0;
        for (const Vector2& c : {c1, c2, c3, c4}) {
            const float d = Vector2::Distance(p, c);
            EXPECT_GE(d, 1.5f - 1e-4f);
            if (std::abs(d - 1.5f) < 1e-4f) ++on;
        }
        EXPECT_GE(on, 1);
    }
    const std::shared_ptr<Shape> apart = ShapePool::NewShape();
    // The second circle is now 10 away from the first and about 8.2 from the third, so the ring of
    // crossings is broken and no point at all is added.
    ShapeUtil::AddCircle4Outline(*apart, c1, 1.5f, 8, Vector2(10, 0), 1.5f, 6, c3, 1.5f, 8, c4, 1.5f, 6);
    EXPECT_EQ(apart->PointCount(), 0);
}

TEST(ShapeTests, GridOutlines) {
    Grid::GridShape tile;
    // A lone tile is traced as the same position four times, once per corner. Tile (2, 3) covers x
    // 2..3 and y 3..4, and the inset of 0.01 pulls each corner inward.
    for (int i = 0; i < 4; ++i) tile.AddPoint(Integer2(2, 3));
    const std::shared_ptr<Shape> square = ShapePool::NewShape();
    ShapeUtil::FillShape(tile, *square, 0.01f, 0.5f);
    ExpectPoints(*square, {{2.01f, 3.99f}, {2.01f, 3.01f}, {2.99f, 3.01f}, {2.99f, 3.99f}});

    Grid::GridShape pair;  // two tiles side by side, as the island finder traces them
    // Each tile supplies the two corners on its own side: the repeated (0, 0) gives the left ones,
    // the repeated (1, 0) the right ones. Without an inset the result is the exact 2 x 1 box.
    for (const Integer2 p : {Integer2(0, 0), Integer2(0, 0), Integer2(1, 0), Integer2(1, 0)}) pair.AddPoint(p);
    const std::shared_ptr<Shape> box = ShapePool::NewShape();
    ShapeUtil::FillShape(pair, *box, 0, 0.5f);
    ExpectPoints(*box, {{0, 1}, {0, 0}, {2, 0}, {2, 1}});
}

TEST(ShapeTests, SquareWithSquareHoleIsTriangulatedAroundTheHole) {
    const std::shared_ptr<PolygonSet> set = ShapePool::NewSet();
    const std::shared_ptr<Polygon> polygon = ShapePool::NewPolygon();
    for (const Vector2 p : {Vector2(0, 0), Vector2(10, 0), Vector2(10, 10), Vector2(0, 10)}) polygon->AddPoint(p);
    // The hole runs clockwise, against the outline's direction.
    polygon->AddHole(ShapeOf({{3, 3}, {3, 7}, {7, 7}, {7, 3}}));
    Triangulation::Triangulate(*polygon);
    set->Add(polygon);

    int points = 0, triangles = 0;
    set->CalculatePointsAndTriangles(points, triangles);
    EXPECT_EQ(points, 8);
    // The count is of indexes, three per triangle: 8 points with one hole give 8 triangles.
    EXPECT_EQ(triangles, 24);
    EXPECT_EQ(polygon->CombinedPoints.Count, 8);
    // Combined points hold the outline first and the hole after it, so index 4 is the hole's first
    // point. Triangle indexes refer to this joint list.
    EXPECT_EQ(polygon->CombinedPoints[4], Vector2(3, 3));
    EXPECT_NEAR(CoveredArea(*polygon), 100.0 - 16.0, 1e-6);  // every triangle counter-clockwise
    EXPECT_EQ(polygon->TriangulationMode(), TriangulationMode::Polygon);

    const std::shared_ptr<Polygon> line = ShapePool::NewPolygon();
    for (const Vector2 p : {Vector2(0, 0), Vector2(1, 0), Vector2(2, 0)}) line->AddPoint(p);
    // Three points on one line enclose no area. The call throws and must leave the polygon without
    // triangles.
    EXPECT_THROW(Triangulation::Triangulate(*line), Platform::ArgumentException);
    EXPECT_TRUE(line->Triangles().empty());
    // The shared context is clean again for the next polygon.
    const std::shared_ptr<Polygon> triangle = ShapePool::NewPolygon();
    for (const Vector2 p : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)}) triangle->AddPoint(p);
    Triangulation::Triangulate(*triangle);
    EXPECT_EQ(triangle->Triangles(), (std::vector<int>{0, 1, 2}));
}

TEST(ShapeTests, DisposingASetReturnsTheWholeTree) {
    const std::shared_ptr<PolygonSet> set = ShapePool::NewSet();
    const std::shared_ptr<Polygon> polygon = ShapePool::NewPolygon();
    const std::shared_ptr<Shape> hole = ShapeOf({{1, 1}, {2, 1}, {2, 2}});
    polygon->AddPoint(Vector2(0, 0));
    polygon->AddHole(hole);
    polygon->AddTriangle({0, 1, 2});
    set->Add(polygon);
    set->Dispose();
    EXPECT_TRUE(set->Polygons().empty());
    // Equal pointers mean the very same object came back. The test still holds its own references,
    // so a newly allocated object cannot have the same address by chance.
    EXPECT_EQ(ShapePool::NewSet(), set);
    const std::shared_ptr<Polygon> again = ShapePool::NewPolygon();
    EXPECT_EQ(again, polygon);
    EXPECT_EQ(again->PointCount(), 0);
    EXPECT_EQ(again->HolesCount(), 0);
    EXPECT_TRUE(again->Triangles().empty());
    const std::shared_ptr<Shape> shape = ShapePool::NewShape();
    // The hole went back to the pool of shapes along with its polygon, and it comes back emptied.
    EXPECT_EQ(shape, hole);
    EXPECT_EQ(shape->PointCount(), 0);
}

TEST(ShapeTests, MisuseIsRefused) {
    const auto loose = std::make_shared<Polygon>();  // made by no pool
    loose->AddPoint(Vector2(1, 1));
    EXPECT_THROW(loose->Dispose(), Platform::InvalidOperationException);
    // The refusal comes before any clearing, so the polygon keeps its point.
    EXPECT_EQ(loose->PointCount(), 1);
    EXPECT_THROW(PolygonSet().Dispose(), Platform::InvalidOperationException);
    EXPECT_THROW(loose->Destroy(), Platform::NotImplementedException);
    EXPECT_THROW(PolygonSet().Destroy(), Platform::NotImplementedException);
    EXPECT_THROW(loose->GetHole(0), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(loose->GetSteinerPoint(0), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(loose->AddTriangles({}), Platform::NotImplementedException);
    EXPECT_THROW(loose->AddHole(nullptr), Platform::ArgumentNullException);
}

TEST(ShapeTests, SmoothedSetCopiesPolygonsAndHoles) {
    const std::shared_ptr<PolygonSet> source = ShapePool::NewSet();
    const std::shared_ptr<Polygon> polygon = ShapePool::NewPolygon();
    for (const Vector2 p : {Vector2(0, 0), Vector2(10, 0), Vector2(10, 10), Vector2(0, 10)}) polygon->AddPoint(p);
    polygon->AddHole(ShapeOf({{3, 3}, {3, 7}, {7, 7}}));
    source->Add(polygon);
    const std::shared_ptr<PolygonSet> smoothed = ShapePool::NewSet();
    ShapeUtil::AddBezier(*smoothed, *source, 1, 0, true);
    ASSERT_EQ(smoothed->Polygons().size(), 1u);
    const Polygon& copy = *smoothed->Polygons()[0];
    // With zero iterations each corner becomes two points: 4 * 2 = 8 for the outline and 3 * 2 = 6
    // for the hole.
    EXPECT_EQ(copy.PointCount(), 8);
    ASSERT_EQ(copy.HolesCount(), 1);
    EXPECT_EQ(copy.GetHole(0)->PointCount(), 6);
    // The source hole is a plain Shape, but its smoothed copy is made as a Polygon.
    EXPECT_NE(dynamic_cast<const Polygon*>(copy.GetHole(0).get()), nullptr);
}

TEST(ShapeTests, IslandsOfARingBecomeOnePolygonWithOneHole) {
    // A 3 x 3 ring of tiles and, apart from it, one single tile.
    auto filled = [](const Integer2& p, const int& gap) {
        // Eight tiles around the empty centre (1, 1). The single tile's column arrives as the
        // context value 5, which leaves columns 3 and 4 empty, so the two islands do not touch.
        const bool ring = p.X >= 0 && p.X <= 2 && p.Y >= 0 && p.Y <= 2 && !(p.X == 1 && p.Y == 1);
        return ring || (p.X == gap && p.Y == 0);
    };
    const std::shared_ptr<PolygonSet> set = ShapePool::NewSet();
    ShapeUtil::FillFromIslands(*set, Integer2(0, 0), Integer2(6, 4), 5, filled);
    ASSERT_EQ(set->Polygons().size(), 2u);
    const Polygon* ring = nullptr;
    const Polygon* single = nullptr;
    // Picks which pointer to set by the number of holes. With two polygons in the set, both
    // pointers end up non-null only if there is exactly one of each kind.
    for (const auto& p : set->Polygons()) (p->HolesCount() == 1 ? ring : single) = p.get();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(single, nullptr);
    // Nine tiles less the empty centre. The test never calls Triangulate itself, so the area also
    // shows that FillFromIslands has already made the triangles.
    EXPECT_NEAR(CoveredArea(*ring), 8.0, 0.05);
    EXPECT_NEAR(CoveredArea(*single), 1.0, 1e-5);
    // Comes last because ring and single point at polygons that this call empties and returns to
    // the pool.
    set->Dispose();
}

}  // namespace
}  // namespace Kestrel::Geometry
