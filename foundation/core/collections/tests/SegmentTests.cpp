#include "foundation/core/collections/Segment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace Kestrel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

std::shared_ptr<std::vector<int>> Numbers(int count) {
    auto numbers = std::make_shared<std::vector<int>>(static_cast<std::size_t>(count));
    std::iota(numbers->begin(), numbers->end(), 1);
    return numbers;
}

TEST(Segment, CapacityFromStartKeepsTheOldElements) {
    Segment<int> segment(Numbers(10));
    segment.Start = 6;
    segment.Count = 2;
    EXPECT_EQ(segment.CountFromStart(), 4);

    const auto before = segment.Array;
    segment.EnsureCapacityFromStart(4);
    EXPECT_EQ(segment.Array, before);
    segment.EnsureCapacityFromStart(6);
    ASSERT_EQ(segment.Array->size(), 12u);
    EXPECT_THAT(*segment.Array, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0));
    EXPECT_EQ(segment.Start, 6);
    EXPECT_EQ(segment.Count, 2);
}

TEST(Segment, EnsureCapacityReplacesWithoutCopying) {
    Segment<int> segment(Numbers(10));
    segment.Start = 6;
    const auto before = segment.Array;
    segment.EnsureCapacity(5);
    EXPECT_EQ(segment.Array, before);
    segment.EnsureCapacity(20);
    ASSERT_EQ(segment.Array->size(), 20u);
    EXPECT_THAT(*segment.Array, Each(0));
    EXPECT_EQ(segment.Start, 6);
}

TEST(Segment, SegmentsShareTheirArray) {
    const auto numbers = Numbers(3);
    Segment<int> whole(numbers);
    EXPECT_EQ(whole.Start, 0);
    EXPECT_EQ(whole.Count, 3);
    Segment<int> tail = whole;
    tail.Start = 2;
    (*tail.Array)[tail.Start] = 30;
    EXPECT_THAT(whole.ToArray(), ElementsAre(1, 2, 30));

    auto copy = whole.ToArray();
    copy[0] = 99;
    EXPECT_EQ((*numbers)[0], 1);  // ToArray copies

    Segment<int> fresh(4);
    EXPECT_EQ(fresh.Count, 0);
    EXPECT_EQ(fresh.CountFromStart(), 4);
}

TEST(Segment, BadWindowsAreRefused) {
    Segment<int> segment(Numbers(3));
    segment.Start = 2;
    segment.Count = 2;
    EXPECT_THROW(segment.ToArray(), Platform::ArgumentException);
    EXPECT_THROW(Segment<int>(std::shared_ptr<std::vector<int>>()), Platform::ArgumentNullException);
    EXPECT_THROW(Segment<int>().CountFromStart(), Platform::ArgumentNullException);
    EXPECT_THROW(Segment<int>(-1), Platform::OverflowException);
}

}  // namespace
}  // namespace Kestrel
