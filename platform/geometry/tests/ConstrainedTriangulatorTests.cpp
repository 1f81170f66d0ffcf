/*
 * Checks triangulations by their properties instead of a fixed triangle list: ExpectCover wants
 * valid point numbers, counter-clockwise triangles and the right total area, so any correct split
 * passes. The cases cover a clockwise outline, a concave outline with two holes, reuse of one
 * triangulator, and refused input that must leave the output alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/geometry/ConstrainedTriangulator.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

// Twice the signed area of the triangle a, b, c, positive when it is counter-clockwise with y up:
// (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
double Cross(const std::vector<RealPoint>& p, int a, int b, int c) {
    return (p[b].X - p[a].X) * (p[c].Y - p[a].Y) - (p[b].Y - p[a].Y) * (p[c].X - p[a].X);
}

// The triangles are counter-clockwise, use valid point numbers and cover the given area.
void ExpectCover(const std::vector<RealPoint>& points, const std::vector<int>& triangles, double area) {
    // Fatal, because the loop reads three numbers at a time and would otherwise run past the end.
    ASSERT_EQ(triangles.size() % 3, 0u);
    double sum = 0.0;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            // Fatal as well: Cross indexes the points with these numbers.
            ASSERT_GE(triangles[t + c], 0);
            ASSERT_LT(triangles[t + c], static_cast<int>(points.size()));
        }
        const double cross = Cross(points, triangles[t], triangles[t + 1], triangles[t + 2]);
        EXPECT_GT(cross, 0.0);
        sum += cross * 0.5;
    }
    EXPECT_NEAR(sum, area, 1e-9);
}

TEST(ConstrainedTriangulatorTests, ClockwiseSquareGivesTwoCounterClockwiseTriangles) {
    const std::vector<RealPoint> points{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int rings[] = {4};
    std::vector<int> triangles{7, 7, 7};  // appended to
    ConstrainedTriangulator triangulator;
    triangulator.Triangulate(points, rings, triangles);
    ASSERT_EQ(triangles.size(), 9u);
    // Drops the numbers that were there before the call; a 7 would fail the range check against
    // four points.
    triangles.erase(triangles.begin(), triangles.begin() + 3);
    ExpectCover(points, triangles, 1.0);
}

TEST(ConstrainedTriangulatorTests, HolesAreLeftOutAndNumbersFollowTheRings) {
    // Outline counter-clockwise, holes clockwise; a concave outline too.
    const std::vector<RealPoint> points{{0, 0}, {10, 0}, {10, 10}, {5, 6}, {0, 10},  // outline
                                        {1, 1}, {1, 3},  {3, 3},   {3, 1},           // hole 1
                                        {7, 1}, {7, 3},  {9, 3},   {9, 1}};          // hole 2
    const int rings[] = {5, 4, 4};
    // The notch at (5, 6) is a triangle of base 10 and height 4, so the outline covers 100 - 20 =
    // 80. Each 2 by 2 hole takes away 4, which leaves 72.
    const double outline = 100.0 - 0.5 * 10 * 4;
    ConstrainedTriangulator triangulator;
    std::vector<int> triangles;
    triangulator.Triangulate(points, rings, triangles);
    ExpectCover(points, triangles, outline - 4.0 - 4.0);
    // The same context serves the next polygon afresh.
    std::vector<int> again;
    triangulator.Triangulate(points, rings, again);
    // Exact equality asks for the same triangles in the same order, not just the same cover.
    EXPECT_EQ(again, triangles);
}

TEST(ConstrainedTriangulatorTests, BadInputIsRefusedAndLeavesTheOutput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<RealPoint> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<RealPoint> withNan{{0, 0}, {1, 0}, {nan, 1}, {0, 1}};
    const int four[] = {4};
    // The sizes add up to the four points, so only the rule of three points a ring can refuse
    // them. The single ring of three below is long enough but leaves one point over.
    const int twoTwo[] = {2, 2};
    const int three[] = {3};
    ConstrainedTriangulator triangulator;
    std::vector<int> triangles{1, 2, 3};
    EXPECT_THROW(triangulator.Triangulate(square, std::span<const int>(), triangles), ArgumentException);
    EXPECT_THROW(triangulator.Triangulate(square, twoTwo, triangles), ArgumentException);
    EXPECT_THROW(triangulator.Triangulate(square, three, triangles), ArgumentException);
    EXPECT_THROW(triangulator.Triangulate(withNan, four, triangles), ArgumentException);
    EXPECT_EQ(triangles, (std::vector<int>{1, 2, 3}));
    triangulator.Triangulate(square, four, triangles);  // still usable
    // The three old numbers plus two triangles of three.
    EXPECT_EQ(triangles.size(), 9u);
}

}  // namespace
}  // namespace Platform
