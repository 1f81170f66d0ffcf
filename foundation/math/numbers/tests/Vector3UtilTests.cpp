/*
 * Checks the 3D vector helpers: reading a vector from bar-separated data text, editing single
 * components, distances and rotations, and random vectors. Sides lie on the ground plane, with y
 * pointing up and Top along +z. The text tests run one reading under a comma culture to show that
 * data files read the same on any device. Random results are checked either against scripted draws
 * or only against their bounds.
 */
#include <gtest/gtest.h>

#include "foundation/math/numbers/Vector3Util.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

using Platform::Vector3;

// Allows for the small rounding error a quaternion rotation leaves in each component.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6);
}

// A device whose number format writes "1,5".
Platform::Culture CommaCulture() { return Platform::Culture("ru-RU", ",", "\u00a0", "-"); }

TEST(Vector3UtilText, ReadsDataTextInvariantlyWhateverTheDeviceCulture) {
    // Has to outlive both reads below, as it makes the comma the device's decimal separator for
    // that time.
    Platform::CultureScope device(CommaCulture());
    EXPECT_TRUE(Vector3Util::ReadFromString("1.5|-2.25|3").Equals(Vector3(1.5f, -2.25f, 3)));
    // Empty parts are skipped, parts are trimmed, parts after the third are ignored.
    EXPECT_TRUE(Vector3Util::ReadFromString("|| 0.5 |1e2||-0|9").Equals(Vector3(0.5f, 100, -0.0f)));
}

TEST(Vector3UtilText, RejectsTextThatIsNotThreeNumbers) {
    // Empty parts do not count, so 1||2| holds only two numbers and fails like 1|2.
    for (const char* text : {"", "1|2", "1||2|", "1|x|3", "1|2|3.0.0"})
        EXPECT_THROW(Vector3Util::ReadFromString(text), Platform::FormatException) << text;
    // The third part is a well-formed number above the largest float, about 3.4e38, hence a
    // different error from the texts above.
    EXPECT_THROW(Vector3Util::ReadFromString("1|2|1e39"), Platform::OverflowException);
}

TEST(Vector3UtilComponents, SideDirectionsLieOnTheGroundPlane) {
    EXPECT_TRUE(Vector3Util::VectorFromSide(Side::Top).Equals(Vector3(0, 0, 1)));
    EXPECT_TRUE(Vector3Util::VectorFromSide(Side::Right).Equals(Vector3(1, 0, 0)));
    EXPECT_TRUE(Vector3Util::VectorFromSide(Side::Bottom).Equals(Vector3(0, 0, -1)));
    EXPECT_TRUE(Vector3Util::VectorFromSide(Side::Left).Equals(Vector3(-1, 0, 0)));
    EXPECT_TRUE(Vector3Util::VectorFromSide(Side::None).Equals(Vector3::zero));
    // A number outside the named sides falls back to the zero vector, just as None does.
    EXPECT_TRUE(Vector3Util::VectorFromSide(static_cast<Side>(9)).Equals(Vector3::zero));
}

TEST(Vector3UtilComponents, EditsAndTests) {
    const Vector3 v(1, 2, 3);
    // The helpers return a changed copy. v is const, and each line below starts again from (1, 2,
    // 3).
    EXPECT_TRUE(Vector3Util::SetZ(v, 9).Equals(Vector3(1, 2, 9)));
    EXPECT_TRUE(Vector3Util::SetXY(v, {7, 8}).Equals(Vector3(7, 8, 3)));
    EXPECT_TRUE(Vector3Util::AddY(v, 1).Equals(Vector3(1, 3, 3)));
    EXPECT_TRUE(Vector3Util::XZ(v).Equals(Platform::Vector2(1, 3)));
    EXPECT_TRUE(Vector3Util::IsLessThanEpsilon({0.1f, -0.1f, 0.1f}, 0.2f));
    // The limit is strict, and one component that equals it is enough to fail.
    EXPECT_FALSE(Vector3Util::IsLessThanEpsilon({0.1f, -0.1f, 0.2f}, 0.2f));
    // Apart only along z still overlaps: z is not compared.
    EXPECT_TRUE(Vector3Util::Test({0, 0, 0}, {1, 1, 1}, {0, 0, 5}, {1, 1, 6}));
    EXPECT_FALSE(Vector3Util::Test({0, 0, 0}, {1, 1, 1}, {0, 2, 0}, {1, 3, 1}));
}

TEST(Vector3UtilGeometry, DistanceToLineAndRotationAboutAPivot) {
    // The line runs along z, so only x and y count: the root of 9 + 16 is 5.
    EXPECT_FLOAT_EQ(Vector3Util::DistanceToLine({3, 4, 0}, {0, 0, 0}, {0, 0, 10}), 5);
    EXPECT_FLOAT_EQ(Vector3Util::DistanceToLine({0, 0, 7}, {0, 0, 0}, {0, 0, 10}), 0);
    const auto quarterAboutZ = Platform::Quaternion::AngleAxis(90, Vector3::forward);
    // The offset from the pivot, (1, 0, 0), turns into (0, 1, 0), and adding the pivot back gives
    // (1, 2, 5).
    ExpectNear(Vector3Util::RotateAroundPoint({2, 1, 5}, {1, 1, 5}, quarterAboutZ), {1, 2, 5});
}

TEST(Vector3UtilRandom, DrawsXThenYThenZ) {
    // Three different values show which draw ends up in which component. Changing the draw order
    // would change results for a fixed sequence.
    const auto script = Platform::Random::ScriptFloats({0.25f, -0.5f, 0.75f});
    EXPECT_TRUE(Vector3Util::One().Equals(Vector3(0.25f, -0.5f, 0.75f)));
    for (int i = 0; i < 50; ++i) {
        // The argument is the largest magnitude per component, so each one must lie from -3 to 3,
        // ends included.
        const Vector3 v = Vector3Util::One(3);
        EXPECT_TRUE(v.x >= -3 && v.x <= 3 && v.y >= -3 && v.y <= 3 && v.z >= -3 && v.z <= 3) << v.ToString();
    }
}

}  // namespace
}  // namespace Kestrel
