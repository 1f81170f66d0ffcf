/*
 * Covers integer grid points, rectangles on that grid, the four sides with their flag forms, and
 * number spans read from text. Up is positive y and right is positive x, and the clockwise order
 * of the sides is Top, Right, Bottom, Left. Rectangles include both of their corner tiles. The
 * side searches draw from the engine's global random source, which their fixture resets and the
 * tests script where the order matters, while other random tests use a generator with a fixed
 * seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Integer2Util.h"
#include "foundation/math/numbers/Scalar2.h"
#include "foundation/math/numbers/SideUtil.h"
#include "foundation/math/numbers/SpanInt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Integer2, ParseDropsEmptyPartsAndBlanks) {
    // Empty parts are removed before the first two are taken, so doubled, leading and trailing
    // bars do no harm, and a third number is ignored.
    for (const char* text : {"3|-2", "3||-2", "|3|-2|", " 3 |\t-2 ", "3|-2|99"})
        EXPECT_EQ(Integer2::Parse(text), Integer2(3, -2)) << text;
    EXPECT_EQ(Integer2(3, -2).ToString(), "3|-2");
    EXPECT_EQ(Integer2::Parse(Integer2::Min().ToString()), Integer2::Min());

    EXPECT_THROW(Integer2::Parse("3"), Platform::IndexOutOfRangeException);
    // Only empty parts are present here, so nothing is left to index. Too few parts is an index
    // error, while a part that is no integer is a format error.
    EXPECT_THROW(Integer2::Parse("||"), Platform::IndexOutOfRangeException);
    EXPECT_THROW(Integer2::Parse("3|x"), Platform::FormatException);
    EXPECT_THROW(Integer2::Parse("3|1.5"), Platform::FormatException);
    // One above the largest 32-bit integer: overflow is reported, not wrapped as in the
    // arithmetic.
    EXPECT_THROW(Integer2::Parse("3|2147483648"), Platform::OverflowException);
    EXPECT_EQ(Integer2::ReadFromJson(Platform::Any(std::string("1|2"))), Integer2(1, 2));
    EXPECT_THROW(Integer2::ReadFromJson(Platform::Any(12)), Platform::InvalidCastException);
}

TEST(Integer2, HashEqualityAndComparisonsWithANumber) {
    // The two samples fit X * 397 ^ Y, which keeps (1, 0) and (0, 1) apart.
    EXPECT_EQ(Integer2(1, 0).GetHashCode(), 397);
    EXPECT_EQ(Integer2(0, 1).GetHashCode(), 1);
    EXPECT_TRUE(Integer2(1, 2).Equals(Platform::Any(Integer2(1, 2))));
    EXPECT_FALSE(Integer2(1, 2).Equals(Platform::Any(Scalar2(FInt(1), FInt(2)))));

    EXPECT_TRUE(Integer2(2, 3) < 4);
    // A comparison with a number needs both components to pass; 5 fails here although 2 is below
    // 4.
    EXPECT_FALSE(Integer2(2, 5) < 4);
    EXPECT_TRUE(Integer2(3, 3) == 3);
    EXPECT_TRUE(Integer2(3, 4) != 3);
    EXPECT_TRUE(Integer2(3, 4) >= 3);
}

TEST(Integer2, DirectionsAndSides) {
    struct Case {
        Integer2 v;
        Side side;
    };
    // The x component decides whenever it is not zero, even when y is larger: (2, -9) is Right.
    // Top and Bottom are found only with x at 0.
    for (const Case c : {Case{{0, 0}, Side::None}, Case{{-3, 5}, Side::Left}, Case{{2, -9}, Side::Right},
                         Case{{0, 4}, Side::Top}, Case{{0, -1}, Side::Bottom}})
        EXPECT_EQ(c.v.DirectionOrtho(), c.side) << c.v.ToString();

    EXPECT_EQ(Integer2(Side::Top), Integer2(0, 1));
    EXPECT_EQ(Integer2(Side::None), Integer2(0, 0));
    EXPECT_THROW(Integer2(static_cast<Side>(5)), Platform::IndexOutOfRangeException);
    EXPECT_THROW(Integer2(static_cast<Side>(kMin)), Platform::IndexOutOfRangeException);

    const Integer2 p(4, 4);
    EXPECT_EQ(p.Shift(Side::Bottom), p.Bottom());
    // Side::None is a valid shift by nothing, but an empty flag value throws further down. A flag
    // shift wants exactly one of the eight directions, so a combination such as Orthogonal is
    // refused as well.
    EXPECT_EQ(p.Shift(Side::None), p);
    EXPECT_EQ(p.Shift(SideFlags8::Top), Integer2(4, 5));
    EXPECT_EQ(p.Shift(SideFlags8::BottomLeft), p.BottomLeft());
    EXPECT_EQ(p.Shift(SideFlags8::TopLeft), p.TopLeft());
    EXPECT_THROW(p.Shift(SideFlags8::Orthogonal), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(p.Shift(static_cast<SideFlags8>(0)), Platform::ArgumentOutOfRangeException);
}

TEST(Integer2, ArithmeticWrapsAndSignComparesExactly) {
    EXPECT_EQ(Integer2::Max() + 1, Integer2::Min());
    EXPECT_EQ(-Integer2::Min(), Integer2::Min());
    // As with negation, the least value stays negative because 2^31 does not fit.
    EXPECT_EQ(Integer2::Min().Abs(), Integer2::Min());
    EXPECT_EQ(Integer2(-3, 4).Abs(), Integer2(3, 4));
    // 2147483647 * 2 = 4294967294, which is -2 in 32 bits.
    EXPECT_EQ(Integer2(kMax, 1) * 2, Integer2(-2, 2));
    EXPECT_EQ(static_cast<Scalar2>(Integer2(3, -2)), Scalar2(FInt(3), FInt(-2)));
    // The difference of the far ends does not fit 32 bits.
    EXPECT_EQ(Integer2::Sign(Integer2(kMin, 5), Integer2(kMax, 5)), Integer2(1, 0));
    // The sign is that of the second point relative to the first: x falls, giving -1, and y rises
    // from 0 to 1, giving 1.
    EXPECT_EQ(Integer2::Sign(Integer2(kMax, 0), Integer2(kMin, 1)), Integer2(-1, 1));
}

TEST(Integer2Util, Rectangles) {
    // The x bounds are crossed, 10 to 0, and the lower bound wins; y is already within 0 to 10.
    EXPECT_EQ(Integer2Util::Clamp({5, 5}, {10, 0}, {0, 10}), Integer2(10, 5));
    // The second rectangle sticks out to the left and right but stays between rows 1 and 3, so it
    // crosses just those two sides of the first.
    EXPECT_EQ(Integer2Util::RectangleIntersection({0, 0}, {4, 4}, {-1, 1}, {5, 3}), SideFlags::Left | SideFlags::Right);
    EXPECT_EQ(Integer2Util::RectangleIntersection({0, 0}, {4, 4}, {1, -1}, {3, 5}), SideFlags::Top | SideFlags::Bottom);
    EXPECT_TRUE(Integer2Util::AABRContains({4, 0}, {0, 0}, {4, 4}));
    EXPECT_FALSE(Integer2Util::AABRContains({5, 0}, {0, 0}, {4, 4}));
    EXPECT_TRUE(Integer2Util::AABRContains({0, 0}, {4, 4}, {1, 1}, {4, 4}));
    // The two share the single tile (2, 2), and touching in one tile is an overlap because the
    // corners are inclusive.
    EXPECT_TRUE(Integer2Util::AABRTest({0, 0}, {2, 2}, {2, 2}, {3, 3}));
    EXPECT_FALSE(Integer2Util::AABRTest({0, 0}, {2, 2}, {3, 0}, {4, 1}));

    Integer2 a, b;
    Integer2Util::GetPerimeterSide(Side::Right, {0, 1}, {3, 4}, a, b);
    EXPECT_EQ(a, Integer2(3, 1));
    EXPECT_EQ(b, Integer2(3, 4));
    // Side::None still writes both outputs, replacing the corners left by the previous call with
    // the default point.
    Integer2Util::GetPerimeterSide(Side::None, {0, 1}, {3, 4}, a, b);
    EXPECT_EQ(a, Integer2());
    EXPECT_EQ(b, Integer2());
}

TEST(Integer2Util, PerimeterWalkVisitsEachBorderTileOnceClockwise) {
    const Integer2 min(1, 1), max(3, 2);
    // The walk starts at the minimum corner and goes up the left side, along the top, down the
    // right side and back along the bottom. A 3 by 2 rectangle has 2 * (3 + 2) - 4 = 6 border
    // tiles, so indices repeat with period 6, negative ones included.
    const std::vector<Integer2> expected{{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {2, 1}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Integer2Util::TileInPerimeterClockwise(i, min, max), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(Integer2Util::TileInPerimeterClockwise(6, min, max), expected[0]);
    EXPECT_EQ(Integer2Util::TileInPerimeterClockwise(-1, min, max), expected[5]);

    // A rectangle one tile wide has no separate way back; its tiles are simply counted upwards.
    EXPECT_EQ(Integer2Util::TileInPerimeterClockwise(2, {0, 0}, {0, 4}), Integer2(0, 2));  // one column
    EXPECT_EQ(Integer2Util::TileInPerimeterClockwise(3, {0, 0}, {0, 0}), Integer2(0, 0));
    // The minimum lies right of the maximum, which is rejected before a tile is chosen.
    EXPECT_THROW(Integer2Util::TileInPerimeterClockwise(0, {2, 0}, {1, 0}), Platform::ArgumentException);

    FastRandom r(3);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 200; ++i) {
        const Integer2 t = Integer2Util::RandomInPerimeter(r, {0, 0}, {3, 3});
        ASSERT_TRUE(t.X == 0 || t.X == 3 || t.Y == 0 || t.Y == 3) << t.ToString();
        seen.insert({t.X, t.Y});
    }
    // A 4 by 4 square has 16 tiles, 4 of them inside, which leaves 12. The fixed seed makes the
    // 200 draws repeatable, so reaching all 12 does not depend on luck.
    EXPECT_EQ(seen.size(), 12u);
}

TEST(SideUtil, Rotations) {
    struct Case {
        Side side;
        int steps;
        Side result;
    };
    // Steps count clockwise and are taken modulo four: Right with -5 is one step back, to Top. The
    // least 32-bit integer is a multiple of four, so it leaves the side as it is, and it cannot be
    // negated first without overflow.
    for (const Case c : {Case{Side::Bottom, 1, Side::Left}, Case{Side::Top, -1, Side::Left}, Case{Side::Right, -5, Side::Top},
                         Case{Side::Left, 4, Side::Left}, Case{Side::Top, kMin, Side::Top}})
        EXPECT_EQ(SideUtil::Rotate(c.side, c.steps), c.result) << static_cast<int>(c.side) << " " << c.steps;

    EXPECT_EQ(SideUtil::Invert(Side::Top), Side::Bottom);
    // None is not passed through by Invert or the single-step rotations; it behaves like a place
    // just before Top. A caller that needs None to stay None has to test for it first.
    EXPECT_EQ(SideUtil::Invert(Side::None), Side::Right);
    EXPECT_EQ(SideUtil::RotateClockWise(Side::Left), Side::Top);
    EXPECT_EQ(SideUtil::RotateClockWise(Side::None), Side::Top);
    EXPECT_EQ(SideUtil::RotateCounterClockWise(Side::None), Side::Bottom);
    EXPECT_TRUE(SideUtil::IsClockwiseAngle(Side::Top, Side::Right));

    EXPECT_EQ(SideUtil::RotateClockWise(SideFlags::Left), SideFlags::Top);
    // Each flag in a set moves by one side, so the full set maps onto itself, while a single Left
    // wraps round to Top.
    EXPECT_EQ(SideUtil::RotateClockWise(SideFlags::All), SideFlags::All);
    EXPECT_EQ(SideUtil::RotateCounterClockWise(SideFlags::Top), SideFlags::Left);
}

TEST(SideUtil, FlagConversions) {
    EXPECT_EQ(SideUtil::ToFlags(Side::Left), SideFlags::Left);
    EXPECT_EQ(static_cast<std::int32_t>(SideUtil::ToFlags(Side::None)), kMin);  // bit 31
    EXPECT_EQ(SideUtil::ToIndex(Side::Right), 1);
    EXPECT_EQ(SideUtil::ToSide(SideFlags::Bottom), Side::Bottom);
    // Two flags name no single side, so the conversion answers None instead of picking one of
    // them.
    EXPECT_EQ(SideUtil::ToSide(SideFlags::TopRight), Side::None);

    EXPECT_EQ(SideUtil::Invert(SideFlags8::Bottom), SideFlags8::Top);
    EXPECT_EQ(SideUtil::Invert(SideFlags8::Left), SideFlags8::Right);
    // Each corner changes places with the opposite one, so the set of all four corners is
    // unchanged.
    EXPECT_EQ(SideUtil::Invert(SideFlags8::Diagonal), SideFlags8::Diagonal);
    EXPECT_EQ(SideUtil::ToSide(static_cast<SideFlags8>(65)), Side::Right);
    EXPECT_EQ(SideUtil::ToSide(SideFlags8::Left), Side::Left);
    EXPECT_EQ(SideUtil::ToSide(SideFlags8::TopRight), Side::None);
    EXPECT_TRUE(SideUtil::IsDiagonal(SideFlags8::Auto));
    EXPECT_FALSE(SideUtil::IsOrthogonal(SideFlags8::Diagonal));
}

class SideRandomTest : public ::testing::Test {
protected:
    // Random state is global to the engine; resetting it before and after keeps one test's script
    // or draws from reaching the next.
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(SideRandomTest, EachSideIsOfferedOnceSkippingOmittedOnes) {
    std::vector<Side> offered;
    // Refuses each side after noting it, which forces the search to run through everything it is
    // willing to offer.
    auto record = [](std::vector<Side>& list, Side s) {
        list.push_back(s);
        return false;
    };
    {
        // The script object lives to the end of this inner block, so the later searches do not run
        // under it.
        const auto script = Platform::Random::Script({1, 1, 1, 1});
        EXPECT_EQ(SideUtil::Random(offered, record, SideFlags::Top), Side::None);
    }
    EXPECT_EQ(offered, (std::vector<Side>{Side::Right, Side::Bottom, Side::Left}));

    // Bits beyond the four sides must not keep the search going.
    offered.clear();
    // This bit is the one ToFlags gives for None. It omits none of the four sides, so all of them
    // are offered and the search then ends with None.
    EXPECT_EQ(SideUtil::Random(offered, record, static_cast<SideFlags>(kMin)), Side::None);
    EXPECT_EQ(offered.size(), 4u);

    int calls = 0;
    const auto script = Platform::Random::Script({3, 2});
    EXPECT_EQ(SideUtil::Random(calls, [](int& n, Side s) {
        ++n;
        return s == Side::Bottom;
    }, SideFlags::None), Side::Bottom);
    // Bottom was offered first and accepted, and acceptance ends the search at once.
    EXPECT_EQ(calls, 1);
}

TEST_F(SideRandomTest, TwoContextFormFallsBackToARandomSide) {
    int a = 0, b = 0;
    const auto script = Platform::Random::Script({1, 2, 3, 4, 2});
    EXPECT_EQ(SideUtil::Random(a, b, [](int& x, int& y, Side) {
        ++x;
        ++y;
        return false;
    }), Side::Right);
    // All four sides were refused, yet the call above still returned a side. With this form the
    // result alone does not tell a caller whether the callback accepted it; the contexts have to
    // carry that.
    EXPECT_EQ(a, 4);

    FastRandom r(6);
    std::set<Side> sides;
    for (int i = 0; i < 100; ++i) sides.insert(SideUtil::RandomSide(r));
    EXPECT_EQ(sides, (std::set<Side>{Side::Top, Side::Right, Side::Bottom, Side::Left}));
}

TEST(SpanInt, OneOrTwoNumbers) {
    // A single number fills both fields, so the length is 4 here and not 0 or 1.
    const SpanInt one = SpanInt::Parse("4");
    EXPECT_EQ(one.Start, 4.0f);
    EXPECT_EQ(one.Length, 4.0f);
    const SpanInt two = SpanInt::Parse("4|7");
    EXPECT_EQ(two.Start, 4.0f);
    EXPECT_EQ(two.Length, 7.0f);
    // Unlike Integer2::Parse, the empty part after the bar is kept and fails as a number.
    EXPECT_THROW(SpanInt::Parse("4|"), Platform::FormatException);
    EXPECT_THROW(SpanInt::Parse("x"), Platform::FormatException);
}

}  // namespace
}  // namespace Kestrel
