#include "foundation/core/collections/FixedArray3.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kestrel::Collections {
namespace {

TEST(FixedArray3, IndexesThreeSlotsAndRefusesOthers) {
    FixedArray3<std::shared_ptr<std::string>> slots;
    EXPECT_EQ(slots[0], nullptr);
    auto a = std::make_shared<std::string>("a");
    slots[2] = a;
    EXPECT_EQ(slots[2], a);
    EXPECT_THROW(slots[3], Platform::IndexOutOfRangeException);
    EXPECT_THROW(slots[-1] = a, Platform::IndexOutOfRangeException);
    const auto& view = slots;
    EXPECT_THROW(view[3], Platform::IndexOutOfRangeException);
}

TEST(FixedArray3, SearchesByIdentity) {
    FixedArray3<std::shared_ptr<std::string>> slots;
    auto a = std::make_shared<std::string>("a");
    slots[1] = a;
    slots[2] = a;
    EXPECT_EQ(slots.IndexOf(a), 1);
    EXPECT_TRUE(slots.Contains(a));
    EXPECT_FALSE(slots.Contains(std::make_shared<std::string>("a")));
    EXPECT_EQ(slots.IndexOf(nullptr), 0);
    slots.Clear();
    EXPECT_EQ(slots.IndexOf(a), -1);
}

}  // namespace
}  // namespace Kestrel::Collections
