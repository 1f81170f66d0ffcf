/*
 * Checks plane geometry on cases that can be worked out by hand: distances to segments, crossings
 * of lines, segments and circles, a ray leaving a circle, and the angle helpers. Infinite lines
 * are solved in fixed point and compared exactly, the rest in floats and mostly with a tolerance.
 * Parallel lines throw, while the circle and ray functions report a missing point as NaN, and the
 * circle ones return a result code as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "foundation/math/geometry/Intersection.h"
#include "foundation/math/geometry/Trigonometry.h"
#include "foundation/math/numbers/MathUtil.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {
namespace {

using Platform::Vector2;
using Result = Intersection::CircleResult;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
}

Scalar2 S(std::int32_t x, std::int32_t y) { return {FInt(x), FInt(y)}; }

TEST(IntersectionSegment, DistanceAndClosestPoint) {
    // Points beyond an end are measured to that end: (3, 0) is 1 away from (2, 0). A segment of no
    // length acts as a single point instead of dividing by zero.
    const struct {
        Vector2 pt, p1, p2;
        float distance;
        Vector2 closest;
    } cases[] = {
        {{0, 1}, {0, 0}, {2, 0}, 1, {0, 0}},
        {{3, 0}, {0, 0}, {2, 0}, 1, {2, 0}},
        {{1, 3}, {1, 1}, {1, 1}, 2, {1, 1}},
        {{-1, -1}, {0, 0}, {2, 0}, std::sqrt(2.0f), {0, 0}},
        {{1.5f, -2}, {0, 0}, {2, 0}, 2, {1.5f, 0}},
    };
    for (const auto& c : cases) {
        // Far from every expected point, so an output left unwritten shows up.
        Vector2 closest(99, 99);
        EXPECT_FLOAT_EQ(Intersection::FindDistanceToSegment(c.pt, c.p1, c.p2, closest), c.distance) << c.pt.ToString();
        EXPECT_TRUE(closest.Equals(c.closest)) << c.pt.ToString() << " " << closest.ToString();
    }
    // The last argument is the full width of the line: 2 reaches 1 to either side, with the rim
    // included.
    EXPECT_TRUE(Intersection::PointInLine({1, 1}, {0, 0}, {2, 0}, 2));
    EXPECT_FALSE(Intersection::PointInLine({1, 1.01f}, {0, 0}, {2, 0}, 2));
}

TEST(IntersectionLines, InfiniteLinesMeetInFixedPoint) {
    EXPECT_EQ(Intersection::LineIntersectionPoint(S(0, 0), S(2, 2), S(0, 2), S(2, 0)), S(1, 1));
    // Beyond the given segments.
    EXPECT_EQ(Intersection::LineIntersectionPoint(S(0, 0), S(1, 0), S(5, 1), S(5, 3)), S(5, 0));
    // Caught by hand because the message is compared as well as the type.
    try {
        Intersection::LineIntersectionPoint(S(0, 0), S(1, 0), S(0, 1), S(1, 1));
        FAIL() << "parallel lines must not meet";
    } catch (const Platform::Exception& e) {
        EXPECT_EQ(e.Message(), "Lines are parallel");
    }
    // Both pairs lie on y = x. Lines that coincide have no single meeting point and count as
    // parallel.
    EXPECT_THROW(Intersection::LineIntersectionPoint(S(0, 0), S(1, 1), S(2, 2), S(3, 3)), Platform::Exception);
}

TEST(IntersectionLines, SegmentsMeetIncludingTheirEnds) {
    // Touching at an end counts as meeting, but two identical segments don't, since parallel ones
    // have no single crossing.
    const struct {
        Vector2 p1, p2, p3, p4;
        bool meet;
    } cases[] = {
        {{0, 0}, {2, 0}, {2, 0}, {2, 2}, true},     {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},     {{0, 2}, {2, 0}, {0, 0}, {2, 2}, true},
        {{0, 0}, {1, 0}, {0, 0}, {1, 0}, false},    {{0, 0}, {2, 2}, {3, 0}, {2, 1.1f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Intersection::FasterLineSegmentIntersection(c.p1, c.p2, c.p3, c.p4), c.meet)
            << c.p1.ToString() << c.p2.ToString() << c.p3.ToString() << c.p4.ToString();
}

TEST(IntersectionCircles, TwoPointsWithTheirAnglesFromEachCentre) {
    float a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    // Distance and radii are all 2, so the circles cross at x = 1, pi/3 to either side of the line
    // between the centres.
    EXPECT_EQ(Intersection::CircleCircle({0, 0}, 2, {2, 0}, 2, a1, a2, b1, b2), Result::Yes);
    EXPECT_NEAR(a1, 5.235988f, 1e-5f);  // -pi/3 raised by 2pi
    EXPECT_NEAR(a2, 1.047198f, 1e-5f);
    EXPECT_NEAR(b1, 2.094395f, 1e-5f);  // pi - pi/3
    EXPECT_NEAR(b2, 4.188790f, 1e-5f);  // not wrapped

    Vector2 p1, p2;
    EXPECT_EQ(Intersection::CircleCircle({0, 0}, 2, {2, 0}, 2, p1, p2), Result::Yes);
    // The angle pairs run in opposite order: this point is a1 seen from the first centre but b2
    // seen from the second. Don't match a1 with b1.
    ExpectNear(p1, {1, -1.7320508f});
    ExpectNear(p2, {1, 1.7320508f});
}

TEST(IntersectionCircles, NoPointsWhenApartNestedOrTheSame) {
    // ContainsA means that the first circle lies inside the second, ContainsB the reverse.
    const struct {
        Vector2 centerB;
        float radiusA, radiusB;
        Result result;
    } cases[] = {
        {{5, 0}, 1, 1, Result::No},
        {{0, 0}, 1, 3, Result::ContainsA},
        {{0.5f, 0}, 3, 1, Result::ContainsB},
        {{0, 0}, 2, 2, Result::Coincide},
    };
    for (const auto& c : cases) {
        float a1 = 0, a2 = 0, b1 = 0, b2 = 0;
        EXPECT_EQ(Intersection::CircleCircle({0, 0}, c.radiusA, c.centerB, c.radiusB, a1, a2, b1, b2), c.result);
        // The zeros are overwritten with NaN, so a caller that ignores the result can't mistake
        // them for angles.
        EXPECT_TRUE(std::isnan(a1) && std::isnan(a2) && std::isnan(b1) && std::isnan(b2));
        Vector2 p1, p2;
        EXPECT_EQ(Intersection::CircleCircle({0, 0}, c.radiusA, c.centerB, c.radiusB, p1, p2), c.result);
        EXPECT_TRUE(std::isnan(p1.x) && std::isnan(p1.y) && std::isnan(p2.x) && std::isnan(p2.y));
    }
}

TEST(IntersectionCircles, TouchingCirclesMeetOnceAtTheContactPoint) {
    // Centres exactly the float sum of the radii apart: rounding must not turn the contact
    // point into NaN.
    const struct {
        float radiusA, radiusB;
    } outside[] = {{0.01f, 0.02f}, {0.01f, 0.06f}, {1, 2}, {0.1f, 0.2f}, {2.5f, 0.13f}};
    for (const auto& c : outside) {
        // Both orders are tried, as rounding can differ with the circle that comes first.
        for (const auto& [radiusA, radiusB] : {std::pair(c.radiusA, c.radiusB), std::pair(c.radiusB, c.radiusA)}) {
            const Vector2 centerB(radiusA + radiusB, 0);
            SCOPED_TRACE(testing::Message() << radiusA << " " << radiusB);
            Vector2 p1, p2;
            EXPECT_EQ(Intersection::CircleCircle({0, 0}, radiusA, centerB, radiusB, p1, p2), Result::Yes);
            ExpectNear(p1, {radiusA, 0}, 1e-4f);
            ExpectNear(p2, {radiusA, 0}, 1e-4f);
            float a1 = 0, a2 = 0, b1 = 0, b2 = 0;
            Intersection::CircleCircle({0, 0}, radiusA, centerB, radiusB, a1, a2, b1, b2);
            // Seen from the second centre the contact lies straight back along x. The angles from
            // the first centre are near 0, where a tiny negative one would be raised to nearly
            // 2pi, so they aren't compared.
            EXPECT_NEAR(b1, MathUtil::Pi, 1e-3f);
            EXPECT_NEAR(b2, MathUtil::Pi, 1e-3f);
        }
    }
    Vector2 p1, p2;
    // The distance 1 equals 3 - 2: touching from inside counts as meeting, not as containment.
    EXPECT_EQ(Intersection::CircleCircle({0, 0}, 3, {1, 0}, 2, p1, p2), Result::Yes);  // from inside
    ExpectNear(p1, {3, 0}, 1e-4f);
    ExpectNear(p2, {3, 0}, 1e-4f);
}

TEST(IntersectionRay, LeavesTheCircleAlongItsDirection) {
    ExpectNear(Intersection::RayInnerCircle({0, 0}, {1, 0}, {0, 0}, 2), {2, 0});
    // At height 1 the circle of radius 2 ends at x = sqrt(4 - 1).
    ExpectNear(Intersection::RayInnerCircle({0, 1}, {1, 0}, {0, 0}, 2), {std::sqrt(3.0f), 1});
    // The ray starts on the rim and must give the far side, not its own start.
    ExpectNear(Intersection::RayInnerCircle({5, 6}, {0, -1}, {5, 5}, 1), {5, 4});
    // The line y = 5 misses the circle.
    EXPECT_TRUE(std::isnan(Intersection::RayInnerCircle({0, 5}, {1, 0}, {0, 0}, 2).x));
}

TEST(Trigonometry, AnglesAndOneStepWrapping) {
    // One full turn is taken off or added: 540 - 360 = 180, -200 + 360 = 160. 180 itself stays.
    EXPECT_FLOAT_EQ(Trigonometry::DegreeClip(540), 180);
    EXPECT_FLOAT_EQ(Trigonometry::DegreeClip(-200), 160);
    EXPECT_FLOAT_EQ(Trigonometry::DegreeClip(180), 180);
    EXPECT_NEAR(Trigonometry::RadianClip(-4), 2.283186f, 1e-6f);
    EXPECT_FLOAT_EQ(Trigonometry::RadianClip(3), 3);
    // The way from 6 to 1 is negative and is raised by one turn.
    EXPECT_FLOAT_EQ(Trigonometry::GetAngleDelta(6, 1), 1 + 6.283186f - 6);
    EXPECT_FLOAT_EQ(Trigonometry::GetAngleDelta(1, 6), 5);
    // The angle lies opposite the third side, so 3, 4, 5 gives a right angle.
    EXPECT_NEAR(Trigonometry::GetTriangleAngle(3, 4, 5), 1.5707964f, 1e-6f);
    float angleA = 0, angleB = 0;
    Trigonometry::GetTriangleAngles(5, 4, 3, angleA, angleB);  // AB 5, BC 4, CA 3
    // A lies between the sides 5 and 3: (25 + 9 - 16) / 30 = 0.6.
    EXPECT_NEAR(angleA, std::acos(0.6f), 1e-6f);
    EXPECT_NEAR(angleB, std::acos(0.8f), 1e-6f);
}

}  // namespace
}  // namespace Kestrel::Engine
