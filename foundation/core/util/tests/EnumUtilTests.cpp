#include "foundation/core/util/EnumUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Kestrel::Testing {

enum class Letters { A = 1, B = 2 };
PLATFORM_FLAGS_ENUM(Letters, "Kestrel.Testing", A, B)

enum class Steps { Zero, One, Two };
PLATFORM_ENUM(Steps, "Kestrel.Testing", Zero, One, Two)

// Declared out of value order; -1 counts as the largest unsigned value.
enum class Signs : std::int8_t { Minus = -1, Plus = 1, Nought = 0 };
PLATFORM_ENUM(Signs, "Kestrel.Testing", Minus, Plus, Nought)

}  // namespace Kestrel::Testing

namespace Kestrel {
namespace {

using Testing::Letters;
using Testing::Signs;
using Testing::Steps;

TEST(EnumUtil, TryParseTakesExactNamesOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"A,B", true, 3}, {"B", true, 2}, {"A, B", false, 0}, {"a", false, 0},
        {"3", false, 0},  {"", false, 0}, {"A,", false, 0},   {"A,A", true, 1},
    };
    for (const auto& c : cases) {
        Letters value = Letters::B;
        EXPECT_EQ(EnumUtil::TryParse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(static_cast<int>(value), c.value) << c.text;
    }
}

TEST(EnumUtil, ReadEnumFlaggedIgnoresCaseAndBlanksAndTakesNumbers) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"a|b", 3}, {" b | A ", 3}, {"A,b", 3}, {"2", 2}, {"a|4", 5}};
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(EnumUtil::ReadEnumFlagged<Letters>(c.text)), c.value) << c.text;
    EXPECT_EQ(EnumUtil::ReadEnumFlagged<Signs>("-1"), Signs::Minus);

    for (const char* bad : {"c", "a|", "", "  ", "-"}) EXPECT_THROW(EnumUtil::ReadEnumFlagged<Letters>(bad), Platform::ArgumentException) << bad;
    try {
        EnumUtil::ReadEnumFlagged<Letters>("a|c");
        FAIL();
    } catch (const Platform::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Requested value 'c' was not found.");
    }
    EXPECT_THROW(EnumUtil::ReadEnumFlagged<Signs>("128"), Platform::OverflowException);
    EXPECT_THROW(EnumUtil::ReadEnumFlagged<Signs>("-129"), Platform::OverflowException);
}

TEST(EnumUtil, AddWithCyclingWrapsInValueOrder) {
    struct Case {
        Steps from;
        int step;
        Steps expected;
    } cases[] = {
        {Steps::Two, 1, Steps::Zero}, {Steps::Zero, 2, Steps::Two},  {Steps::One, 3, Steps::One},
        {Steps::Zero, -1, Steps::Two}, {static_cast<Steps>(7), 1, Steps::Zero}, {static_cast<Steps>(7), 0, Steps::Two},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnumUtil::AddWithCycling(c.from, c.step), c.expected) << static_cast<int>(c.from) << " + " << c.step;
    EXPECT_EQ(EnumUtil::AddWithCycling(Steps::One), Steps::Two);
    // Members in unsigned order: Nought 0, Plus 1, Minus 0xFF.
    EXPECT_EQ(EnumUtil::AddWithCycling(Signs::Plus), Signs::Minus);
    EXPECT_EQ(EnumUtil::AddWithCycling(Signs::Minus), Signs::Nought);
}

}  // namespace
}  // namespace Kestrel
