/*
 * Tests the seeded FastRandom generator and the helpers that pick weighted indices, ranges and
 * points from it or from the engine's random source. Two techniques recur: a twin generator with
 * the same seed is advanced by hand to prove how many words a call uses, and a script feeds chosen
 * draws to Platform::Random so that each result can be worked out. The number and order of draws
 * is thus part of the tested behaviour, because one extra draw would shift every later result of a
 * seeded sequence. Engine state is shared, so the fixtures reset it around their tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "foundation/math/numbers/Chance.h"
#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/MathUtil.h"
#include "foundation/math/numbers/RandomUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {
namespace {

TEST(FastRandom, TheXorshiftStepFromASeed) {
    FastRandom r(1);
    EXPECT_EQ(r.SeedX(), 1u);
    // Computed independently from the published xorshift128 recurrence.
    EXPECT_EQ(r.NextUInt(), 273329069u);
    EXPECT_EQ(r.NextUInt(), 2660063188u);
    // NextInt takes the third word and clears its top bit, so the result cannot be negative:
    // 3082854365 becomes 935370717.
    EXPECT_EQ(r.NextInt(), static_cast<std::int32_t>(3082854365u & 0x7FFFFFFFu));
}

// Mixing kinds of draw catches a call that uses a varying number of words, since the two
// generators would then drift apart in a later round.
TEST(FastRandom, EqualSeedsGiveEqualSequences) {
    FastRandom a(1), b(1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.Next(), b.Next());
        ASSERT_EQ(a.NextDouble(), b.NextDouble());
        std::array<std::uint8_t, 7> x{}, y{};
        a.NextBytes(x);
        b.NextBytes(y);
        ASSERT_EQ(x, y);
    }
    // After 50 rounds the whole generator state must return to that of a new generator, not just
    // the part that holds the seed.
    a.Reinitialise(1);
    FastRandom c(1);
    EXPECT_EQ(a.NextUInt(), c.NextUInt());
}

TEST(FastRandom, BoundedDraws) {
    FastRandom r(42);
    std::set<int> reversed;
    for (int i = 0; i < 300; ++i) {
        // An empty range returns its bound instead of failing.
        EXPECT_EQ(r.Next(5, 5), 5);
        EXPECT_EQ(r.Next(0, 1), 0);
        // With the bounds reversed the first is still included and the second is not, so 5 down to
        // 2 gives 5, 4 and 3. The set collected over all rounds is checked after the loop.
        reversed.insert(r.Next(5, 2));
        const int below = r.Next(10);
        EXPECT_TRUE(below >= 0 && below < 10);
        const int negative = r.Next(-10);
        EXPECT_TRUE(negative > -10 && negative <= 0);
        const double d = r.NextDouble();
        EXPECT_TRUE(d >= 0.0 && d < 1.0);
        // One is 32768 raw units, so 32767 is the largest value below one.
        EXPECT_LE(r.NextFixed().RawValue, 32767);
        EXPECT_LT(r.NextScalar(FInt(100)), FInt(100));
        const FInt s = r.NextScalar(FInt(-1), FInt(1));
        EXPECT_TRUE(s >= FInt(-1) && s < FInt(1));
    }
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
}

TEST(FastRandom, RangesBeyond32BitsStayBetweenTheBounds) {
    // The difference of these bounds does not fit 32 bits.
    FastRandom r(7);
    // The span is 4000000000, above the largest int of 2147483647, so computing it in 32 bits
    // would wrap.
    constexpr int lo = -2000000000, hi = 2000000000;
    bool low = false, high = false;
    for (int i = 0; i < 200; ++i) {
        const int v = r.Next(lo, hi);
        ASSERT_TRUE(v >= lo && v < hi) << v;
        // Staying within the bounds is not enough, as a wrapped span could still produce values
        // from one part of the range. Both signs must turn up.
        low |= v < 0;
        high |= v > 0;
    }
    EXPECT_TRUE(low && high);
    for (int i = 0; i < 200; ++i) {
        const int v = r.Next(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
        // The range is reversed, so the lowest int is the excluded end.
        ASSERT_GT(v, std::numeric_limits<int>::min());
    }
}

TEST(FastRandom, NextBytesUsesOneWordPerFourBytesLowestFirst) {
    FastRandom r(3), twin(3);
    std::array<std::uint8_t, 6> six{};
    // Six bytes take one full word and the two lowest bytes of a second. The other two bytes of
    // that word are discarded, so the next draw starts on a fresh word.
    r.NextBytes(six);
    const std::uint32_t first = twin.NextUInt();
    EXPECT_EQ(six[0], first & 0xFF);
    EXPECT_EQ(six[3], first >> 24);
    EXPECT_EQ(six[4], twin.NextUInt() & 0xFF);
    EXPECT_EQ(r.NextUInt(), twin.NextUInt());  // two words used

    // An empty span must use no word, and eight bytes exactly two. Advancing the twin by two
    // covers both claims at once.
    r.NextBytes(std::span<std::uint8_t>());
    std::array<std::uint8_t, 8> eight{};
    r.NextBytes(eight);
    twin.NextUInt();
    twin.NextUInt();
    EXPECT_EQ(r.NextUInt(), twin.NextUInt());
}

TEST(FastRandom, NextBoolHandsOutOneWordFromTheTopBit) {
    FastRandom r(5), twin(5);
    const std::uint32_t word = twin.NextUInt();
    // A zero bit gives true and a set bit false. One word serves 32 calls, so bools are cheap but
    // leave bits waiting inside the generator.
    for (int bit = 31; bit >= 0; --bit) ASSERT_EQ(r.NextBool(), ((word >> bit) & 1u) == 0) << bit;
    r.NextBool();  // the 33rd call draws a second word
    twin.NextUInt();
    EXPECT_EQ(r.NextUInt(), twin.NextUInt());
}

TEST(FastRandom, ReinitialiseKeepsTheBitsInProgress) {
    FastRandom r(5), twin(5);
    const std::uint32_t word = twin.NextUInt();
    r.NextBool();
    // Reseeding does not clear the word being handed out: 31 bits of the old one are still
    // returned, and then the first word of seed 9 is drawn. Code that needs equal bool sequences
    // after a reseed must take this into account.
    r.Reinitialise(9);
    for (int bit = 30; bit >= 0; --bit) ASSERT_EQ(r.NextBool(), ((word >> bit) & 1u) == 0) << bit;
    const std::uint32_t fresh = FastRandom(9).NextUInt();
    EXPECT_EQ(r.NextBool(), (fresh >> 31) == 0);

    r.SetRandomGenerations(4);
    EXPECT_EQ(r.RandomGenerations(), 4);
}

// RollEngine draws from the static Platform::Random, so state left by one test could change the
// next; hence the reset on both sides.
class ChanceTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // The zero weight in the middle is the interesting entry, as it must never be picked. The
    // table is returned unprepared, and callers must call Prepare before they roll.
    Chance MakeTable() {
        Chance chance;
        for (const int w : {1, 0, 3}) chance.Add(w);
        return chance;
    }
};

TEST_F(ChanceTest, DrawsMapThroughTheCumulativeMarkers) {
    Chance chance = MakeTable();
    EXPECT_EQ(chance.Prepare(), 4);
    EXPECT_EQ(chance.Count(), 3);
    EXPECT_EQ(chance[2], 3);
    const auto script = Platform::Random::Script({0, 1, 2, 3});
    // The running totals are 1, 1 and 4, and the first total above the draw wins: 0 gives index 0,
    // while 1, 2 and 3 pass over index 1 and give 2.
    const int expected[] = {0, 2, 2, 2};
    for (const int e : expected) EXPECT_EQ(chance.RollEngine(), e);

    FastRandom r(11);
    for (int i = 0; i < 100; ++i) EXPECT_NE(chance.Roll(r), 1);
}

TEST_F(ChanceTest, FilteredRollPicksOnlyAdmittedIndices) {
    // Built in a lambda so that the table can be const afterwards, which shows that filtered rolls
    // need no mutable object.
    const Chance chance = [this] {
        Chance c = MakeTable();
        c.Prepare();
        return c;
    }();
    const auto script = Platform::Random::Script({0, 1, 2, 0});
    // With index 2 alone admitted the total weight is 3, so the scripted draws 0, 1 and 2 all land
    // on it. If no index is admitted the result is -1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chance.RollEngine([](int index) { return index == 2; }), 2);
    EXPECT_EQ(chance.RollEngine([](int) { return false; }), -1);
}

TEST_F(ChanceTest, AFilteredRollCannotRunInsideItsOwnCheck) {
    Chance chance = MakeTable();
    chance.Prepare();
    // The check calls back into the same table while its roll is still running, which is refused.
    // The exception leaves through the outer roll, so the block must be lifted on that path too,
    // or the next roll would also throw.
    EXPECT_THROW(chance.RollEngine([&](int) { return chance.RollEngine([](int) { return true; }) >= 0; }),
                 Platform::InvalidOperationException);
    EXPECT_GE(chance.RollEngine([](int) { return true; }), 0);  // usable again afterwards
}

TEST_F(ChanceTest, RollsUseTheLastPrepare) {
    Chance empty;
    FastRandom r(1);
    EXPECT_EQ(empty.Roll(r), -1);  // never prepared
    EXPECT_EQ(empty.Prepare(), 0);
    EXPECT_EQ(empty.Roll(r), -1);

    Chance zeros;
    zeros.Add(0);
    zeros.Add(0);
    zeros.Prepare();
    // With a total of zero no entry can be reached by weight, and the last index is returned
    // rather than -1.
    EXPECT_EQ(zeros.Roll(r), 1);

    Chance chance = MakeTable();
    chance.Prepare();
    // Reset empties the list of weights but leaves the prepared totals, so rolls keep using the
    // old table until the next Prepare: a draw of 3 still gives index 2.
    chance.Reset();
    EXPECT_EQ(chance.Count(), 0);
    const auto script = Platform::Random::Script({3});
    EXPECT_EQ(chance.RollEngine(), 2);
    EXPECT_THROW(chance[4], Platform::IndexOutOfRangeException);
}

TEST(MathUtil, WeightedPickAdvancesTheGeneratorOnce) {
    FastRandom r(2), twin(2);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(MathUtil::Chance(r, std::array{0, 0, 5}), 2);
    for (int i = 0; i < 100; ++i) twin.NextDouble();
    // An empty list has nothing to pick but still uses one draw, so the sequence does not depend
    // on the list's size. That is why the twin takes one more step below.
    EXPECT_EQ(MathUtil::Chance(r, std::span<const int>()), -1);
    twin.NextDouble();
    EXPECT_EQ(r.NextUInt(), twin.NextUInt());

    std::set<int> picks;
    for (int i = 0; i < 200; ++i) picks.insert(MathUtil::Chance(r, std::array{1, 0, 3}));
    EXPECT_EQ(picks, (std::set<int>{0, 2}));
}

TEST(MathUtil, PercentPick) {
    EXPECT_FALSE(MathUtil::Chance(nullptr, FInt(100)));
    FastRandom r(4), twin(4);
    for (int i = 0; i < 200; ++i) {
        // The draw lies below 100, so 100 percent cannot fail.
        ASSERT_TRUE(MathUtil::Chance(&r, FInt(100)));
        twin.NextScalar(FInt(100));
    }
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(MathUtil::Chance(&r, FInt::Zero), twin.NextScalar(FInt(100)) == FInt::Zero);
}

class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(RandomUtilTest, GetManyStopsAfterAThousandAndOneDraws) {
    const auto start = Platform::Random::state();
    // Asks for five different values where 0, 1 and 2 are all there are, so the search must give
    // up by itself.
    const auto values = RandomUtil::GetMany(5, 0, 3);
    const auto after = Platform::Random::state();

    // Rewinds to the state before the call and repeats the draws by hand. Equal end states prove
    // the count of 1001, and the values must come out in the order in which they first appeared.
    Platform::Random::SetState(start);
    std::vector<int> drawn;
    for (int i = 0; i < 1001; ++i) drawn.push_back(Platform::Random::Range(0, 3));
    EXPECT_EQ(Platform::Random::state(), after);

    std::vector<int> firstSeen;
    for (const int v : drawn)
        if (std::find(firstSeen.begin(), firstSeen.end(), v) == firstSeen.end()) firstSeen.push_back(v);
    EXPECT_EQ(values, firstSeen);
    EXPECT_EQ(RandomUtil::GetMany(2, 0, 100).size(), 2u);
}

TEST_F(RandomUtilTest, GetManyOfNothingStillDrawsOnce) {
    const auto start = Platform::Random::state();
    EXPECT_TRUE(RandomUtil::GetMany(0, 0, 10).empty());
    Platform::Random::SetState(start);
    Platform::Random::Range(0, 10);
    const auto once = Platform::Random::state();
    Platform::Random::SetState(start);
    // The draw comes before the count is checked, so zero and negative counts also move the random
    // state by one.
    RandomUtil::GetMany(-1, 0, 10);
    EXPECT_EQ(Platform::Random::state(), once);
}

TEST_F(RandomUtilTest, IntegerDraws) {
    bool top = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RangeInt(2, 2).Random(), 2);
        const int v = RandomUtil::RandomFromRange(RangeInt(2, 4));
        ASSERT_TRUE(v >= 2 && v <= 4);
        // Unlike the generator's Next, a RangeInt includes its upper bound, so 4 has to appear.
        top |= v == 4;
    }
    EXPECT_TRUE(top);

    // Declared after the loop so that the unscripted draws above do not use up its values. 1 and 2
    // are rejected by the predicate and 3 is returned.
    const auto script = Platform::Random::Script({1, 2, 3});
    EXPECT_EQ(RandomUtil::RandomUnless(0, 10, [](int v) { return v < 3; }), 3);
}

// Each block limits the life of its script, so values left over from one case cannot reach the
// next.
TEST_F(RandomUtilTest, PointsTakeTheirComponentsInOrder) {
    {
        const auto script = Platform::Random::ScriptFloats({0.5f});
        EXPECT_TRUE(RandomUtil::CheckCoef(0.6f));
    }
    {
        // The first three floats are the direction and the fourth the distance: 1 * 2 * 0.5 = 1 on
        // the x axis.
        const auto script = Platform::Random::ScriptFloats({1, 0, 0, 0.5f});
        Platform::Vector3 p;
        RandomUtil::RandomEllipsoid({2, 3, 4}, p);
        EXPECT_EQ(p.x, 1.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
    {
        // The two floats are offsets from the centre, first for x and then for z: 10 + 0.5 and 20
        // - 1. The height is passed through.
        const auto script = Platform::Random::ScriptFloats({0.5f, -1});
        const auto p = RandomUtil::RandomInRectXZ(2, 4, {10, 1, 20});
        EXPECT_EQ(p.x, 10.5f);
        EXPECT_EQ(p.y, 1.0f);
        EXPECT_EQ(p.z, 19.0f);
    }
    {
        // The direction (0, -1) comes first, then the fraction of the radius: -1 * 0.5 * 4 = -2.
        const auto script = Platform::Random::ScriptFloats({0, -1, 0.5f});
        const auto p = RandomUtil::RandomInCircleXY(4);
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.y, -2.0f);
    }
    {
        const auto script = Platform::Random::ScriptFloats({1, 2, 3, 4});
        Platform::Vector3 p;
        RandomUtil::RandomRange({0, 0, 0}, {5, 5, 5}, p);
        EXPECT_EQ(p.x, 1.0f);
        EXPECT_EQ(p.z, 3.0f);
        // The rectangle's x receives the fourth scripted value, which shows that RandomRange used
        // exactly three.
        EXPECT_EQ(RandomUtil::RandomInRect(Platform::Rect(0, 0, 10, 10)).x, 4.0f);
    }
}

}  // namespace
}  // namespace Kestrel
