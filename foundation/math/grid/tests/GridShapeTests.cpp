/*
 * Checks closed outlines of tile positions, polygons that carry holes, and the pools that lend
 * both out. Shapes are built from point lists and read back as point lists, so results compare as
 * plain values. Directions, normals and the inside test depend on vertex order, so several tests
 * reverse a shape and ask again. Clearing, disposing or returning a polygon also reaches its
 * holes; the pool tests prove a return by address, expecting the next object handed out to be the
 * one given back.
 */
#include "foundation/math/grid/GridShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/engine/TypedPoolContainer.h"
#include "foundation/math/grid/GridPolygon.h"
#include "foundation/math/grid/GridShapePool.h"
#include "foundation/math/grid/tests/GridTestSupport.h"

using Kestrel::Integer2;
using Kestrel::Side;
using Kestrel::Grid::GridPolygon;
using Kestrel::Grid::GridShape;
using Kestrel::Grid::GridShapePool;
using Kestrel::Grid::IGridShape;

namespace {

using Kestrel::Grid::Testing::Points;
using Kestrel::Grid::Testing::PointsOf;

// Made outside any pool, so disposing such a shape clears it and returns it nowhere.
std::shared_ptr<GridShape> Make(const Points& points) {
    auto shape = std::make_shared<GridShape>();
    for (const auto& p : points) shape->AddPoint(p);
    return shape;
}

// Gathers the direction of the side that leaves each vertex. The arriving direction is dropped, as
// it belongs to the vertex before.
std::vector<Side> Directions(const GridShape& shape) {
    std::vector<Side> result;
    for (int i = 0; i < shape.PointCount(); ++i) {
        Side to = Side::None, from = Side::None;
        shape.GetPointDirections(i, to, from);
        result.push_back(to);
    }
    return result;
}

// Scans one tile beyond the given size on each side, so a tile wrongly taken as inside shows up in
// the list. Results run row by row from the lowest, and expected lists must use that order.
Points InsideTiles(const GridShape& shape, int size) {
    Points inside;
    for (int y = -1; y <= size; ++y)
        for (int x = -1; x <= size; ++x)
            if (shape.IsInside(Integer2(x, y))) inside.emplace_back(x, y);
    return inside;
}

// Counter-clockwise from the top left corner, the order the island finder also gives.
const Points Square3{{0, 2}, {0, 0}, {2, 0}, {2, 2}};
const Points LShape{{0, 1}, {0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 1}};

// An outline that is no GridShape.
class ForeignShape : public IGridShape {
public:
    std::int32_t PointCount() const override { return 0; }
    const Integer2& GetPoint(std::int32_t) const override { return point_; }
    std::shared_ptr<IGridShape> Clone() const override { return std::make_shared<ForeignShape>(); }
    void OnTaken() override {}
    void Destroy() override {}
    void OnCreated(Kestrel::Pooling::IPool&) override {}
    // Only counts, so a test can tell whether a shape was disposed before an operation failed.
    void Dispose() override { ++disposed; }
    int disposed = 0;

private:
    Integer2 point_;
};

// The typed pools outlive a single test. Without the flush, an object left by one test could be
// handed out in the next and upset its address checks.
class GridShapeTest : public ::testing::Test {
protected:
    void TearDown() override {
        Kestrel::Pooling::TypedPoolContainer<GridShape>::Flush();
        Kestrel::Pooling::TypedPoolContainer<GridPolygon>::Flush();
    }
};

}  // namespace

TEST_F(GridShapeTest, UnitShapes) {
    // Three outlines without a usable direction: a single tile, a line of two vertices and no
    // vertices at all.
    for (const Points& points : {Points{{3, 4}, {3, 4}, {3, 4}, {3, 4}}, Points{{3, 4}, {5, 4}}, Points{}}) {
        auto shape = Make(points);
        EXPECT_TRUE(shape->IsUnitShape()) << points.size();
        EXPECT_FALSE(shape->IsInside(Integer2(3, 4)));
        // Without vertices there is no index 0 to ask about.
        if (points.empty()) continue;
        // Both start as Top, so None afterwards proves that the call wrote them.
        Side to = Side::Top, from = Side::Top;
        shape->GetPointDirections(0, to, from);
        EXPECT_EQ(to, Side::None);
        EXPECT_EQ(from, Side::None);
        EXPECT_EQ(shape->GetLinePointNormal(0), Integer2(0, 0));
    }
    // A unit shape keeps looking: a vertex that makes a real outline is seen at once.
    auto shape = Make({{0, 0}, {1, 0}});
    // Asked before the next vertex is added on purpose: an answer remembered from here would make
    // the last check fail.
    EXPECT_TRUE(shape->IsUnitShape());
    shape->AddPoint(Integer2(1, 1));
    EXPECT_FALSE(shape->IsUnitShape());
}

TEST_F(GridShapeTest, DirectionsOfRepeatedVerticesTurnCounterClockwise) {
    // The first and third sides have no length, so their direction follows from the one before by
    // a quarter turn counter-clockwise: Left turns to Bottom, and Right turns to Top.
    EXPECT_EQ(Directions(*Make({{0, 0}, {0, 0}, {1, 0}, {1, 0}})), (std::vector<Side>{Side::Bottom, Side::Right, Side::Top, Side::Left}));
    // Two sides have no length here. The third turns from Right to Top, and the closing one from
    // Top to Left.
    EXPECT_EQ(Directions(*Make(LShape)), (std::vector<Side>{Side::Bottom, Side::Right, Side::Top, Side::Left, Side::Top, Side::Left}));

    auto square = Make(Square3);
    Side to, from;
    square->GetPointDirections(0, to, from);
    EXPECT_EQ(to, Side::Bottom);
    // The arriving side is the closing one, from (2, 2) to (0, 2), which runs left.
    EXPECT_EQ(from, Side::Left);
    Integer2 start, end;
    Side direction;
    // Side 3 starts at the last vertex, so its end wraps round to vertex 0.
    square->GetSide(3, start, end, direction);
    EXPECT_EQ(start, Integer2(2, 2));
    EXPECT_EQ(end, Integer2(0, 2));
    EXPECT_EQ(direction, Side::Left);
}

TEST_F(GridShapeTest, NormalsAndShrink) {
    auto square = Make(Square3);
    // Each normal points diagonally out of its corner, one step on both axes.
    const Points normals{{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(square->GetLinePointNormal(i), normals[static_cast<std::size_t>(i)]);
        EXPECT_EQ(square->GetLineNormal(i), normals[static_cast<std::size_t>(i)]);
    }
    // Every vertex moves one step against its normal: (0, 2) less (-1, 1) is (1, 1). The 3 x 3
    // square shrinks to its centre tile, still with four vertices.
    square->Shrink();
    EXPECT_EQ(PointsOf(*square), (Points{{1, 1}, {1, 1}, {1, 1}, {1, 1}}));

    // Reversed, the point normals follow the new order and the line normals still point out.
    auto clockwise = Make(Square3);
    clockwise->SetIsClockwise(true);
    EXPECT_EQ(PointsOf(*clockwise), (Points{{2, 2}, {2, 0}, {0, 0}, {0, 2}}));
    EXPECT_EQ(clockwise->GetLinePointNormal(0), Integer2(-1, -1));
    EXPECT_EQ(clockwise->GetLineNormal(0), Integer2(1, 1));
    // Shrinking must go inwards in this order too. For (2, 2), taking away the line normal (1, 1)
    // gives (1, 1), while taking away the point normal (-1, -1) would give (3, 3).
    clockwise->Shrink();
    EXPECT_EQ(PointsOf(*clockwise), (Points{{1, 1}, {1, 1}, {1, 1}, {1, 1}}));
}

TEST_F(GridShapeTest, InsideDependsOnTheVertexOrder) {
    auto square = Make(Square3);
    // Counter-clockwise, the columns x = 0 and x = 2 on the outline do not count as inside. The
    // same square reversed counts all nine tiles.
    EXPECT_EQ(InsideTiles(*square, 3), (Points{{1, 0}, {1, 1}, {1, 2}}));
    square->SetIsClockwise(true);
    Points all;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) all.emplace_back(x, y);
    EXPECT_EQ(InsideTiles(*square, 3), all);
    EXPECT_TRUE(square->IsRectangleInside(Integer2(0, 0), Integer2(2, 2)));
    // Both corners are included, so a rectangle reaching column 3 sticks out of a square that ends
    // at column 2.
    EXPECT_FALSE(square->IsRectangleInside(Integer2(0, 0), Integer2(3, 2)));
    EXPECT_TRUE(square->IsRectangleInside(Integer2(5, 5), Integer2(4, 4)));  // empty

    // Setting the same value again changes nothing.
    square->SetIsClockwise(true);
    // The setter reverses the vertices only on a change. If it reversed on each call, this would
    // be the counter-clockwise order again.
    EXPECT_EQ(PointsOf(*square), (Points{{2, 2}, {2, 0}, {0, 0}, {0, 2}}));

    EXPECT_EQ(InsideTiles(*Make(LShape), 3), (Points{{0, 0}, {1, 0}, {0, 1}}));
}

TEST_F(GridShapeTest, CopyAndClone) {
    auto square = Make(Square3);
    square->SetIsClockwise(true);
    square->IsUnitShape();  // directions up to date, copied along
    auto copy = std::make_shared<GridShape>();
    // A leftover vertex, to show that copying replaces the target's points and does not append to
    // them.
    copy->AddPoint(Integer2(9, 9));
    square->CopyTo(*copy);
    EXPECT_EQ(PointsOf(*copy), PointsOf(*square));
    EXPECT_TRUE(copy->IsClockwise());
    EXPECT_EQ(copy->GetLineNormal(0), square->GetLineNormal(0));

    ForeignShape foreign;
    // The target must be a GridShape, because more than the interface offers is copied, such as
    // the orientation.
    EXPECT_THROW(square->CopyTo(foreign), Platform::InvalidCastException);

    const auto clone = square->Clone();
    EXPECT_EQ(PointsOf(*clone), PointsOf(*square));
    EXPECT_NE(clone.get(), square.get());
}

TEST_F(GridShapeTest, PolygonHoles) {
    GridPolygon polygon;
    EXPECT_EQ(polygon.HolesCount(), 0);
    EXPECT_THROW(polygon.GetHole(0), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(polygon.AddHole(nullptr), Platform::ArgumentNullException);
    // These holes are no real outlines. Their point lists only mark which hole is which.
    polygon.AddHole(Make({{1, 1}, {1, 2}}));
    polygon.AddHole(Make({{5, 5}}));
    EXPECT_EQ(polygon.HolesCount(), 2);
    EXPECT_EQ(PointsOf(*polygon.GetHole(1)), (Points{{5, 5}}));
    EXPECT_THROW(polygon.GetHole(2), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(polygon.GetHole(-1), Platform::ArgumentOutOfRangeException);

    // Copying into a polygon with no hole list gives it clones of every hole.
    for (const auto& p : Square3) polygon.AddPoint(p);
    GridPolygon target;
    polygon.CopyTo(target);
    EXPECT_EQ(PointsOf(target), Square3);
    ASSERT_EQ(target.HolesCount(), 2);
    // Different addresses: the holes are cloned, not shared, so clearing one polygon leaves the
    // other's holes alone.
    EXPECT_NE(target.GetHole(0).get(), polygon.GetHole(0).get());
    EXPECT_EQ(PointsOf(*target.GetHole(0)), (Points{{1, 1}, {1, 2}}));

    // A polygon with holes cannot be copied into a plain shape; the shape stays as it was.
    auto plain = Make({{7, 7}});
    // The kind of target is checked before anything is written, which is why its single point
    // survives.
    EXPECT_THROW(polygon.CopyTo(*plain), Platform::InvalidCastException);
    EXPECT_EQ(PointsOf(*plain), (Points{{7, 7}}));

    // Clearing disposes the holes; holes that no pool made are only cleared.
    const auto hole = polygon.GetHole(0);
    polygon.Clear();
    EXPECT_EQ(polygon.HolesCount(), 0);
    EXPECT_EQ(polygon.PointCount(), 0);
    EXPECT_EQ(hole->PointCount(), 0);

    auto foreign = std::make_shared<ForeignShape>();
    polygon.AddHole(foreign);
    // Clearing refuses a hole that is no GridShape, and does so before disposing it, as the count
    // of 0 shows.
    EXPECT_THROW(polygon.Clear(), Platform::InvalidCastException);
    EXPECT_EQ(foreign->disposed, 0);
}

TEST_F(GridShapeTest, PooledClonesKeepTheirKind) {
    auto polygon = GridShapePool::Instance().GetPolygon();
    for (const auto& p : Square3) polygon->AddPoint(p);
    polygon->AddHole(Make({{1, 1}, {1, 1}, {1, 1}, {1, 1}}));

    const auto clone = polygon->CloneFromPool();
    // The clone is handed out under a more general type, so only a cast shows that it is still a
    // polygon and kept its holes.
    auto* clonedPolygon = dynamic_cast<GridPolygon*>(clone.get());
    ASSERT_NE(clonedPolygon, nullptr);
    EXPECT_EQ(PointsOf(*clonedPolygon), Square3);
    ASSERT_EQ(clonedPolygon->HolesCount(), 1);
    EXPECT_EQ(PointsOf(*clonedPolygon->GetHole(0)), (Points{{1, 1}, {1, 1}, {1, 1}, {1, 1}}));

    // Disposed, the pooled clone goes back to its pool cleared, and its hole (a plain clone
    // that no pool made) is cleared with it.
    const auto hole = clonedPolygon->GetHole(0);
    clone->Dispose();
    EXPECT_EQ(clone->PointCount(), 0);
    EXPECT_EQ(hole->PointCount(), 0);
    // The disposed clone is the next one lent out, so this call fills the same object again.
    EXPECT_EQ(polygon->CloneFromPool().get(), clone.get());

    auto shape = GridShapePool::Instance().GetShape();
    shape->AddPoint(Integer2(1, 2));
    const auto shapeClone = shape->CloneFromPool();
    // A plain shape must not be cloned into a polygon; the two kinds are pooled apart.
    EXPECT_EQ(dynamic_cast<GridPolygon*>(shapeClone.get()), nullptr);
    EXPECT_EQ(PointsOf(*shapeClone), (Points{{1, 2}}));
}

TEST_F(GridShapeTest, ShapePoolTakesBackPolygonsAndHoles) {
    // A pool of its own, so that the address checks do not depend on what the shared pool holds.
    GridShapePool pool;
    auto polygon = pool.GetPolygon();
    auto hole = pool.GetShape();
    hole->AddPoint(Integer2(1, 1));
    polygon->AddPoint(Integer2(0, 0));
    polygon->AddHole(hole);

    // Returns the polygon and its holes together. The holes are taken off first as far as a caller
    // can tell: the polygon comes back with none, and each object is empty.
    pool.ReturnPolygonAndHoleShapes(polygon);
    EXPECT_EQ(polygon->HolesCount(), 0);
    EXPECT_EQ(polygon->PointCount(), 0);
    EXPECT_EQ(hole->PointCount(), 0);
    EXPECT_EQ(pool.GetShape().get(), hole.get());
    EXPECT_EQ(pool.GetPolygon().get(), polygon.get());
    EXPECT_THROW(pool.ReturnPolygonAndHoleShapes(nullptr), Platform::ArgumentNullException);

    // Disposing a pooled polygon returns it and its pooled holes to the pools that made them.
    auto disposed = pool.GetPolygon();
    auto pooledHole = pool.GetShape();
    disposed->AddHole(pooledHole);
    // Dispose needs no pool argument, since a pooled object goes back to the pool that made it.
    disposed->Dispose();
    EXPECT_EQ(pool.GetShape().get(), pooledHole.get());
    EXPECT_EQ(pool.GetPolygon().get(), disposed.get());

    auto foreignHolder = pool.GetPolygon();
    foreignHolder->AddHole(std::make_shared<ForeignShape>());
    EXPECT_THROW(pool.ReturnPolygonAndHoleShapes(foreignHolder), Platform::InvalidCastException);
    // The refusal comes before any change, so the polygon still has its hole afterwards.
    EXPECT_EQ(foreignHolder->HolesCount(), 1);
}
