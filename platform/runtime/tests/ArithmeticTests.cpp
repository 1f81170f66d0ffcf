/*
 * Checks integer helpers that give a defined result where plain C++ would overflow or shift too
 * far, and conversions from floating point that clamp or round predictably.
 */
#include "platform/runtime/Arithmetic.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Arithmetic, WrapsInsteadOfOverflowing) {
    EXPECT_EQ(WrapAdd(INT64_MAX, std::int64_t{1}), INT64_MIN);
    EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
    // The product is 2^64, whose low 64 bits are all zero.
    EXPECT_EQ(WrapMul(std::int64_t{1} << 62, std::int64_t{4}), 0);
    EXPECT_EQ(WrapNeg(INT32_MIN), INT32_MIN);
    // The count is reduced to the operand's width: 33 becomes 1 for 32 bits, and 65 below becomes
    // 1 for 64 bits.
    EXPECT_EQ(ShiftLeft(1, 33), 2);
    EXPECT_EQ(ShiftRight(std::int64_t{-8}, 65), -4);
    // Zeros are shifted in, so the top four one bits remain, which is 15.
    EXPECT_EQ(ShiftRightLogical(-1, 28), 15);
}

TEST(Arithmetic, CheckedDivisionThrowsForZeroAndWrapsMinOverMinusOne) {
    EXPECT_THROW(CheckedDiv(std::int64_t{5}, std::int64_t{0}), DivideByZeroException);
    EXPECT_THROW(CheckedRem(5, 0), DivideByZeroException);
    EXPECT_EQ(CheckedDiv(INT64_MIN, std::int64_t{-1}), INT64_MIN);
    EXPECT_EQ(CheckedRem(INT32_MIN, -1), 0);
    // The quotient -3.5 is cut toward zero.
    EXPECT_EQ(CheckedDiv(-7, 2), -3);
}

TEST(Arithmetic, SaturatingCastAndHalfEvenRounding) {
    EXPECT_EQ(SaturatingCast<std::int32_t>(std::nan("")), 0);
    EXPECT_EQ(SaturatingCast<std::int32_t>(1e30), INT32_MAX);
    EXPECT_EQ(SaturatingCast<std::int64_t>(-1e30f), INT64_MIN);
    EXPECT_EQ(SaturatingCast<std::int32_t>(-2.9), -2);
    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(3.5f), 4.0f);
}
