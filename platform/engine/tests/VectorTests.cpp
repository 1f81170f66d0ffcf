/*
 * Pins down the arithmetic of the float and integer vectors, including thresholds, rounding,
 * overflow and printed form. The float types have two kinds of equality: == accepts a tiny
 * distance, while Equals compares components exactly. The tests use Equals where a result must be
 * exact and == where an iteration only converges. The tests share no state, and within them the
 * only value carried from call to call besides the position is the velocity that SmoothDamp reads
 * and updates.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3Int.h"
#include "platform/engine/Vector4.h"

using namespace Platform;

TEST(VectorTests, ApproximateEqualityThreshold) {
    // Squared distance below 1e-5 squared (9.99999944e-11 in float) counts as equal.
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(9e-6f, 0, 0));
    // 1.1e-5 squared is 1.21e-10, just over the limit, whereas 9e-6 squared is 8.1e-11, just under
    // it.
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(1.1e-5f, 0, 0));
    // The squares of all components are summed: two differences of 5e-6 give about 5e-11, and on
    // the next line two of 1e-5 give about 2e-10.
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005f, 1.000005f));
    EXPECT_FALSE(Vector2(1, 1) == Vector2(1.00001f, 1.00001f));
    EXPECT_TRUE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 9e-6f));
    EXPECT_FALSE(Vector3(0, 0, 0).Equals(Vector3(9e-6f, 0, 0)));
    // Equals takes NaN as equal to NaN, which == on floats never does.
    EXPECT_TRUE(Vector3(std::nanf(""), 0, 0).Equals(Vector3(std::nanf(""), 0, 0)));
}

TEST(VectorTests, NormalizeMagnitudeAndTinyVectors) {
    EXPECT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_TRUE(Vector3(3, 4, 0).normalized().Equals(Vector3(0.6f, 0.8f, 0)));
    // Too short a vector normalizes to zero instead of being divided by a length near zero. The
    // cases place the limit between 9e-6 and 2e-5.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().Equals(Vector3::zero));
    EXPECT_TRUE(Vector2(9e-6f, 0).normalized().Equals(Vector2::zero));
    EXPECT_TRUE(Vector2(2e-5f, 0).normalized().Equals(Vector2(1, 0)));
    Vector3 v(0, 0, 2);
    v.Normalize();
    EXPECT_TRUE(v.Equals(Vector3::forward));
}

TEST(VectorTests, ConversionsAndIndexer) {
    // Both conversions are implicit: going to two components drops z, and going back fills it with
    // 0.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_TRUE(flat.Equals(Vector2(1, 2)));
    const Vector3 lifted = Vector2(1, 2);
    EXPECT_TRUE(lifted.Equals(Vector3(1, 2, 0)));
    Vector3 v(1, 2, 3);
    v[2] = 7;
    EXPECT_EQ(v.z, 7.0f);
    // The index is checked at both ends, so 3 and -1 throw rather than read beside the components.
    EXPECT_THROW(v[3], IndexOutOfRangeException);
    EXPECT_THROW(Vector2()[-1], IndexOutOfRangeException);
    EXPECT_THROW(Vector4()[4], IndexOutOfRangeException);
}

TEST(VectorTests, ToStringIsInvariantWithTwoDecimals) {
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    // Seven significant digits, halves away from zero, no minus sign on a value shown as zero.
    EXPECT_EQ(Vector2(-0.125f, 1234.5f).ToString(), "(-0.13, 1234.50)");
    EXPECT_EQ(Vector2(0.125f, -0.001f).ToString(), "(0.13, 0.00)");  // no minus sign on a shown zero
    // The nearest float to 1e20 is not exactly 1e20; limiting the output to seven significant
    // digits turns the rest into zeros.
    EXPECT_EQ(Vector3(1e20f, 0, 0).ToString(), "(100000000000000000000.00, 0.00, 0.00)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
    // The argument sets the number of decimals in place of the default two.
    EXPECT_EQ(Vector3(0.5f, 0, 0).ToString(1), "(0.5, 0.0, 0.0)");
    EXPECT_EQ(Vector2Int(1, -2).ToString(), "(1, -2)");
    EXPECT_EQ(Vector3Int(1, 2, 3).ToString(), "(1, 2, 3)");
}

TEST(VectorTests, AnglesProjectionsAndReflection) {
    struct Case { Vector3 from, to; float angle; };
    // The zero vector has no direction; its angle is defined as 0, where dividing by its length
    // would give NaN.
    const Case cases[] = {
        {Vector3::right, Vector3::up, 90.0f},
        {Vector3::right, Vector3::left, 180.0f},
        {Vector3::right, Vector3(1, 1, 0), 45.0f},
        {Vector3::zero, Vector3::up, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
    // The sign tells whether the cross product of the two points along the axis. Right × forward
    // is (0, -1, 0), against up, hence -90.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::back, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::down), -90.0f, 1e-4f);
    // Opposite directions could be either sign; the result is fixed at +180.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::left), 180.0f, 1e-4f);

    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
    // The direction need not have unit length: the dot product 8 over the squared length 4 is 2,
    // and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)).Equals(Vector3(0, 4, 0)));
    EXPECT_TRUE(Vector3::Project(Vector3(3, 4, 5), Vector3::zero).Equals(Vector3::zero));
    // v − 2(v·n)n: the dot product is -1, so 2 is added to y and -1 becomes 1.
    EXPECT_TRUE(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up).Equals(Vector3(1, 1, 0)));
    EXPECT_TRUE(Vector2::Reflect(Vector2(1, -1), Vector2::up).Equals(Vector2(1, 1)));
    EXPECT_TRUE(Vector2::Perpendicular(Vector2(1, 0)).Equals(Vector2(0, 1)));
}

TEST(VectorTests, InterpolationAndClamping) {
    // Lerp clamps the factor to 0..1, so 2 gives the end and -1 the start; LerpUnclamped runs on
    // past the end to 20.
    EXPECT_TRUE(Vector3::Lerp(Vector3::zero, Vector3(10, 0, 0), 2.0f).Equals(Vector3(10, 0, 0)));
    EXPECT_TRUE(Vector3::LerpUnclamped(Vector3::zero, Vector3(10, 0, 0), 2.0f).Equals(Vector3(20, 0, 0)));
    EXPECT_TRUE(Vector2::Lerp(Vector2::zero, Vector2(4, 8), -1.0f).Equals(Vector2::zero));
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3).Equals(Vector3(3, 0, 0)));
    // The target is nearer than the step of 3, so the move stops there and does not overshoot.
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3).Equals(Vector3(1, 0, 0)));
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2).Equals(Vector3(0, 2, 0)));
    // Clamping only shortens; a vector within the limit is left as it is.
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2).Equals(Vector3(0, 1, 0)));
    EXPECT_TRUE(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)).Equals(Vector3(2, 6, 12)));
    EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(1, 4, 3)));
    EXPECT_TRUE(Vector2::Max(Vector2(1, 5), Vector2(2, 4)).Equals(Vector2(2, 5)));
}

TEST(VectorTests, SmoothDampVectorsReachTargetAtRest) {
    Vector3 current(0, 0, 0), velocity;
    const Vector3 target(3, -4, 12);
    // 90 steps of 1/30 s make 3 s, fifteen times the smooth time. The velocity has to be the same
    // variable throughout, as each step continues from the last one's.
    for (int i = 0; i < 90; ++i)
        current = Vector3::SmoothDamp(current, target, velocity, 0.2f, FloatMath::Infinity, 1.0f / 30.0f);
    EXPECT_TRUE(current == target) << current.ToString(6);
    // A step that would overshoot lands on the target with zero velocity.
    Vector3 fastVelocity(50, 0, 0);
    EXPECT_TRUE(Vector3::SmoothDamp(Vector3(9.9f, 0, 0), Vector3(10, 0, 0), fastVelocity, 0.1f, FloatMath::Infinity, 1.0f)
                    .Equals(Vector3(10, 0, 0)));
    EXPECT_TRUE(fastVelocity.Equals(Vector3::zero));

    Vector2 c2, v2;
    for (int i = 0; i < 90; ++i) c2 = Vector2::SmoothDamp(c2, Vector2(5, 5), v2, 0.2f, FloatMath::Infinity, 1.0f / 30.0f);
    EXPECT_TRUE(c2 == Vector2(5, 5)) << c2.ToString(6);

    // The speed limit clamps the change the spring may aim at.
    Vector3 slowVelocity;
    // At a speed limit of 1, a step of 0.1 s can cover 0.1 at most, however far away the target
    // is.
    const Vector3 slow = Vector3::SmoothDamp(Vector3::zero, Vector3(100, 0, 0), slowVelocity, 1.0f, 1.0f, 0.1f);
    EXPECT_LT(slow.x, 0.1f);
}

TEST(VectorTests, IntegerVectors) {
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
    EXPECT_EQ(Vector3Int(1, 2, 3) * 2, Vector3Int(2, 4, 6));
    EXPECT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
    // Squaring this in int would overflow. As a float, 2147483647 rounds to 2147483648.
    EXPECT_EQ(Vector2Int(std::numeric_limits<int>::max(), 0).magnitude(), 2147483648.0f);
    // Addition wraps round from the largest to the smallest int.
    EXPECT_EQ(Vector2Int(std::numeric_limits<int>::max(), 0) + Vector2Int(1, 0),
              Vector2Int(std::numeric_limits<int>::min(), 0));
    EXPECT_THROW(Vector2Int(1, 1) / 0, DivideByZeroException);
    // Halves go to the even neighbour: 2.5 to 2 and -3.5 to -4.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, -3.5f)), Vector2Int(2, -4));
    // Floor goes down, not toward zero, so -0.5 gives -1. A value beyond the int range stops at
    // the largest int.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1e20f)), Vector2Int(-1, std::numeric_limits<int>::max()));
    EXPECT_EQ(Vector3Int::CeilToInt(Vector3(0.1f, -0.1f, 2)), Vector3Int(1, 0, 2));
    const Vector2 asFloat = Vector2Int(1, 2);
    EXPECT_TRUE(asFloat.Equals(Vector2(1, 2)));
    // Widening is implicit, while the way back, which loses z, is written here as a cast.
    const Vector3Int lifted = Vector2Int(1, 2);
    EXPECT_EQ(lifted, Vector3Int(1, 2, 0));
    EXPECT_EQ(static_cast<Vector2Int>(Vector3Int(1, 2, 3)), Vector2Int(1, 2));
    EXPECT_THROW(Vector3Int()[3], IndexOutOfRangeException);

    // The repeated {1, 0} must hash and compare like the first one, leaving three cells.
    std::unordered_set<Vector2Int> cells{{0, 0}, {1, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(cells.size(), 3u);
}
