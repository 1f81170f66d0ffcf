/*
 * Pins the trigonometry and the quick roots of FInt by raw value. Sine is a step function over the
 * reduced angle, with 25736 raw units to a turn. Cosine is built on sine by a shift, tangent on
 * both, and arctangent on arcsine, so a change to one of the base functions shows up in several
 * tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>

#include "foundation/math/numbers/FInt.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

FInt Raw(std::int64_t raw) { return FInt::FromRaw(raw); }

// The sine takes one value per band of 3277 raw units (r * 10 >> 15) of the reduced angle.
constexpr std::array<std::int64_t, 8> kBandSine = {0, 2896, 4095, 2793, -214, -3091, -4080, -2577};

TEST(FIntTrig, SinOverEveryRawAngleOfATurnGivesTheBandValues) {
    std::set<std::int64_t> seen;
    // The end value is included and is not folded back to 0: 25736 * 10 >> 15 is 7, the last band.
    // The set afterwards confirms that all eight values really occur.
    for (std::int64_t r = 0; r <= 25736; ++r) {
        const std::int64_t s = FInt::Sin(Raw(r)).RawValue;
        ASSERT_EQ(s, kBandSine[static_cast<std::size_t>((r * 10) >> 15)]) << r;
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), kBandSine.size());
}

TEST(FIntTrig, SinReducesAnyAngleIntoOneTurn) {
    EXPECT_EQ(FInt::Sin(Raw(-1)), FInt::Sin(Raw(25735)));
    EXPECT_EQ(FInt::Sin(Raw(-25736)), FInt::Sin(Raw(0)));
    EXPECT_EQ(FInt::Sin(Raw(25736 + 7000)), FInt::Sin(Raw(7000)));
    // Far from zero in both directions; stepping by whole turns would not finish here.
    const std::int64_t minRaw = std::numeric_limits<std::int64_t>::min();
    const std::int64_t maxRaw = std::numeric_limits<std::int64_t>::max();
    // The C++ remainder takes the sign of the dividend, so a negative angle needs one more turn
    // added to land between 0 and 25736.
    EXPECT_EQ(FInt::Sin(FInt::MinValue), FInt::Sin(Raw(minRaw % 25736 + 25736)));
    EXPECT_EQ(FInt::Sin(FInt::MaxValue), FInt::Sin(Raw(maxRaw % 25736)));
    EXPECT_EQ(FInt::Sin(Raw(-100000000000000)), FInt::Sin(Raw(-100000000000000 % 25736 + 25736)));
}

TEST(FIntTrig, CosIsTheSineShiftedBy6435) {
    for (std::int64_t r : {0, 1, 3000, 6434, 12000, 25735, -9000}) {
        EXPECT_EQ(FInt::Cos(Raw(r)), FInt::Sin(Raw(r + 6435))) << r;
    }
    EXPECT_EQ(FInt::Cos(Raw(-6435)), FInt::Sin(Raw(0)));
    // Guards the exact shift. With 6434 the sum would be -1, which reduces to 25735 in band 7,
    // while 6435 gives 0 in band 0.
    EXPECT_NE(FInt::Cos(Raw(-6435)), FInt::Sin(Raw(-1)));  // 6434 would land in another band
    EXPECT_EQ(FInt::Tan(Raw(10000)), FInt::Sin(Raw(10000)) / FInt::Cos(Raw(10000)));
}

TEST(FIntTrig, Asin) {
    EXPECT_EQ(FInt::Asin(FInt::One).RawValue, 6434);
    EXPECT_EQ(FInt::Asin(-FInt::One).RawValue, -6434);
    EXPECT_EQ(FInt::Asin(FInt::Zero).RawValue, 5630);
    // The message is examined too, which EXPECT_THROW alone cannot do; rfind with position 0 tests
    // that the text begins with the prefix. The input is one raw unit above 1.
    try {
        FInt::Asin(Raw(32769));
        FAIL() << "no error";
    } catch (const Platform::ArithmeticException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Bad Asin Input:", 0), 0u) << e.what();
    }
    EXPECT_THROW(FInt::Asin(Raw(-32769)), Platform::ArithmeticException);
}

TEST(FIntTrig, Atan2Quadrants) {
    EXPECT_EQ(FInt::Atan2(FInt::Zero, FInt::Zero), FInt::Zero);
    // The first argument is y and the second is x. With x at zero there is no quotient to form,
    // and the results equal the arcsines of 1 and -1.
    EXPECT_EQ(FInt::Atan2(FInt(1), FInt::Zero).RawValue, 6434);
    EXPECT_EQ(FInt::Atan2(FInt(-1), FInt::Zero).RawValue, -6434);
    EXPECT_EQ(FInt::Atan2(FInt::Zero, FInt(-1)), FInt::PI - FInt::Atan(FInt::Zero));
    // Both signs cancel in the quotient, so the angle of (1, 1) is taken and half a turn is
    // subtracted to reach the third quadrant.
    EXPECT_EQ(FInt::Atan2(FInt(-1), FInt(-1)), FInt::Atan(FInt(1)) - FInt::PI);
    EXPECT_EQ(FInt::Atan2(FInt(1), FInt(2)), FInt::Atan(FInt(0.5)));
    EXPECT_EQ(FInt::Atan(FInt(1)), FInt::Asin(FInt(1) / FInt::Sqrt(FInt(2))));
}

TEST(FIntTrig, Roots) {
    EXPECT_EQ(FInt::SqrtQuick(FInt::Zero), FInt::Zero);
    EXPECT_EQ(FInt::SqrtQuick(FInt(4)), FInt(2));
    EXPECT_EQ(FInt::Sqrt(0.0f), 0.0f);
    // -0.0f == 0.0f holds, so an equality check could not see the sign; signbit can.
    EXPECT_FALSE(std::signbit(FInt::Sqrt(-0.0f)));
    EXPECT_EQ(FInt::Sqrt(9.0f), 3.0f);
}

}  // namespace
}  // namespace Kestrel
