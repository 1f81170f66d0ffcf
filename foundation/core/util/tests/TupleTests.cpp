#include "foundation/core/util/Tuple.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"

namespace Kestrel {
namespace {

struct Node : Platform::Object {};

TEST(Tuple, IndexersMapOutOfRangeIndicesToTheLastItem) {
    Pair<int> pair(1, 2);
    EXPECT_EQ(pair[0], 1);
    EXPECT_EQ(pair[5], 2);
    EXPECT_EQ(pair[-1], 2);
    pair[9] = 7;
    EXPECT_EQ(pair.B, 7);

    Trio<int> trio(1, 2, 3);
    EXPECT_EQ(trio[1], 2);
    EXPECT_EQ(trio[-1], 3);
    trio[-1] = 8;
    EXPECT_EQ(trio.C, 8);

    Quat<int> quat(1, 2, 3, 4);
    EXPECT_EQ(quat[2], 3);
    EXPECT_EQ(quat[100], 4);

    Penta<int, std::string, float, bool, std::int64_t> penta(1, "b", 2.5f, true, 5);
    EXPECT_EQ(penta.GetItem(1).As<std::string>(), "b");
    EXPECT_EQ(penta.GetItem(4).As<std::int64_t>(), 5);
    EXPECT_EQ(penta.GetItem(7).As<std::int64_t>(), 5);
    penta.SetItem(7, Platform::Any(std::int64_t{9}));
    EXPECT_EQ(penta.E, 9);
}

TEST(Tuple, PairEqualityAndHash) {
    const Pair<std::shared_ptr<Node>> nulls(nullptr, nullptr);
    EXPECT_TRUE(nulls == Pair<std::shared_ptr<Node>>(nullptr, nullptr));
    EXPECT_EQ(nulls.GetHashCode(), 0);

    const auto node = std::make_shared<Node>();
    EXPECT_FALSE(nulls == Pair<std::shared_ptr<Node>>(node, nullptr));
    EXPECT_TRUE(Pair<std::shared_ptr<Node>>(node, nullptr) == Pair<std::shared_ptr<Node>>(node, nullptr));
    EXPECT_FALSE(Pair<std::shared_ptr<Node>>(node, nullptr) == Pair<std::shared_ptr<Node>>(std::make_shared<Node>(), nullptr));

    EXPECT_EQ((Pair<int, int>(3, 5).GetHashCode()), (3 * 397) ^ 5);
    const int max = std::numeric_limits<int>::max();
    EXPECT_EQ((Pair<int, int>(max, 1).GetHashCode()), Platform::WrapMul(max, 397) ^ 1);
    EXPECT_EQ((Pair<char, char>('(', ')') != Pair<char, char>('(', ']')), true);
    EXPECT_EQ((std::hash<Pair<int, int>>{}(Pair<int, int>(0, 4))), 4u);
}

TEST(Tuple, UntypedEqualityNeedsTheExactPairType) {
    const Pair<int, int> pair(1, 2);
    EXPECT_TRUE(pair.Equals(Platform::Any(Pair<int, int>(1, 2))));
    EXPECT_FALSE(pair.Equals(Platform::Any(Pair<std::int64_t, std::int64_t>(1, 2))));
    EXPECT_FALSE(pair.Equals(Platform::Any(Pair<int>(1, 2))));
    EXPECT_FALSE(pair.Equals(Platform::Any()));
    EXPECT_FALSE(pair.Equals(Platform::Any(Pair<int, int>(1, 3))));
}

TEST(Tuple, TrioSearchAndClear) {
    Trio<int> trio(4, 7, 7);
    EXPECT_EQ(trio.IndexOf(7), 1);
    EXPECT_EQ(trio.IndexOf(4), 0);
    EXPECT_EQ(trio.IndexOf(5), -1);
    EXPECT_TRUE(trio.Contains(7));
    EXPECT_FALSE(trio.Contains(5));
    trio.Clear();
    EXPECT_EQ(trio.IndexOf(0), 0);
    EXPECT_EQ(trio.C, 0);

    Trio<std::shared_ptr<Node>> refs(nullptr, std::make_shared<Node>(), nullptr);
    EXPECT_EQ(refs.IndexOf(nullptr), 0);
    EXPECT_EQ(refs.IndexOf(refs.B), 1);
}

TEST(Tuple, UntypedWriteOfAnotherTypeIsACastErrorAndKeepsTheItem) {
    Quat<int, std::string, std::shared_ptr<Node>, float> quat(3, "x", std::make_shared<Node>(), 1.5f);
    EXPECT_THROW(quat.SetItem(0, Platform::Any(std::string("text"))), Platform::InvalidCastException);
    EXPECT_EQ(quat.A, 3);
    EXPECT_THROW(quat.SetItem(0, Platform::Any()), Platform::InvalidCastException);
    EXPECT_EQ(quat.A, 3);
    quat.SetItem(0, Platform::Any(5));
    EXPECT_EQ(quat.A, 5);
    EXPECT_EQ(quat.GetItem(0).As<int>(), 5);

    // An absent value stores null in a reference item.
    quat.SetItem(2, Platform::Any());
    EXPECT_EQ(quat.C, nullptr);
    EXPECT_FALSE(quat.GetItem(2).HasValue());
    const auto node = std::make_shared<Node>();
    quat.SetItem(2, Platform::Any(node));
    EXPECT_EQ(quat.C, node);
    EXPECT_THROW(quat.SetItem(3, Platform::Any(1.5)), Platform::InvalidCastException);  // a double is no float
    EXPECT_EQ(quat.D, 1.5f);
}

TEST(Tuple, Factories) {
    const auto pair = Tuple::New(1, 'c');
    static_assert(std::is_same_v<std::remove_const_t<decltype(pair)>, Pair<int, char>>);
    const auto trio = Tuple::New(1, 2.0f, std::string("s"));
    static_assert(std::is_same_v<std::remove_const_t<decltype(trio)>, Trio<int, float, std::string>>);
    EXPECT_EQ(trio.C, "s");
    const auto quat = Quat<>::New(1, 2, 3, true);
    static_assert(std::is_same_v<std::remove_const_t<decltype(quat)>, Quat<int, int, int, bool>>);
    EXPECT_TRUE(quat.D);
}

}  // namespace
}  // namespace Kestrel
