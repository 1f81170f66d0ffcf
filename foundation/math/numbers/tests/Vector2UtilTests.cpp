/*
 * Pins down the conventions of the 2D vector helpers: which side of a line is left, whether edges
 * count as inside, who wins a tie, and which way angles turn. Most tests pass literal points to
 * static functions and compare the result, using tables where many cases share one call. Results
 * from trigonometry or roots are compared with a tolerance, the rest exactly. Several functions
 * write through their arguments, so in the rectangle test each step starts from the boxes the
 * previous step left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/FloatMath.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

using Platform::Vector2;
using Platform::Vector3;

constexpr float kPi = Platform::FloatMath::PI;

// Compares each component on its own, since sines and cosines of a rounded pi miss 0 and 1 by a
// little. A failure prints the whole vector with six decimals.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
}

TEST(Vector2UtilClassify, NamesEveryPositionAgainstTheDirectedLine) {
    const struct {
        Vector2 point;
        LineSides expected;
    } cases[] = {
        {{2, 0}, LineSides::Beyond},      {{-1, 0}, LineSides::Behind},
        {{0.5f, 0}, LineSides::Between},  {{0, 0}, LineSides::Origin},
        {{1, 0}, LineSides::Destination}, {{0, 1}, LineSides::Left},
        {{0.5f, -1}, LineSides::Right},
    };
    // The line runs from (0, 0) to (1, 0), so left is the +y side. The position along the line
    // matters only for points on it: (0.5, -1) is Right, not Between.
    for (const auto& c : cases)
        EXPECT_EQ(Vector2Util::Classify(c.point, {0, 0}, {1, 0}), c.expected) << c.point.ToString();
}

TEST(Vector2UtilShapes, TriangleHoldsItsEdgesAndCornersInEitherWinding) {
    const Vector2 a(0, 0), b(4, 0), c(0, 4);
    // The three corners, then points on the edges, with (2, 2) on the slanted one, and last a
    // point well inside.
    for (const Vector2 p : {a, b, c, Vector2(2, 0), Vector2(2, 2), Vector2(0, 1), Vector2(1, 1)}) {
        EXPECT_TRUE(Vector2Util::PointInTriangle(p, a, b, c)) << p.ToString();
        // Swapping b and c reverses the winding, which must not change the answer.
        EXPECT_TRUE(Vector2Util::PointInTriangle(p, a, c, b)) << p.ToString();
    }
    EXPECT_FALSE(Vector2Util::PointInTriangle({3, 3}, a, b, c));
    EXPECT_FALSE(Vector2Util::PointInTriangle({-0.1f, 1}, a, c, b));
}

TEST(Vector2UtilShapes, PolygonIsAFanFromItsFirstPoint) {
    const std::vector<Vector2> square{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    // The fan from (0, 0) cuts the square along the diagonal to (2, 2). This point falls in the
    // lower triangle and the next in the upper one, so both are needed to cover the fan.
    EXPECT_TRUE(Vector2Util::PointInPoly({1.5f, 0.5f}, square));
    EXPECT_TRUE(Vector2Util::PointInPoly({0.5f, 1.5f}, square));
    EXPECT_FALSE(Vector2Util::PointInPoly({3, 1}, square));
    // Two points make no triangle, so even the midpoint of the segment counts as outside.
    const std::vector<Vector2> segment{{0, 0}, {2, 2}};
    EXPECT_FALSE(Vector2Util::PointInPoly({1, 1}, segment));
    EXPECT_FALSE(Vector2Util::PointInPoly({0, 0}, {}));
}

TEST(Vector2UtilShapes, QuadNamesTheEdgesAPointLiesBeyond) {
    // Corners run bottom left, top left, top right, bottom right.
    const Quad unit{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const struct {
        Vector2 point;
        bool inside;
        SideFlags side;
    } cases[] = {
        {{0.5f, 0.5f}, true, SideFlags::None}, {{1, 1}, true, SideFlags::None},
        {{-1, 0.5f}, false, SideFlags::Left},  {{2, 2}, false, SideFlags::TopRight},
        {{0.5f, -3}, false, SideFlags::Bottom}, {{-1, -1}, false, SideFlags::BottomLeft},
    };
    for (const auto& c : cases) {
        // Starts at All so that the test notices if a call for an inside point leaves the flags
        // unwritten instead of setting None.
        SideFlags side = SideFlags::All;
        EXPECT_EQ(Vector2Util::PointInQuad(c.point, unit, side), c.inside) << c.point.ToString();
        EXPECT_EQ(side, c.side) << c.point.ToString();
        EXPECT_EQ(Vector2Util::PointInQuad(c.point, unit), c.inside) << c.point.ToString();
    }
}

TEST(Vector2UtilComponents, RoundToAxisAlignedComparesSignedComponents) {
    const struct {
        Vector2 in, out;
    } cases[] = {
        {{-5, 1}, {0, 1}},  {{3, 3}, {0, 1}},    {{3, 1}, {1, 0}},   {{0, -2}, {1, 0}},
        {{-3, -2}, {0, -1}}, {{-1, -3}, {-1, 0}}, {{0, 0}, {0, 1}},
    };
    // The larger signed component wins, not the longer one: for (-5, 1) y wins because 1 > -5.
    // Ties go to y, and a winning zero counts as positive, so (0, -2) gives (1, 0).
    for (const auto& c : cases) EXPECT_TRUE(Vector2Util::RoundToAxisAligned(c.in).Equals(c.out)) << c.in.ToString();
}

TEST(Vector2UtilComponents, DirectionMaxPicksTheDominantAxisAndTiesGoToY) {
    // Unlike RoundToAxisAligned this compares magnitudes, so -3 beats 1.
    EXPECT_EQ(Vector2Util::DirectionMax({3, -1}), Side::Right);
    EXPECT_EQ(Vector2Util::DirectionMax({-3, 1}), Side::Left);
    EXPECT_EQ(Vector2Util::DirectionMax({2, 2}), Side::Top);
    EXPECT_EQ(Vector2Util::DirectionMax({2, -2}), Side::Bottom);
    // The tie sends the zero vector to the y axis, and a y that is not above zero reads as Bottom.
    EXPECT_EQ(Vector2Util::DirectionMax({0, 0}), Side::Bottom);
}

TEST(Vector2UtilComponents, TestsAndConversions) {
    // Each component's magnitude must be strictly below the limit, so a component equal to it
    // fails. The viewport test below does include its borders.
    EXPECT_TRUE(Vector2Util::IsLessThanEpsilon({0.5f, -0.5f}, 1));
    EXPECT_FALSE(Vector2Util::IsLessThanEpsilon({1, 0}, 1));
    EXPECT_TRUE(Vector2Util::IsInViewport({0, 1}));
    EXPECT_FALSE(Vector2Util::IsInViewport({1.01f, 0.5f}));
    // Infinity minus infinity yields NaN, and one such component is enough.
    EXPECT_TRUE(Vector2Util::IsNan({0, Platform::FloatMath::Infinity - Platform::FloatMath::Infinity}));
    EXPECT_TRUE(Vector2Util::IsIninity({Platform::FloatMath::NegativeInfinity, 0}));
    // Large but still finite, as the largest float is about 3.4e38.
    EXPECT_FALSE(Vector2Util::IsIninity({3e38f, 0}));
    EXPECT_TRUE(Vector2Util::ToVector3XZ({1, 2}, 5).Equals(Vector3(1, 5, 2)));
    Vector3 half(0, 0, 7);
    // This overload fills x and y with half the size, 4 / 2 and 2 / 2, and leaves the caller's z
    // of 7 alone. The next one adds its extra 0.5 to both halves and returns z as 0.
    Vector2Util::HalfExtents({0, 0, 1}, {4, 2, 9}, half);
    EXPECT_TRUE(half.Equals(Vector3(2, 1, 7)));
    EXPECT_TRUE(Vector2Util::HalfExtents({0, 0, 1}, {4, 2, 9}, 0.5f).Equals(Vector3(2.5f, 1.5f, 0)));
}

TEST(Vector2UtilAngles, SignedAnglesTurnOppositeWays) {
    // A counter-clockwise turn is negative here, the reverse of the usual mathematical sign.
    // Exactly opposite vectors give plus pi.
    EXPECT_FLOAT_EQ(Vector2Util::SignedAngle({1, 0}, {0, 1}), -kPi / 2);
    EXPECT_FLOAT_EQ(Vector2Util::SignedAngle({0, 1}, {1, 0}), kPi / 2);
    EXPECT_NEAR(Vector2Util::SignedAngle({1, 0}, {-1, 0}), kPi, 1e-6f);
    EXPECT_FLOAT_EQ(Vector2Util::SignedAngleDeg({1, 0}, {0, 1}), -90);
    EXPECT_FLOAT_EQ(Vector2Util::SignedAngleDeg({0, 1}, {1, 0}), 90);
    EXPECT_FLOAT_EQ(Vector2Util::SignedAngleDeg({1, 0}, {-1, 0}), 180);
}

TEST(Vector2UtilAngles, AngleRunsCounterClockwiseFromX) {
    EXPECT_FLOAT_EQ(Vector2Util::Angle({-1, 0}), kPi);
    // A negative zero must stay at angle 0 and not wrap round to a full turn.
    EXPECT_FLOAT_EQ(Vector2Util::Angle({1, -0.0f}), 0);
    // Angles below the x axis continue past pi, so straight down is 1.5 pi and not -pi / 2.
    EXPECT_FLOAT_EQ(Vector2Util::Angle({0, -1}), 1.5f * kPi);
    EXPECT_FLOAT_EQ(Vector2Util::VectorAngle({0, 5}), kPi / 2);
    ExpectNear(Vector2Util::FromAngle(kPi / 2), {0, 1});
    // AngleToVectorY measures from the y axis, so angle 0 points up, while FromAngle measures from
    // x.
    ExpectNear(Vector2Util::AngleToVectorY(0), {0, 1});
    ExpectNear(Vector2Util::Rotate({2, 0}, kPi / 2), {0, 2});
}

TEST(Vector2UtilDistances, ProjectionsAndDistances) {
    EXPECT_FLOAT_EQ(Vector2Util::ProjectionLengthSquare({3, 4}, {0, 1}), 16);
    // The axis need not have unit length: 6 / 4 * (2, 0) = (3, 0). A zero axis yields zero, where
    // the plain division would give NaN.
    ExpectNear(Vector2Util::Project({3, 4}, {2, 0}), {3, 0});
    EXPECT_TRUE(Vector2Util::Project({3, 4}, {0, 0}).Equals(Vector2(0, 0)));
    Vector2 direction;
    // Points from the second argument to the first: (3, 4) / 5.
    Vector2Util::DirectionNormalized({3, 4}, {0, 0}, direction);
    ExpectNear(direction, {0.6f, 0.8f});
    Vector2 delta;
    EXPECT_FLOAT_EQ(Vector2Util::DistanceSquareAndDelta({4, 6}, {1, 2}, delta), 25);
    EXPECT_TRUE(delta.Equals(Vector2(3, 4)));
    // The line is endless: the point lies past (1, 0), and the distance to the segment would be 5,
    // not 3.
    EXPECT_FLOAT_EQ(Vector2Util::DistancePointToLine({5, 3}, {0, 0}, {1, 0}), 3);
    EXPECT_NEAR(Vector2Util::DistancePointToLine({0, 2}, {0, 0}, {1, 1}), 1.4142135f, 1e-6f);
}

TEST(Vector2UtilRectangles, ContainmentOverlapAndGrowth) {
    const Vector2 min(0, 0), max(2, 2);
    EXPECT_TRUE(Vector2Util::AABRContains(min, max, {2, 0}));
    EXPECT_FALSE(Vector2Util::AABRContains(min, max, {2.01f, 1}));
    EXPECT_TRUE(Vector2Util::AABRContains(min, max, {0, 0}, {2, 1}));
    EXPECT_FALSE(Vector2Util::AABRContains(min, max, {1, 1}, {3, 1}));
    // Here the inner box comes first, while AABRContains takes the outer box first.
    EXPECT_TRUE(Vector2Util::AABRIsInsideAabr({1, 1}, {2, 2}, min, max));
    // Boxes that share only the corner (2, 2) already count as overlapping.
    EXPECT_TRUE(Vector2Util::AABRTest(min, max, {2, 2}, {3, 3}));
    EXPECT_FALSE(Vector2Util::AABRTest(min, max, {2.5f, 0}, {3, 1}));
    // Sums the differences of min + max on each axis: |2 - 8| + |2 - 10| = 14, twice the centre
    // distance along the axes. It suits comparisons, not measuring.
    EXPECT_FLOAT_EQ(Vector2Util::AABRProximity(min, max, {3, 4}, {5, 6}), 6 + 8);

    Vector2 a = min, b = max;
    // A positive component pushes the maximum out and a negative one the minimum, so x grows to 3
    // and y starts at -1.
    Vector2Util::SignedExpand(a, b, {1, -1});
    EXPECT_TRUE(a.Equals(Vector2(0, -1)) && b.Equals(Vector2(3, 2)));
    Vector2Util::AABRMerge(a, b, {-4, 0}, {1, 5});
    EXPECT_TRUE(a.Equals(Vector2(-4, -1)) && b.Equals(Vector2(3, 5)));
    Vector2Util::AABRExpand(a, b, 1);
    EXPECT_TRUE(a.Equals(Vector2(-5, -2)) && b.Equals(Vector2(4, 6)));
    Vector2 c = min, d = max;
    // Exchanges the boxes pairwise, a with c and b with d.
    Vector2Util::Swap(a, b, c, d);
    EXPECT_TRUE(a.Equals(min) && b.Equals(max) && c.Equals(Vector2(-5, -2)) && d.Equals(Vector2(4, 6)));
    EXPECT_TRUE(Vector2Util::Center({0, 0}, {2, 4}).Equals(Vector2(1, 2)));
    // The size is the area, 2 * 4.
    EXPECT_FLOAT_EQ(Vector2Util::Size({0, 0}, {2, 4}), 8);
}

TEST(Vector2UtilWalks, FirstAndLastPointAlongASegment) {
    const Vector2 start(0, 0), end(10, 0);
    auto never = [](Vector2) { return false; };
    auto always = [](Vector2) { return true; };
    auto pastFour = [](Vector2 p) { return p.x > 4; };
    auto belowFour = [](Vector2 p) { return p.x < 4; };
    EXPECT_TRUE(Vector2Util::GetFirstPoint(start, end, never, 1).Equals(start));
    // The sample at 4 fails the strict test, so the first hit is at 5. With no hit at all the walk
    // gives back the start.
    EXPECT_TRUE(Vector2Util::GetFirstPoint(start, end, pastFour, 1).Equals(Vector2(5, 0)));
    EXPECT_TRUE(Vector2Util::GetLastPoint(start, end, always, 1).Equals(end));
    // Returns the last sample before the test first fails, here 3. If it fails at once, the start
    // comes back.
    EXPECT_TRUE(Vector2Util::GetLastPoint(start, end, belowFour, 1).Equals(Vector2(3, 0)));
    EXPECT_TRUE(Vector2Util::GetLastPoint(start, end, never, 1).Equals(start));
    // Shorter than one step: no samples, the end decides.
    EXPECT_TRUE(Vector2Util::GetFirstPoint(start, {0.5f, 0}, always, 1).Equals(Vector2(0.5f, 0)));
    // Even a test that refuses every point gives the end here, unlike the ten-unit walk above.
    EXPECT_TRUE(Vector2Util::GetLastPoint(start, {0.5f, 0}, never, 1).Equals(Vector2(0.5f, 0)));
}

TEST(Vector2UtilWalks, SamplesOncePerStepAndRefusesAStepThatCannotAdvance) {
    int calls = 0;
    // The comma operator counts the call and then answers false, so the walk never stops early.
    auto counting = [&calls](Vector2) { return ++calls, false; };
    Vector2Util::GetFirstPoint({0, 0}, {0, 10}, counting, 2.5f);
    EXPECT_EQ(calls, 4 + 1);  // the samples at 0, 2.5, 5, 7.5, then the end
    // A step of zero or less would never reach the end, so it is refused up front.
    EXPECT_THROW(Vector2Util::GetFirstPoint({0, 0}, {1, 0}, counting, 0), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(Vector2Util::GetLastPoint({0, 0}, {1, 0}, counting, -1), Platform::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Kestrel
