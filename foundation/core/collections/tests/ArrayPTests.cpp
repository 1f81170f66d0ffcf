/*
 * Checks ArrayP, which tells its items apart by reference and not by their own equality, along
 * with its untyped view, the pooling InitializerArray and the small holders Pointer and
 * RefPointer. Several tests look at free slots as well as live ones: a popped reference stays in
 * its slot, where a search must ignore it, while a reset pool hands the objects in such slots out
 * again.
 */
#include "foundation/core/collections/ArrayExt.h"
#include "foundation/core/collections/ArrayP.h"
#include "foundation/core/collections/InitializerArray.h"
#include "foundation/core/collections/Pointer.h"
#include "foundation/core/collections/RefPointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;

// Equal by value, so that identity is what tells two of them apart.
struct Word {
    std::string text;
    bool operator==(const Word& other) const { return text == other.text; }
};
using WordPtr = std::shared_ptr<Word>;

WordPtr MakeWord(const std::string& text) { return std::make_shared<Word>(Word{text}); }

class Shape : public Platform::Object {};
class Circle : public Shape {};

TEST(ArrayP, EqualObjectsAreDifferentItems) {
    WordPtr first = MakeWord("cat");
    WordPtr twin = MakeWord("cat");
    ArrayP<Word> array;
    array.Add(first);
    array.Add(twin);
    // A search by value would have stopped at slot 0, since both words read "cat".
    EXPECT_EQ(array.IndexOf(twin), 1);
    EXPECT_FALSE(array.Contains(MakeWord("cat")));
    EXPECT_TRUE(array.Remove(twin));
    EXPECT_EQ(array.Count, 1);
    EXPECT_EQ(array[0].Item, first);
    EXPECT_EQ(array.IndexOf([](const WordPtr& w) { return w->text == "cat"; }), 0);

    // The plain Array compares by the objects' own equality.
    Array<WordPtr> plain;
    plain.Add(first);
    EXPECT_TRUE(plain.Contains(twin));
}

TEST(ArrayP, AddRangeGrowsToFit) {
    ArrayP<Word> array(2);
    array.Add(MakeWord("a"));
    array.AddRange({MakeWord("b"), MakeWord("c"), MakeWord("d")});
    // 1 + 3 items need 4 slots, so the capacity goes from 2 to exactly 4.
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array.Count, 4);
    EXPECT_EQ(array[3].Item->text, "d");
}

TEST(ArrayP, SwapRemoveOfAReferenceInAFreeSlotChangesNothing) {
    ArrayP<Word> array(4);
    WordPtr a = MakeWord("a");
    WordPtr b = MakeWord("b");
    array.Add(a);
    array.Add(b);
    array.Pop();  // b stays in slot 1
    // Slot 1 still holds b, but Count is 1. Taking it as found would lower Count and lose a, the
    // only live item.
    array.SwapRemove(b);
    EXPECT_EQ(array.Count, 1);
    EXPECT_EQ(array[1].Item, b);
    array.SwapRemove(a);
    EXPECT_EQ(array.Count, 0);
    // A removed slot is set to null, so the array no longer keeps the object alive.
    EXPECT_EQ(array[0].Item, nullptr);
}

TEST(ArrayP, AddUncheckedOnAFullArrayThrowsAndAppendsNothing) {
    ArrayP<Word> array(1);
    array.AddUnchecked(MakeWord("a"));
    // AddUnchecked does not grow the store. The single slot is taken, so it throws and Count stays
    // 1.
    EXPECT_THROW(array.AddUnchecked(MakeWord("b")), Platform::IndexOutOfRangeException);
    EXPECT_EQ(array.Count, 1);
    EXPECT_EQ(array.Capacity(), 1);
}

TEST(ArrayP, CopyToStopsAtTheFirstItemThatDoesNotFit) {
    ArrayP<Word> array;
    array.AddRange({MakeWord("a"), MakeWord("b"), MakeWord("c")});
    std::vector<WordPtr> target(3);
    // Three items from index 1 need four places. a and b are written before c fails, so the target
    // is left partly filled.
    EXPECT_THROW(array.CopyTo(target, 1), Platform::IndexOutOfRangeException);
    EXPECT_EQ(target[0], nullptr);
    EXPECT_EQ(target[1]->text, "a");
    EXPECT_EQ(target[2]->text, "b");
}

TEST(ArrayP, EnumerationYieldsTheReferences) {
    ArrayP<Word> array;
    array.AddRange({MakeWord("a"), MakeWord("b")});
    std::string seen;
    for (const WordPtr& w : array) {
        seen += w->text;
        // The end is checked against the current Count at each step, so an item added during the
        // loop is still visited.
        if (w->text == "b") array.Add(MakeWord("c"));
    }
    EXPECT_EQ(seen, "abc");
    auto e = array.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current()->text, "a");
    EXPECT_THROW(e.Reset(), Platform::NotSupportedException);
    EXPECT_EQ(array.DebuggerDisplay(), "Count = 3");

    // As a sequence it is a sequence of references.
    EXPECT_TRUE(ArrayExt::Any(array, [](const WordPtr& w) { return w->text == "c"; }));
    EXPECT_EQ(ArrayExt::ToArray(array).size(), 3u);
}

TEST(ArrayPUntypedView, ConversionsAndIdentitySearches) {
    ArrayP<Shape> array(4);
    auto circle = std::make_shared<Circle>();
    auto list = array.Untyped();
    // Add returns the slot it used: 0 here, and 1 for the null added later.
    EXPECT_EQ(list.Add(Platform::Any(circle)), 0);
    EXPECT_EQ(array[0].Item, circle);
    EXPECT_EQ(list.Get(0).As<Shape>(), circle);
    EXPECT_THROW(list.Add(Platform::Any(3)), Platform::InvalidCastException);
    EXPECT_THROW(list.Set(0, Platform::Any(std::string("x"))), Platform::InvalidCastException);
    EXPECT_EQ(array[0].Item, circle);
    // Insert is refused even with a valid index and a matching type.
    EXPECT_THROW(list.Insert(0, Platform::Any(circle)), Platform::NotImplementedException);
    EXPECT_EQ(array.Count, 1);

    // A value that is not a T is taken as null: found exactly when a live slot holds null.
    EXPECT_TRUE(list.Contains(Platform::Any(circle)));
    EXPECT_FALSE(list.Contains(Platform::Any(3)));
    EXPECT_EQ(list.Add(Platform::Any()), 1);
    EXPECT_TRUE(list.Contains(Platform::Any(3)));
    EXPECT_EQ(list.IndexOf(Platform::Any(std::string("x"))), 1);

    list.Remove(Platform::Any(circle));
    EXPECT_EQ(array.Count, 1);
    // Only the null that was in slot 1 remains, now in slot 0.
    EXPECT_EQ(array[0].Item, nullptr);
    EXPECT_EQ(&list.SyncRoot(), &array.SyncRoot());
}

TEST(InitializerArray, ResetTurnsItIntoAPool) {
    int made = 0;
    InitializerArray<Word> pool([&made] { return MakeWord(std::to_string(made++)); });
    std::vector<WordPtr> first;
    for (int i = 0; i < 3; ++i) first.push_back(pool.AddInitialize());
    // Reset sets Count back but leaves the references in their slots, so the next three calls
    // return the same objects in the same order and the function is not called again.
    pool.Reset();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.AddInitialize(), first[static_cast<std::size_t>(i)]);
    EXPECT_EQ(made, 3);

    pool.Clear();  // clears the slots: the objects leave the pool
    // The vector still owns the old words, so a new word cannot reuse one of their addresses and
    // the comparison is reliable.
    for (int i = 0; i < 3; ++i) EXPECT_NE(pool.AddInitialize(), first[static_cast<std::size_t>(i)]);
    EXPECT_EQ(made, 6);
}

TEST(InitializerArray, GrowsByDoubling) {
    InitializerArray<Word> pool([] { return MakeWord("w"); });
    for (int i = 0; i < 16; ++i) pool.AddInitialize();
    EXPECT_EQ(pool.Capacity(), 16);
    // The default capacity of 16 is used up, so the 17th item doubles it.
    pool.AddInitialize();
    EXPECT_EQ(pool.Capacity(), 32);
    EXPECT_EQ(pool.Count, 17);
}

TEST(InitializerArray, AFailingConstructorLeavesCountUnchanged) {
    bool fail = false;
    InitializerArray<Word> pool([&fail]() -> WordPtr {
        if (fail) throw std::runtime_error("no");
        return MakeWord("w");
    });
    pool.AddInitialize();
    fail = true;
    EXPECT_THROW(pool.AddInitialize(), std::runtime_error);
    // Count may rise only once the object exists, or a slot without its object would count as
    // live.
    EXPECT_EQ(pool.Count, 1);
    EXPECT_THROW(InitializerArray<Word>(nullptr), Platform::ArgumentNullException);
}

TEST(Pointer, EqualityIsIdentity) {
    Pointer<Word> none1;
    Pointer<Word> none2;
    EXPECT_TRUE(none1.Equals(none2));
    // Empty pointers are equal to each other, so they must share a hash, and it is 0.
    EXPECT_EQ(none1.GetHashCode(), 0);

    WordPtr a = MakeWord("a");
    Pointer<Word> p1{a};
    Pointer<Word> p2{a};
    Pointer<Word> other{MakeWord("a")};
    EXPECT_TRUE(p1.Equals(p2));
    EXPECT_EQ(p1.GetHashCode(), p2.GetHashCode());
    EXPECT_FALSE(p1.Equals(other));
    // A boxed Pointer is unpacked and compared by identity; a value of another type is unequal,
    // not an error.
    EXPECT_TRUE(p1.Equals(Platform::Any(p2)));
    EXPECT_FALSE(p1.Equals(Platform::Any(1)));
}

TEST(RefPointer, HoldersShareTheCell) {
    auto cell = std::make_shared<RefPointer<Word>>();
    EXPECT_EQ(cell->Item, nullptr);
    // This copies the shared_ptr and not the cell, so an Item set through one holder is seen
    // through the other.
    auto holder = cell;
    cell->Item = MakeWord("island");
    EXPECT_EQ(holder->Item->text, "island");
}

}  // namespace
}  // namespace Kestrel::Collections
