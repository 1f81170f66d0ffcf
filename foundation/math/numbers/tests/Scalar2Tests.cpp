/*
 * Covers the fixed-point vectors Scalar2 and Scalar3 with their helper functions: length,
 * rotation, angles, clamping, text forms and lookup in parsed JSON. Many expectations are given in
 * raw units of 1/32768, because that is where rounding shows. The vector methods come in two
 * kinds, those that change the object and those that return a new one, and the tests reuse one
 * variable across several steps to tell them apart. Scalar3 is largely a planar vector that
 * carries a Z, so some of its operations leave Z out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Scalar2.h"
#include "foundation/math/numbers/Scalar2Util.h"
#include "foundation/math/numbers/Scalar3.h"
#include "foundation/math/numbers/Scalar3Util.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

FInt Raw(std::int64_t raw) { return FInt::FromRaw(raw); }

// Compares in raw units, so the default tolerance is one step of the fixed-point grid, about
// 0.00003. Pass a larger count when a result goes through several roundings.
void ExpectNear(const Scalar2& v, double x, double y, std::int64_t raws = 1) {
    EXPECT_NEAR(static_cast<double>(v.X.RawValue), x * 32768.0, static_cast<double>(raws)) << v.ToString();
    EXPECT_NEAR(static_cast<double>(v.Y.RawValue), y * 32768.0, static_cast<double>(raws)) << v.ToString();
}

TEST(Scalar2Util, ConstantsAreTheRoundedFloats) {
    EXPECT_EQ(Scalar2Util::Pi, FInt::Create(3.141593f));
    EXPECT_EQ(Scalar2Util::PiOver2, FInt::Create(1.570796f));
    EXPECT_EQ(Scalar2Util::PiOver4, FInt::Create(0.7853982f));
    // The derived constants follow the rounded Pi of 102944 raw units, not the exact number: twice
    // that is 205888, and one and a half times is 154416. A 180th is 571.9 and is cut to 571.
    // Recomputing them from a more precise pi would change the raw values.
    EXPECT_EQ(Scalar2Util::TwoPi.RawValue, 205888);
    EXPECT_EQ(Scalar2Util::RadiansPerDegree.RawValue, 571);
    EXPECT_EQ(Scalar2Util::DegreesPerRadian.RawValue, 1877462);
    EXPECT_EQ(Scalar2Util::Angle270.RawValue, 154416);
    EXPECT_EQ(Scalar2::VerySmallEpsilon.RawValue, 32);
}

TEST(Scalar2, LengthAndNormalization) {
    Scalar2 v(FInt(3), FInt(4));
    EXPECT_EQ(v.Length(), FInt(5));
    FInt magnitude;
    // Passes back the length from before the division, so the caller need not compute it twice.
    v.Normalize(magnitude);
    EXPECT_EQ(magnitude, FInt(5));
    ExpectNear(v, 0.6, 0.8);
    ExpectNear(Scalar2(FInt(-3), FInt(0)).Normalized(), -1, 0);

    // Vectors no longer than the epsilon of 32 raw units become zero instead of being blown up
    // from rounding noise. (32, 0) lies exactly on the limit and (20, -20) is about 28 long.
    for (const Scalar2 tiny : {Scalar2(Raw(32), Raw(0)), Scalar2(Raw(20), Raw(-20)), Scalar2()})
        EXPECT_TRUE(tiny.Normalized().IsZero()) << tiny.X.RawValue;
}

TEST(Scalar2, ComponentOperations) {
    const Scalar2 x(FInt(1), FInt(0));
    // Left is a quarter turn counter-clockwise, (-y, x), and Right the opposite turn.
    EXPECT_EQ(x.Left(), Scalar2(FInt(0), FInt(1)));
    EXPECT_EQ(x.Right(), Scalar2(FInt(0), FInt(-1)));

    Scalar2 v(FInt(3), FInt(-2));
    // Multiply and Divide change v itself, so the lines below work with (1.5, -1); the operators
    // leave it untouched.
    v.Multiply(2);
    EXPECT_EQ(v, Scalar2(FInt(6), FInt(-4)));
    v.Divide(FInt(4));
    EXPECT_EQ(v, Scalar2(FInt(1.5), FInt(-1)));
    EXPECT_EQ(v + FInt(1), Scalar2(FInt(2.5), FInt(0)));
    EXPECT_EQ(FInt(2) * v, Scalar2(FInt(3), FInt(-2)));
    EXPECT_THROW(v.Divide(0), Platform::DivideByZeroException);

    // The product may exceed 32 bits and has to wrap in a defined way, which plain signed
    // multiplication does not do in C++.
    EXPECT_EQ(v.GetHashCode(), Platform::WrapMul(v.X.GetHashCode(), 397) ^ v.Y.GetHashCode());
    EXPECT_TRUE(v.Equals(Platform::Any(v)));
    // The same numbers in another type are not equal.
    EXPECT_FALSE(Scalar2(FInt(1), FInt(2)).Equals(Platform::Any(Integer2(1, 2))));

    // A position one unit along a frame's x axis that points up.
    EXPECT_EQ(Scalar2::OrientOnXAxis(x, Scalar2(FInt(0), FInt(1))), Scalar2(FInt(0), FInt(1)));
    // The frame's y axis points along world x, so one unit along it ends at (1, 0).
    EXPECT_EQ(Scalar2::OrientOnYAxis(Scalar2(FInt(0), FInt(1)), Scalar2(FInt(1), FInt(0))), x);
}

TEST(Scalar2Util, Angles) {
    const Scalar2 x(FInt(1), FInt(0));
    const double halfPi = 1.5707963;
    // A counter-clockwise turn is negative here, and a half turn comes out as plus pi. Rotate
    // below uses the other sign, since a positive angle turns x up to y, so a signed angle cannot
    // be handed to it unchanged.
    EXPECT_NEAR(Scalar2Util::SignedAngle(x, Scalar2(FInt(0), FInt(1))).Double(), -halfPi, 1e-3);
    EXPECT_NEAR(Scalar2Util::SignedAngle(x, Scalar2(FInt(0), FInt(-1))).Double(), halfPi, 1e-3);
    EXPECT_NEAR(Scalar2Util::SignedAngle(x, Scalar2(FInt(-1), FInt(0))).Double(), 3.1415927, 1e-3);
    EXPECT_NEAR(Scalar2Util::Angle(x, Scalar2(FInt(0), FInt(-1))), halfPi, 1e-6);
    // A full turn is added to a negative angle: 6.2831855 - 1.
    EXPECT_FLOAT_EQ(Scalar2Util::PositiveRadAngle(-1.0f), 5.2831855f);

    ExpectNear(Scalar2Util::Rotate(x, Scalar2Util::PiOver2), 0, 1, 4);
    ExpectNear(Scalar2Util::AngleToVectorX(Scalar2Util::Pi), -1, 0);
}

TEST(Scalar2Util, IsInsideArcIsStrict) {
    const Scalar2 origin, start(FInt(1), FInt(0)), end(FInt(0), FInt(1));
    EXPECT_TRUE(Scalar2Util::IsInsideArc(Scalar2(FInt(1), FInt(1)), origin, start, end));
    // Points on either edge of the arc do not count, nor does the quarter on the opposite side.
    for (const Scalar2 p : {start, end, Scalar2(FInt(-1), FInt(-1))})
        EXPECT_FALSE(Scalar2Util::IsInsideArc(p, origin, start, end)) << p.ToString();
}

TEST(Scalar2Util, ClampsLerpAndSides) {
    const Scalar2 min(FInt(0), FInt(0)), max(FInt(2), FInt(2));
    // Each component is clamped by itself: -1 rises to 0 and 3 falls to 2.
    EXPECT_EQ(Scalar2Util::Clamp(Scalar2(FInt(-1), FInt(3)), min, max), Scalar2(FInt(0), FInt(2)));
    Scalar2 v(FInt(5), FInt(1));
    Scalar2Util::Clamp(&v, min, max);
    EXPECT_EQ(v, Scalar2(FInt(2), FInt(1)));
    EXPECT_THROW(Scalar2Util::Clamp(nullptr, min, max), Platform::ArgumentNullException);
    Scalar2Util::Max(v, Scalar2(FInt(0), FInt(3)));
    EXPECT_EQ(v, Scalar2(FInt(2), FInt(3)));

    // The factor is not limited, so 2 goes past the end to (4, 4).
    EXPECT_EQ(Scalar2Util::Lerp(min, max, FInt(2)), Scalar2(FInt(4), FInt(4)));
    EXPECT_TRUE(Scalar2Util::ToScalar2(Side::None).IsZero());
    EXPECT_EQ(Scalar2Util::ToScalar2(Side::Left), Scalar2(FInt(-1), FInt(0)));
    // The corner itself belongs to the rectangle, unlike the edges of an arc.
    EXPECT_TRUE(Scalar2Util::AABRContains(max, min, max));
}

TEST(Scalar2Util, TextFormsReadBackExactly) {
    // The comma culture would break these texts if they followed it; both writing and reading must
    // use a point.
    const Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    const Scalar2 v = Scalar2Util::Parse("1.5|-2");
    EXPECT_EQ(v.X.RawValue, 49152);
    EXPECT_EQ(v.Y.RawValue, -65536);
    EXPECT_EQ(v.ToString(), "1.5|-2");
    EXPECT_EQ(Scalar2Util::ToByteString(v), "49152|-65536");
    EXPECT_EQ(Scalar2Util::ParseFromByteString(Scalar2Util::ToByteString(v)), v);
    // The raw form skips empty fields, so stray separators do no harm. Plain Parse keeps them,
    // which is why a trailing separator there is a format error.
    EXPECT_EQ(Scalar2Util::ParseFromByteString("|49152||-65536|"), v);
    // The second number is above the signed 32-bit range, so the fields have to be read as
    // something wider or unsigned.
    EXPECT_EQ(Scalar2Util::ParseFromByteStringFloat("1069547520|3221225472"), v);  // bits of 1.5f and -2.0f
    EXPECT_EQ(Scalar2Util::Parse("1|2|3"), Scalar2(FInt(1), FInt(2)));

    EXPECT_THROW(Scalar2Util::Parse("5"), Platform::IndexOutOfRangeException);
    EXPECT_THROW(Scalar2Util::Parse("x|1"), Platform::FormatException);
    EXPECT_THROW(Scalar2Util::Parse("1|"), Platform::FormatException);
    // Skipping the empty fields leaves a single number, so the missing second one is an index
    // error.
    EXPECT_THROW(Scalar2Util::ParseFromByteString("5||"), Platform::IndexOutOfRangeException);
}

TEST(Scalar2Util, GetScalar2ReadsTextEntries) {
    const Platform::Dictionary<std::string, Platform::Any> json{{"p", std::string("1|2")}, {"n", 3}};
    EXPECT_EQ(Scalar2Util::GetScalar2(json, "p"), Scalar2(FInt(1), FInt(2)));
    // A missing key quietly gives zero, but an entry that is not text throws.
    EXPECT_TRUE(Scalar2Util::GetScalar2(json, "missing").IsZero());
    EXPECT_THROW(Scalar2Util::GetScalar2(json, "n"), Platform::InvalidCastException);
}

TEST(Scalar2Util, RandomDirectionsAreUnitLength) {
    FastRandom r(8);
    for (int i = 0; i < 50; ++i) {
        Scalar2 d;
        Scalar2Util::RandomDirection(r, d);
        // A draw too close to the origin is normalized to zero, so callers must be ready for a
        // direction without length.
        if (d.IsZero()) continue;
        EXPECT_NEAR(d.Length().Double(), 1.0, 1e-3);
    }
}

TEST(Scalar3, PlanarOperationsLeaveZAlone) {
    Scalar3 v(FInt(1), FInt(1), FInt(1));
    // The in-place Multiply and Divide touch X and Y alone, while operator* scales all three
    // components. Replacing one with the other changes Z.
    v.Multiply(2);
    EXPECT_EQ(v, Scalar3(FInt(2), FInt(2), FInt(1)));
    EXPECT_EQ(Scalar3(FInt(1), FInt(1), FInt(1)) * FInt(2), Scalar3(FInt(2), FInt(2), FInt(2)));
    v.Divide(4);
    EXPECT_EQ(v, Scalar3(FInt(0.5), FInt(0.5), FInt(1)));

    const Scalar3 up(FInt(0), FInt(0), FInt(5));
    // IsZero looks at X and Y alone, so a vertical vector counts as zero although its length is 5.
    // Do not use it as a guard against dividing by the length.
    EXPECT_TRUE(up.IsZero());
    EXPECT_EQ(up.Length(), FInt(5));
    // The turn happens in the plane and the result gets a Z of 0, not the original 3.
    EXPECT_EQ(Scalar3(FInt(1), FInt(2), FInt(3)).Left(), Scalar3(FInt(-2), FInt(1), FInt(0)));

    Scalar3 w(FInt(3), FInt(0), FInt(4));
    // Here Z does count: (3, 0, 4) has length 5, so every component is doubled.
    w.SetLength(FInt(10));
    EXPECT_EQ(w, Scalar3(FInt(6), FInt(0), FInt(8)));
    w.SetXY(Scalar2(FInt(1), FInt(1)));
    EXPECT_EQ(w.Z, FInt(8));
    EXPECT_TRUE(Scalar3().Normalized() == Scalar3());
}

TEST(Scalar3Util, ParseAndConversions) {
    // Z may be left out and becomes 0, but X and Y are required. Fields after the third are
    // ignored.
    EXPECT_EQ(Scalar3Util::Parse("1|2"), Scalar3(FInt(1), FInt(2), FInt(0)));
    EXPECT_EQ(Scalar3Util::Parse("1|2|3|4"), Scalar3(FInt(1), FInt(2), FInt(3)));
    EXPECT_THROW(Scalar3Util::Parse("1"), Platform::IndexOutOfRangeException);
    EXPECT_EQ(Scalar3(FInt(1.5), FInt(2), FInt(-3)).ToString(), "1.5|2|-3");
    // Y and Z trade places, which converts between a y-up and a z-up layout.
    EXPECT_EQ(Scalar3Util::ToScalar3XZY({1, 2, 3}), Scalar3(FInt(1), FInt(3), FInt(2)));

    const Platform::Dictionary<std::string, Platform::Any> json{{"p", std::string("1|2|3")}, {"n", 1.5}};
    EXPECT_EQ(Scalar3Util::GetScalar3(json, "p"), Scalar3(FInt(1), FInt(2), FInt(3)));
    EXPECT_EQ(Scalar3Util::GetScalar3(json, "missing"), Scalar3());
    EXPECT_THROW(Scalar3Util::GetScalar3(json, "n"), Platform::InvalidCastException);
}

}  // namespace
}  // namespace Kestrel
