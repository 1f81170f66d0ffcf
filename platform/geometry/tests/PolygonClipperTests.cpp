/*
 * Exercises PolygonClipper with small boxes whose result areas can be worked out by hand. Results
 * are compared by summed signed area: holes wind against their outlines and so subtract
 * themselves, and neither the order of the paths nor their starting points matter. Other cases
 * cover runs with nothing to clip, and paths refused by a false return or an exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/geometry/PolygonClipper.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

// Counter-clockwise with y up when x0 < x1 and y0 < y1, so SignedArea of such a box is positive.
IntPath Box(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

double SignedArea(const IntPath& path) {
    double sum = 0.0;
    // Shoelace sum in which j trails i and starts at the last point, so the closing edge is
    // counted. Box(0, 0, 10, 10) sums to 200 and gives 100. The casts come before the products,
    // which could overflow 64-bit integers for large coordinates.
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        sum += static_cast<double>(path[j].X) * static_cast<double>(path[i].Y) -
               static_cast<double>(path[i].X) * static_cast<double>(path[j].Y);
    return sum * 0.5;
}

TEST(PolygonClipperTests, EvenOddClipsCancelWhereTheyOverlap) {
    PolygonClipper clipper;
    ASSERT_TRUE(clipper.AddPath(Box(0, 0, 10, 10), PolyType::Subject, true));
    ASSERT_TRUE(clipper.AddPath(Box(2, 2, 8, 8), PolyType::Clip, true));
    ASSERT_TRUE(clipper.AddPath(Box(0, 5, 10, 10), PolyType::Clip, true));
    IntPaths solution{{{1, 1}}};  // replaced, not appended to
    ASSERT_TRUE(clipper.Execute(ClipType::Difference, solution, PolyFillType::EvenOdd));
    double area = 0.0;
    for (const IntPath& path : solution) area += SignedArea(path);
    // The lower U (32) and, inside both clips, the upper part of the inner square (18).
    EXPECT_DOUBLE_EQ(area, 100.0 / 2 - 6.0 * 3.0 + 6.0 * 3.0);
}

TEST(PolygonClipperTests, DifferenceOfNestedSquaresGivesOutlineAndHole) {
    PolygonClipper clipper;
    clipper.AddPath(Box(0, 0, 10, 10), PolyType::Subject, true);
    clipper.AddPath(Box(2, 2, 8, 8), PolyType::Clip, true);
    IntPaths solution;
    ASSERT_TRUE(clipper.Execute(ClipType::Difference, solution));
    ASSERT_EQ(solution.size(), 2u);
    // 100 for the outline minus 36 for the hole.
    EXPECT_DOUBLE_EQ(SignedArea(solution[0]) + SignedArea(solution[1]), 64.0);  // holes wind the other way
}

TEST(PolygonClipperTests, NothingToClipIsAnEmptySuccess) {
    PolygonClipper clipper;
    IntPaths solution{{{1, 1}}};
    EXPECT_TRUE(clipper.Execute(ClipType::Difference, solution));
    EXPECT_TRUE(solution.empty());
    clipper.AddPath(Box(0, 0, 10, 10), PolyType::Subject, true);
    // The path just added is forgotten, so the next Execute takes the same route as the first.
    clipper.Clear();
    EXPECT_TRUE(clipper.Execute(ClipType::Difference, solution));
    EXPECT_TRUE(solution.empty());
    // A path is present this time, so the library itself runs and has to succeed with no output.
    clipper.AddPath(Box(0, 0, 10, 10), PolyType::Clip, true);  // only a clip: nothing left
    EXPECT_TRUE(clipper.Execute(ClipType::Difference, solution));
    EXPECT_TRUE(solution.empty());
}

TEST(PolygonClipperTests, BadPaths) {
    PolygonClipper clipper;
    EXPECT_FALSE(clipper.AddPath({{0, 0}, {5, 5}}, PolyType::Subject, true));
    EXPECT_FALSE(clipper.AddPath({{0, 0}, {5, 5}, {10, 10}}, PolyType::Subject, true));  // no area
    EXPECT_THROW(clipper.AddPath(Box(0, 0, 1, 1), PolyType::Clip, false), ArgumentException);
    // MaxCoordinate is about half the 64-bit limit, so neither adding one nor negating the sum
    // overflows.
    const std::int64_t tooFar = PolygonClipper::MaxCoordinate + 1;
    EXPECT_THROW(clipper.AddPath(Box(0, 0, tooFar, 1), PolyType::Subject, true), ArgumentOutOfRangeException);
    EXPECT_THROW(clipper.AddPath(Box(-tooFar, 0, 1, 1), PolyType::Subject, true), ArgumentOutOfRangeException);
    // The limit itself is accepted, and the clipper still works after the refusals above.
    EXPECT_TRUE(clipper.AddPath(Box(0, 0, PolygonClipper::MaxCoordinate, 1), PolyType::Subject, true));
}

}  // namespace
}  // namespace Platform
