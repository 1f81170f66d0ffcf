/*
 * Checks the path from a triangle index list to an ordered outline: edges are listed triangle by
 * triangle, those shared by two triangles are dropped, and the rest are chained so that each
 * starts where the last one ended.
 */
#include "foundation/math/geometry/EdgeHelper.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Util {
namespace {

using Edge = EdgeHelper::Edge;
using Edges = std::vector<Edge>;

TEST(EdgeHelperTests, TwoTrianglesGiveTheirBoundaryAsOneLoop) {
    const int indices[] = {0, 1, 2, 2, 1, 3};
    const Edges edges = EdgeHelper::GetEdges(indices);
    // The third number is where the edge's triangle starts in the index list, so the second
    // triangle's edges carry 3.
    EXPECT_EQ(edges, (Edges{{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {2, 1, 3}, {1, 3, 3}, {3, 2, 3}}));
    const Edges boundary = EdgeHelper::FindBoundary(edges);
    // 1-2 and 2-1 are one edge in opposite directions, so both go.
    EXPECT_EQ(boundary, (Edges{{0, 1, 0}, {2, 0, 0}, {1, 3, 3}, {3, 2, 3}}));
    EXPECT_EQ(EdgeHelper::SortEdges(boundary), (Edges{{0, 1, 0}, {1, 3, 3}, {3, 2, 3}, {2, 0, 0}}));
}

TEST(EdgeHelperTests, ClosedFanLosesEveryInnerEdge) {
    // Four triangles around centre 4 of the square 0..3.
    const int indices[] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    const Edges sorted = EdgeHelper::SortEdges(EdgeHelper::FindBoundary(EdgeHelper::GetEdges(indices)));
    EXPECT_EQ(sorted, (Edges{{0, 1, 0}, {1, 2, 3}, {2, 3, 6}, {3, 0, 9}}));
}

TEST(EdgeHelperTests, SmallAndBrokenInput) {
    EXPECT_TRUE(EdgeHelper::FindBoundary({}).empty());
    EXPECT_EQ(EdgeHelper::FindBoundary({{1, 2, 0}}), (Edges{{1, 2, 0}}));
    EXPECT_TRUE(EdgeHelper::GetEdges({}).empty());
    // Five indices leave the second triangle incomplete.
    const int trailing[] = {0, 1, 2, 2, 1};
    EXPECT_THROW(EdgeHelper::GetEdges(trailing), Platform::ArgumentException);
}

}  // namespace
}  // namespace Corvane::Lib::Util
