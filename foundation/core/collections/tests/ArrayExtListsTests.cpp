/*
 * Checks the ArrayExt list operations, several of them on both std::vector and Array<int>. The
 * plain tests compare contents after each call. The ElementIndices fixture instead holds elements
 * that store their own slot number, and Slots() joins name and number, so an index that was not
 * updated shows up as a wrong string. The fixture is built anew for each test, so the numbers
 * start at 0, 1, 2.
 */
#include "foundation/core/collections/ArrayExtLists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

TEST(ArrayExtLists, EnsureListCapacityAppendsDefaultsOnly) {
    Strings list{"a", "b"};
    ArrayExt::EnsureListCapacity(list, 5);
    EXPECT_THAT(list, ElementsAre("a", "b", "", "", ""));
    // A request below the current size trims nothing: all 5 entries stay.
    ArrayExt::EnsureListCapacity(list, 1);
    EXPECT_EQ(list.size(), 5u);
}

TEST(ArrayExtLists, FillSetsTheLiveSlotsOrTheWholeArray) {
    Array<int> array;
    array.Add(1);
    array.Add(2);
    ArrayExt::Fill(array, 7);
    EXPECT_THAT(array.ToArray(), ElementsAre(7, 7));
    // Count is 2, so only slots 0 and 1 were filled; free slot 2 keeps its 0.
    EXPECT_EQ(array.Items[2], 0);

    std::vector<int> plain(3);
    ArrayExt::Fill(plain, plain[0] + 4);
    EXPECT_THAT(plain, ElementsAre(4, 4, 4));
}

TEST(ArrayExtLists, ForEachRereadsTheCountBeforeEveryCall) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    ArrayExt::ForEach(list, [&](int& value) {
        seen.push_back(value);
        if (value < 3) list.push_back(value + 2);  // may reallocate: the callback has a copy
    });
    // 1 appends 3 and 2 appends 4, while 3 and 4 append nothing, so the loop ends after four
    // calls.
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4));
}

TEST(ArrayExtLists, AddUniqueAndRemoveFirst) {
    Strings list{"a"};
    EXPECT_FALSE(ArrayExt::AddUnique(list, std::string("a")));
    EXPECT_TRUE(ArrayExt::AddUnique(list, std::string("b")));
    EXPECT_THAT(list, ElementsAre("a", "b"));
    Array<int> array;
    EXPECT_TRUE(ArrayExt::AddUnique(array, 3));
    EXPECT_FALSE(ArrayExt::AddUnique(array, 3));
    EXPECT_EQ(array.Count, 1);

    Strings letters{"a", "bb", "c", "dd"};
    EXPECT_TRUE(ArrayExt::RemoveFirst(letters, [](const std::string& s) { return s.size() == 2; }));
    EXPECT_THAT(letters, ElementsAre("a", "c", "dd"));
    EXPECT_FALSE(ArrayExt::RemoveFirst(letters, [](const std::string& s) { return s.empty(); }));
    EXPECT_EQ(letters.size(), 3u);

    Array<int> numbers;
    for (int v : {5, 6, 7, 6}) numbers.Add(v);
    // The first even number is the 6 in slot 1, which leaves 5, 7, 6. The context form then takes
    // out 7, and no element reaches 9.
    EXPECT_TRUE(ArrayExt::RemoveFirst(numbers, [](int v) { return v % 2 == 0; }));
    EXPECT_TRUE(ArrayExt::RemoveFirst(numbers, 7, [](int v, int limit) { return v >= limit; }));
    EXPECT_FALSE(ArrayExt::RemoveFirst(numbers, 9, [](int v, int limit) { return v >= limit; }));
    EXPECT_THAT(numbers.ToArray(), ElementsAre(5, 6));
}

TEST(ArrayExtLists, RemoveLastAndSwapRemove) {
    Strings list{"a", "b"};
    EXPECT_EQ(ArrayExt::RemoveLast(list), "b");
    EXPECT_EQ(ArrayExt::RemoveLast(list), "a");
    // An empty list gives the default value, not an exception.
    EXPECT_EQ(ArrayExt::RemoveLast(list), "");

    Strings abcd{"a", "b", "c", "d"};
    ArrayExt::SwapRemove(abcd, 1);
    EXPECT_THAT(abcd, ElementsAre("a", "d", "c"));
    ArrayExt::SwapRemove(abcd, std::string("x"));
    ArrayExt::SwapRemove(abcd, std::string("c"));  // the last one
    EXPECT_THAT(abcd, ElementsAre("a", "d"));
    EXPECT_THROW(ArrayExt::SwapRemove(abcd, 2), Platform::ArgumentOutOfRangeException);

    std::vector<int> numbers{10, 20, 30};
    ArrayExt::SwapRemove(numbers, 0);  // for ints the index form
    EXPECT_THAT(numbers, ElementsAre(30, 20));

    Array<int> array;
    for (int v : {1, 2, 3}) array.Add(v);
    // Here the argument is matched as a value: 1 leaves slot 0 and 3 moves in. Read as an index it
    // would have left 1, 3.
    ArrayExt::SwapRemove(array, 1);  // the element 1
    EXPECT_THAT(array.ToArray(), ElementsAre(3, 2));
}

class Element : public IArrayElement {
public:
    explicit Element(std::string name) : Name(std::move(name)) {}
    int ArrayIndex() const override { return index_; }
    void SetArrayIndex(int value) override { index_ = value; }
    std::string Name;

private:
    // Starts at -1, so an element that was never added does not claim slot 0.
    int index_ = -1;
};

class ElementIndices : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& e : {x, y, z}) ArrayExt::AddElement(array, e);
    }

    // Names and indices in slot order.
    std::vector<std::string> Slots() const {
        std::vector<std::string> out;
        for (int i = 0; i < array.Count; ++i) out.push_back(array[i]->Name + std::to_string(array[i]->ArrayIndex()));
        return out;
    }

    // The fixture keeps its own references, so an element can still be inspected after it has left
    // the array.
    std::shared_ptr<Element> x = std::make_shared<Element>("x");
    std::shared_ptr<Element> y = std::make_shared<Element>("y");
    std::shared_ptr<Element> z = std::make_shared<Element>("z");
    Array<std::shared_ptr<Element>> array;
};

TEST_F(ElementIndices, RemoveElementShiftsAndRenumbers) {
    EXPECT_THAT(Slots(), ElementsAre("x0", "y1", "z2"));
    ArrayExt::RemoveElement(array, x);
    EXPECT_THAT(Slots(), ElementsAre("y0", "z1"));
    // The removed element keeps its last index; it is not set back to -1.
    EXPECT_EQ(x->ArrayIndex(), 0);
}

TEST_F(ElementIndices, SwapRemoveElementMovesTheLastIn) {
    ArrayExt::SwapRemoveElement(array, x);
    EXPECT_THAT(Slots(), ElementsAre("z0", "y1"));
    ArrayExt::SwapRemoveElement(array, y);  // the last one itself
    EXPECT_THAT(Slots(), ElementsAre("z0"));
    EXPECT_EQ(y->ArrayIndex(), 1);

    std::vector<std::shared_ptr<Element>> list;
    // Adding the elements to a second container overwrites their indices with 0, 1, 2. An element
    // has room for one index, so it can match only one container at a time.
    for (const auto& e : {x, y, z}) ArrayExt::AddElement(list, e);
    ArrayExt::SwapRemoveElement(list, x);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], z);
    EXPECT_EQ(z->ArrayIndex(), 0);
}

TEST_F(ElementIndices, SwapElementExchangesSlotsAndIndices) {
    ArrayExt::SwapElement(array, x, z);
    EXPECT_THAT(Slots(), ElementsAre("z0", "y1", "x2"));
}

TEST_F(ElementIndices, AnElementAwayFromItsIndexIsRefusedUnchanged) {
    auto stranger = std::make_shared<Element>("s");
    // Index 1 is live but slot 1 holds y, so the mismatch is an ArgumentException. Index 3 equals
    // Count and is reported as out of range.
    stranger->SetArrayIndex(1);
    EXPECT_THROW(ArrayExt::RemoveElement(array, stranger), Platform::ArgumentException);
    EXPECT_THROW(ArrayExt::SwapElement(array, x, stranger), Platform::ArgumentException);
    stranger->SetArrayIndex(3);
    EXPECT_THROW(ArrayExt::SwapRemoveElement(array, stranger), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(ArrayExt::AddElement(array, std::shared_ptr<Element>()), Platform::ArgumentNullException);
    // SwapElement must check both elements before it writes, or x would already have moved.
    EXPECT_THAT(Slots(), ElementsAre("x0", "y1", "z2"));
}

}  // namespace
}  // namespace Kestrel::Collections
