/*
 * Covers the distance helpers in their float, 32-bit integer and fixed-point forms. Many of them
 * return a verdict and also write the measured distance through a reference, so the tests check
 * when that output is written as well as the verdict. The limits of the comparisons are squared
 * for the functions with Square in their name and plain for the others. The last test follows a
 * moving point whose previous delta is state held by the caller.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/math/numbers/Distance.h"

namespace Kestrel {
namespace {

using Platform::Vector2;
using Platform::Vector3;

Scalar2 S(std::int32_t x, std::int32_t y) { return {FInt(x), FInt(y)}; }

TEST(DistanceFloat, PointToSegmentClampsToTheEnds) {
    const struct {
        // The projection is held between v and w: for p = (7, -4) the nearest point is the end (4,
        // 0), and the offset (3, -4) has length 5.
        Vector2 v, w, p;
        float expected;
    } cases[] = {
        {{0, 0}, {4, 0}, {2, 3}, 3},  {{0, 0}, {4, 0}, {-3, 4}, 5}, {{0, 0}, {4, 0}, {7, -4}, 5},
        {{1, 1}, {1, 1}, {9, 9}, 0},  {{1, 1}, {1, 1}, {1, 1}, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Distance::PointToLineDistance(c.v, c.w, c.p), c.expected);
}

TEST(DistanceFloat, ComparisonsOverChosenAxes) {
    float sq = 0;
    // The limit is a plain distance, yet sq receives the squared one, 9 + 16 = 25. The XY form
    // further down writes the root, 5, into its output instead.
    EXPECT_TRUE(Distance::IsLessOrEqual({0, 0}, {3, 4}, 5, sq));
    EXPECT_FLOAT_EQ(sq, 25);
    EXPECT_FALSE(Distance::IsMore({0, 0}, {3, 4}, 5));
    EXPECT_TRUE(Distance::IsMore({0, 0}, {3, 4}, 4.99f, sq));

    const Vector3 a(0, 0, 0), b(3, 4, 100);
    float rooted = 0;
    EXPECT_TRUE(Distance::XYIsLessOrEqual(a, b, 5));
    EXPECT_TRUE(Distance::XYIsLessOrEqual(a, b, 5, rooted));
    EXPECT_FLOAT_EQ(rooted, 5);
    EXPECT_TRUE(Distance::XZIsMore(a, b, 99));
    EXPECT_FALSE(Distance::XYIsMore(a, b, 5, rooted));
    EXPECT_FLOAT_EQ(Distance::GetXZ(a, {3, 1, 4}), 5);
    EXPECT_TRUE(Distance::AnyAxisIsMoreXY(a, {0.5f, 2, 0}, 1));
    // Both offsets in the plane equal the limit in size, and equal is not more; the z offset of 50
    // is left out.
    EXPECT_FALSE(Distance::AnyAxisIsMoreXY(a, {1, -1, 50}, 1));
}

// 46341 squared is 2147488281, which is 2^31 + 4633, so the wrapped sum is the least 32-bit value
// plus 4633. The conversion to float comes after the wrap and does not prevent it.
TEST(DistanceInteger, SumsOfSquaresWrapIn32Bits) {
    EXPECT_FLOAT_EQ(Distance::Square({1, 1}, {4, 5}), 25);
    EXPECT_EQ(Distance::Square<FInt>({1, 1}, {4, 5}), FInt(25));
    EXPECT_FLOAT_EQ(Distance::Get({1, 1}, {4, 5}), 5);
    EXPECT_EQ(Distance::Get<FInt>({1, 1}, {4, 5}), FInt(5));
    // 46341 squared passes 2^31 - 1.
    EXPECT_FLOAT_EQ(Distance::Square({0, 0}, {46341, 0}), static_cast<float>(INT32_MIN + 4633));
}

TEST(DistanceFixed, SquaredDistanceAndDelta) {
    FInt distance;
    Scalar2 delta;
    Distance::SquareAndDelta(S(1, 2), S(4, 6), distance, delta);
    EXPECT_EQ(distance, FInt(25));
    EXPECT_EQ(delta, S(3, 4));
    Distance::Get(S(1, 2), S(4, 6), distance);
    EXPECT_EQ(distance, FInt(5));
    // Both ends of the range belong to it: 25 lies within 25 to 25. The next call shows that the
    // distance is written even when the answer is false.
    EXPECT_TRUE(Distance::SquareIsInRange(S(0, 0), S(3, 4), FInt(25), FInt(25)));
    EXPECT_FALSE(Distance::SquareIsInRange(S(0, 0), S(3, 4), FInt(0), FInt(24), distance));
    EXPECT_EQ(distance, FInt(25));
    EXPECT_TRUE(Distance::SquareIsLessOrEqual(S(0, 0), S(3, 4), FInt(25)));
}

TEST(DistanceFixed, TryGetLessWritesOnlyWhereItSays) {
    // The same variable is the limit and the output, so a failed call changes the limit for the
    // next one: after the first call the bar is 25, no longer 10. The forms ending in Only leave
    // it alone on failure.
    FInt held = FInt(10);
    EXPECT_FALSE(Distance::SquareTryGetLess(S(0, 0), S(3, 4), held));
    EXPECT_EQ(held, FInt(25));  // overwritten although not less
    EXPECT_TRUE(Distance::SquareTryGetLess(S(0, 0), S(1, 1), held));
    EXPECT_EQ(held, FInt(2));

    FInt best = FInt(10);
    EXPECT_FALSE(Distance::SquareTryGetLessOnly(S(0, 0), S(3, 4), best));
    EXPECT_EQ(best, FInt(10));
    EXPECT_FALSE(Distance::SquareTryGetLessOnly(S(0, 0), S(1, 3), best));
    // 1 + 9 equals the held 10, so the strict form refuses it and this one accepts it.
    EXPECT_TRUE(Distance::SquareTryGetLessOrEqualOnly(S(0, 0), S(1, 3), best));
    EXPECT_EQ(best, FInt(10));
    EXPECT_TRUE(Distance::SquareTryGetLessOnly(S(0, 0), S(1, 2), best));
    EXPECT_EQ(best, FInt(5));

    FInt out;
    EXPECT_FALSE(Distance::SquareTryGetLess(S(0, 0), S(3, 4), FInt(25), out));
    EXPECT_EQ(out, FInt(25));
}

TEST(DistanceFixed, ReachedDestinationOnPassingStoppingOrMovingAway) {
    const Scalar2 dest = S(10, 0);
    Scalar2 lastDelta = S(0, 0);
    // A zero last delta counts as reached even though the point is still 10 away. The caller has
    // to seed it with destination minus start before the first check, as the next step does.
    EXPECT_TRUE(Distance::IfReachedDestination(S(0, 0), dest, lastDelta));

    lastDelta = dest - S(0, 0);
    EXPECT_FALSE(Distance::IfReachedDestination(S(4, 0), dest, lastDelta));
    EXPECT_EQ(lastDelta, S(6, 0));
    // The delta is now (-1, 0), opposite to the remembered (6, 0). On this result lastDelta stays
    // as it was, so the next check still compares with (6, 0): its delta (6, -3) has squared
    // length 45 against 36.
    EXPECT_TRUE(Distance::IfReachedDestination(S(11, 0), dest, lastDelta));  // passed
    EXPECT_EQ(lastDelta, S(6, 0));
    EXPECT_TRUE(Distance::IfReachedDestination(S(4, 3), dest, lastDelta));  // drifted further away
    EXPECT_TRUE(Distance::IfReachedDestination(dest, dest, lastDelta));       // arrived
}

}  // namespace
}  // namespace Kestrel
