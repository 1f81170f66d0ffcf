/*
 * Checks Array, a growable list whose backing store Items can be longer than its live part: slots
 * 0 to Count - 1 are live, and the rest are free but still readable. Many tests build a short
 * array with Make, change it and compare Items as well as Count, because operations often differ
 * only in what they leave in the free slots. Others pin down which operations carry the items over
 * into a larger store and which drop them.
 */
#include "foundation/core/collections/Array.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;

using Strings = Array<std::string>;

// The capacity is a request that gets rounded up to a power of two. A small one leaves few free
// slots, so a test can spell out the whole store.
Strings Make(const std::vector<std::string>& items, int capacity = 16) {
    Strings array(capacity);
    array.AddRange(items);
    return array;
}

// Equal by name, so two separate objects can match in a search.
struct Named {
    std::string name;
    bool operator==(const Named& other) const { return name == other.name; }
};

// ---- Capacity ----

TEST(ArrayCapacity, RequestsBecomePowersOfTwo) {
    struct Case {
        int request;
        int capacity;
    };
    // 17 needs 32 and 3 needs 4, while 0 and -5 both give 1, the lowest power of two.
    for (const Case& c : {Case{16, 16}, Case{0, 1}, Case{-5, 1}, Case{17, 32}, Case{1, 1}, Case{3, 4}}) {
        SCOPED_TRACE(c.request);
        Array<int> array(c.request);
        EXPECT_EQ(array.Capacity(), c.capacity);
        EXPECT_EQ(array.Count, 0);
        EXPECT_EQ(array.Items.size(), static_cast<std::size_t>(c.capacity));
    }
    EXPECT_EQ(Array<int>().Capacity(), 16);
}

TEST(ArrayCapacity, MadeFromPlainArray) {
    Strings three(std::vector<std::string>{"a", "b", "c"});
    EXPECT_EQ(three.Capacity(), 4);
    EXPECT_EQ(three.Count, 3);
    EXPECT_THAT(three.ToArray(), ElementsAre("a", "b", "c"));

    Strings empty(std::vector<std::string>{});
    EXPECT_EQ(empty.Capacity(), 1);
    EXPECT_EQ(empty.Count, 0);
}

TEST(ArrayCapacity, AboveTwoToTheThirtiethThrowsBeforeAllocating) {
    // 2^30 is the largest power of two an int can hold; one more would have to round up to 2^31.
    EXPECT_THROW(Array<int>((1 << 30) + 1), Platform::OverflowException);
    Array<int> array(4);
    array.Add(7);
    EXPECT_THROW(array.Increase((1 << 30) + 1), Platform::OverflowException);
    EXPECT_THROW(array.SetCapacity(0x7fffffff), Platform::OverflowException);
    // The refused requests leave the store as it was.
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array[0], 7);
}

TEST(ArrayCapacity, GrowthByAddDoublesAndKeepsItems) {
    Array<int> array;
    for (int i = 0; i < 16; ++i) array.Add(i);
    EXPECT_EQ(array.Capacity(), 16);
    array.Add(16);
    EXPECT_EQ(array.Capacity(), 32);
    ASSERT_EQ(array.Count, 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(array[i], i);
}

TEST(ArrayCapacity, AddOfOwnSlotWhileGrowing) {
    Strings array = Make({"first", "second"}, 2);
    // The store is full and the argument refers into it, so the value has to be secured before the
    // old slots are given up.
    array.Add(array[0]);
    // Three of four slots are used now, so nothing grows. The move empties slot 1 and its text
    // lands in slot 3.
    array.Add(std::move(array[1]));
    EXPECT_THAT(array.ToArray(), ElementsAre("first", "", "first", "second"));
}

TEST(ArrayCapacity, OperationsThatDoNotCarryItemsOver) {
    Strings array = Make({"a", "b", "c", "d", "e"});
    // 20 does not fit into 16 slots, so a new store of 32 replaces the old one without a copy.
    // Count stays 5, but the five live slots are now empty.
    array.EnsureCapacity(20);
    EXPECT_EQ(array.Capacity(), 32);
    EXPECT_EQ(array.Count, 5);
    for (const std::string& slot : array.Items) EXPECT_EQ(slot, "");

    Strings small = Make({"a"}, 4);
    // Growing through Resize loses the items too: 5 slots need a new store of 8, and "a" is not
    // carried over.
    small.Resize(5);
    EXPECT_EQ(small.Capacity(), 8);
    EXPECT_THAT(small.ToArray(), ElementsAre("", "", "", "", ""));

    Strings shrinking = Make({"a", "b", "c"});
    // Shrinking only lowers Count, so c stays readable in free slot 2.
    shrinking.Resize(2);
    EXPECT_EQ(shrinking.Count, 2);
    EXPECT_EQ(shrinking[2], "c");
    EXPECT_THROW(shrinking.Resize(-1), Platform::ArgumentOutOfRangeException);

    Array<int> one;
    one.SetCapacity(0);
    EXPECT_EQ(one.Capacity(), 1);
    one.Add(3);
    EXPECT_EQ(one[0], 3);
}

TEST(ArrayCapacity, AMovedFromArrayGrowsAgain) {
    Strings array = Make({"a"});
    // The store goes with the move. The source has no slots left, so even index 0 throws, and its
    // next Add starts again at capacity 1.
    Strings taken(std::move(array));
    EXPECT_EQ(taken[0], "a");
    EXPECT_EQ(array.Count, 0);
    EXPECT_THROW(array[0], Platform::IndexOutOfRangeException);
    array.Add("b");
    EXPECT_EQ(array.Capacity(), 1);
    EXPECT_EQ(array[0], "b");
}

TEST(ArrayCapacity, IncreaseKeepsLiveItemsOnly) {
    Strings array = Make({"a", "b", "c"}, 4);
    array.Pop();  // "c" stays in a free slot
    array.Increase(4);
    EXPECT_EQ(array.Capacity(), 4);
    // 4 already fitted, but 5 needs a new store of 8. Only the two live items are copied, so c is
    // gone from slot 2.
    array.Increase(5);
    EXPECT_EQ(array.Capacity(), 8);
    EXPECT_THAT(array.ToArray(3), ElementsAre("a", "b", ""));
}

TEST(ArrayCapacity, EnsureCapacityAndClearRest) {
    Strings array = Make({"a", "b", "c"}, 4);
    array.Pop();
    // The store is large enough, so a and b stay and only the free slots are cleared, c among
    // them.
    array.EnsureCapacityAndClearRest(4);
    EXPECT_THAT(array.Items, ElementsAre("a", "b", "", ""));
    // Now the store is replaced by one of 8 slots and nothing is copied, although Count remains 2.
    array.EnsureCapacityAndClearRest(5);
    EXPECT_THAT(array.Items, ElementsAre("", "", "", "", "", "", "", ""));
    EXPECT_EQ(array.Count, 2);
}

TEST(ArrayCapacity, EnsureSizeAndInitialize) {
    int made = 0;
    // Each value carries the number of its call, which shows which slots were made and in what
    // order.
    auto make = [&made] { return "new" + std::to_string(made++); };

    Strings array = Make({"a", "b", "c"}, 4);
    array.Pop();  // free slot 2 holds "c"
    array.EnsureSizeAndInitialize(6, make);
    EXPECT_EQ(array.Capacity(), 8);
    EXPECT_EQ(array.Count, 2);
    // Every old slot is carried over, then slots Count..size-1 are made anew, in order.
    EXPECT_THAT(array.Items, ElementsAre("a", "b", "new0", "new1", "new2", "new3", "", ""));

    // The store already has 4 slots, so nothing is made and new0 stays where it is.
    array.EnsureSizeAndInitialize(4, make);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(array[2], "new0");
    // With the flag set, the free slots 2 to 7 are emptied, and the function is still not called.
    array.EnsureSizeAndInitialize(4, make, true);
    EXPECT_THAT(array.Items, ElementsAre("a", "b", "", "", "", "", "", ""));
    EXPECT_EQ(made, 4);
}

// ---- Adding and removing ----

TEST(ArrayEdit, InsertIntoFullArrayGrowsAndShifts) {
    Strings array = Make({"a", "b", "c", "d"}, 4);
    // The store doubles from 4 to 8 first; then b, c and d move up one slot to make room.
    array.Insert(1, "x");
    EXPECT_EQ(array.Capacity(), 8);
    EXPECT_THAT(array.ToArray(), ElementsAre("a", "x", "b", "c", "d"));

    // An index equal to Count is allowed and appends.
    array.Insert(5, "end");
    array.Insert(0, "start");
    EXPECT_THAT(array.ToArray(), ElementsAre("start", "a", "x", "b", "c", "d", "end"));
}

TEST(ArrayEdit, InsertOutsideZeroToCountThrowsAndChangesNothing) {
    Strings array = Make({"a", "b"}, 4);
    // Slot 3 exists in the store, but Count is 2, so inserting there would leave a gap among the
    // live items.
    EXPECT_THROW(array.Insert(3, "x"), Platform::ArgumentException);
    EXPECT_THROW(array.Insert(-1, "x"), Platform::ArgumentException);
    EXPECT_THAT(array.Items, ElementsAre("a", "b", "", ""));
    EXPECT_EQ(array.Count, 2);
}

TEST(ArrayEdit, AddRangeGrowsOnce) {
    Array<int> array;
    std::vector<int> twenty(20);
    for (int i = 0; i < 20; ++i) twenty[static_cast<std::size_t>(i)] = i;
    array.AddRange(twenty);
    EXPECT_EQ(array.Capacity(), 32);
    EXPECT_EQ(array.Count, 20);
    EXPECT_EQ(array[19], 19);

    Strings self = Make({"a", "b"}, 2);
    // The source is the array being extended, so the number of items to copy must be settled
    // before Count changes: 2 become 4, then 4 become 8.
    self.AddRange(self);
    self.AddRange(self);
    EXPECT_THAT(self.ToArray(), ElementsAre("a", "b", "a", "b", "a", "b", "a", "b"));
}

TEST(ArrayEdit, PopLeavesTheValueInItsSlot) {
    Strings array = Make({"a", "b"});
    // Pop only lowers Count, unlike the removals, which clear the slot. Other tests rely on this
    // to place a known value in a free slot.
    EXPECT_EQ(array.Pop(), "b");
    EXPECT_EQ(array.Count, 1);
    EXPECT_EQ(array[1], "b");

    Strings empty;
    // Popping an empty array returns the default and does not push Count below 0.
    EXPECT_EQ(empty.Pop(), "");
    EXPECT_EQ(empty.Count, 0);
}

TEST(ArrayEdit, RemovalsClearTheFreedSlot) {
    struct Case {
        const char* name;
        void (*remove)(Strings&);
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {"RemoveAt(0)", [](Strings& a) { a.RemoveAt(0); }, {"b", "c", "", ""}},
        {"SwapRemove(0)", [](Strings& a) { a.SwapRemove(0); }, {"c", "b", "", ""}},
        {"RemoveAt(2)", [](Strings& a) { a.RemoveAt(2); }, {"a", "b", "", ""}},
        {"SwapRemove(2)", [](Strings& a) { a.SwapRemove(2); }, {"a", "b", "", ""}},
        {"Remove(b)", [](Strings& a) { EXPECT_TRUE(a.Remove("b")); }, {"a", "c", "", ""}},
        {"SwapRemove(a)", [](Strings& a) { a.SwapRemove(std::string("a")); }, {"c", "b", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting slots are a, b, c and one empty. RemoveAt(0) keeps the order and leaves b,
        // c, while SwapRemove(0) moves the last item in and leaves c, b.
        Strings array = Make({"a", "b", "c"}, 4);
        c.remove(array);
        EXPECT_EQ(array.Count, 2);
        EXPECT_EQ(array.Items, c.slots);
    }
}

TEST(ArrayEdit, RemovingAnAbsentItemChangesNothing) {
    Strings array = Make({"a", "b", "c"}, 4);
    array.Pop();  // "c" now stands in a free slot
    EXPECT_FALSE(array.Remove("z"));
    EXPECT_FALSE(array.Remove("c"));
    array.SwapRemove(std::string("c"));
    EXPECT_THAT(array.Items, ElementsAre("a", "b", "c", ""));
    EXPECT_EQ(array.Count, 2);

    // Free slots holding null references are not live nulls.
    Array<std::shared_ptr<int>> pointers(4);
    pointers.Add(std::make_shared<int>(1));
    pointers.SwapRemove(std::shared_ptr<int>());
    EXPECT_EQ(pointers.Count, 1);
    EXPECT_TRUE(pointers[0]);
}

TEST(ArrayEdit, SwapRemoveByIndexOfAnIntArrayIsTheIndexForm) {
    // The value 0 sits in slot 1, so the two readings differ: removing it as a value would leave
    // 5, 7.
    Array<int> array(std::vector<int>{5, 0, 7});
    array.SwapRemove(0);  // index 0, not the value 0
    EXPECT_THAT(array.ToArray(), ElementsAre(7, 0));
}

TEST(ArrayEdit, RemovingOutsideTheLiveItemsThrowsAndChangesNothing) {
    // Removing a free slot would otherwise silently drop the last live item.
    Strings array = Make({"a", "b", "c"}, 8);
    // With 8 slots in the store, 3 and 5 are real but free slots. The limit for removals is Count,
    // not the capacity.
    EXPECT_THROW(array.RemoveAt(3), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(array.SwapRemove(5), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(array.RemoveAt(-1), Platform::ArgumentOutOfRangeException);
    EXPECT_THAT(array.ToArray(), ElementsAre("a", "b", "c"));
}

TEST(ArrayEdit, SwapAndReverse) {
    Strings array = Make({"a", "b", "c", "d"}, 8);
    array.Swap(0, 5);  // free slots may be swapped
    EXPECT_EQ(array[5], "a");
    EXPECT_EQ(array[0], "");
    // Puts a back into slot 0, so that the reversal starts from a, b, c, d.
    array.Swap(5, 0);
    array.Reverse();
    EXPECT_THAT(array.ToArray(), ElementsAre("d", "c", "b", "a"));
    // The arguments are a start and a length: the two slots from 1 on, c and b, change places.
    array.Reverse(1, 2);
    EXPECT_THAT(array.ToArray(), ElementsAre("d", "b", "c", "a"));
    EXPECT_THROW(array.Swap(0, 8), Platform::IndexOutOfRangeException);
    // 6 + 3 is 9, one more than the 8 slots.
    EXPECT_THROW(array.Reverse(6, 3), Platform::ArgumentException);
}

TEST(ArrayEdit, ClearingVariants) {
    struct Case {
        const char* name;
        void (*clear)(Strings&);
        std::vector<std::string> slots;
        int count;
    };
    // Start is set to 3 beforehand; every variant that empties the array resets it.
    const Case cases[] = {
        {"Clear", [](Strings& a) { a.Clear(); }, {"", "", "c", ""}, 0},
        {"ClearItems", [](Strings& a) { a.ClearItems(); }, {"", "", "c", ""}, 2},
        {"Reset", [](Strings& a) { a.Reset(); }, {"a", "b", "c", ""}, 0},
        {"ClearAll", [](Strings& a) { a.ClearAll(); }, {"", "", "", ""}, 0},
        {"Clear(1)", [](Strings& a) { a.Clear(1); }, {"", "", "", ""}, 0},
        {"ClearUnused", [](Strings& a) { a.ClearUnused(); }, {"a", "b", "", ""}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After the Pop, a and b are live and c stands in a free slot, which tells the variants
        // apart: Clear blanks the live slots only, Reset blanks none, ClearAll blanks them all and
        // ClearUnused just the free ones.
        Strings array = Make({"a", "b", "c"}, 4);
        array.Pop();
        array.Start = 3;
        c.clear(array);
        EXPECT_EQ(array.Items, c.slots);
        EXPECT_EQ(array.Count, c.count);
        // ClearItems and ClearUnused keep Count at 2, so they must leave Start at 3.
        EXPECT_EQ(array.Start, c.count == 0 ? 0 : 3);
    }
}

// ---- Copying ----

TEST(ArrayCopy, FlushToMovesTheCountAndKeepsSourceSlots) {
    Strings source = Make({"a", "b"});
    // Two slots are just enough; FlushTo does not grow its destination.
    Strings destination(2);
    source.FlushTo(destination);
    EXPECT_THAT(destination.ToArray(), ElementsAre("a", "b"));
    // Only the source's Count goes to 0; its slots still hold the items.
    EXPECT_EQ(source.Count, 0);
    EXPECT_EQ(source[1], "b");
}

TEST(ArrayCopy, FlushToTooSmallDestinationThrowsAndChangesNothing) {
    Strings source = Make({"a", "b", "c"});
    Strings destination = Make({"x"}, 2);
    // Three items do not fit into two slots. The size is checked before the first write, so x
    // survives and neither Count moves.
    EXPECT_THROW(source.FlushTo(destination), Platform::ArgumentException);
    EXPECT_EQ(source.Count, 3);
    EXPECT_THAT(destination.Items, ElementsAre("x", ""));
    EXPECT_EQ(destination.Count, 1);
}

TEST(ArrayCopy, CopyToGrowsTheDestination) {
    Strings source = Make({"a", "b", "c"});
    Strings destination = Make({"x"}, 2);
    // Unlike FlushTo, this grows the destination from 2 to 4 and leaves the source's Count alone.
    // The old x is replaced, not appended to.
    source.CopyTo(destination);
    EXPECT_EQ(destination.Capacity(), 4);
    EXPECT_THAT(destination.ToArray(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(source.Count, 3);
}

TEST(ArrayCopy, CloneKeepsCapacityAndIsIndependent) {
    Strings array = Make({"a", "b", "c"}, 64);
    array.Start = 2;
    Strings clone = array.Clone();
    EXPECT_EQ(clone.Capacity(), 64);
    EXPECT_EQ(clone.Count, 3);
    // Start is not copied: the clone begins at 0 although the original has 2.
    EXPECT_EQ(clone.Start, 0);
    clone[0] = "z";
    EXPECT_EQ(array[0], "a");
}

TEST(ArrayCopy, ToArrayWithLengthIncludesFreeSlots) {
    Strings array = Make({"a", "b", "c"}, 4);
    array.Pop();
    EXPECT_THAT(array.ToArray(), ElementsAre("a", "b"));
    // An explicit length may reach into the free slots, so the popped c shows up. The limit is the
    // capacity, which makes 5 too long.
    EXPECT_THAT(array.ToArray(4), ElementsAre("a", "b", "c", ""));
    EXPECT_THROW(array.ToArray(5), Platform::ArgumentException);
}

// ---- Searching and access ----

TEST(ArraySearch, IndexerAndLastAreCheckedAgainstTheCapacity) {
    Strings array = Make({"a"}, 2);
    EXPECT_EQ(array[1], "");  // a free slot is reachable
    EXPECT_THROW(array[2], Platform::IndexOutOfRangeException);
    EXPECT_THROW(array[-1], Platform::IndexOutOfRangeException);
    EXPECT_EQ(array.Last(), "a");
    Strings empty;
    // With Count 0 there is no last slot, and no default is returned in its place.
    EXPECT_THROW(empty.Last(), Platform::IndexOutOfRangeException);
}

TEST(ArraySearch, CountSetOutsideTheBackingArrayNeverReadsPastIt) {
    Strings array = Make({"a"}, 2);
    // Count is a public field, so it can be set beyond the two slots that exist. The searches, the
    // copy and the loop below then have to be stopped by the check on the store.
    array.Count = 3;
    // "z" is absent, so the search passes both slots and fails on reaching index 2.
    EXPECT_THROW(array.IndexOf("z"), Platform::IndexOutOfRangeException);
    EXPECT_THROW(array.Add("b"), Platform::IndexOutOfRangeException);
    EXPECT_THROW(array.ToArray(), Platform::IndexOutOfRangeException);
    int visited = 0;
    EXPECT_THROW(
        for (const std::string& s : array) {
            static_cast<void>(s);
            ++visited;
        },
        Platform::IndexOutOfRangeException);
    // Both existing slots are visited before the third step throws.
    EXPECT_EQ(visited, 2);
}

TEST(ArraySearch, NullIsFoundOnlyAmongLiveItems) {
    using Ptr = std::shared_ptr<int>;
    Array<Ptr> array(8);
    array.Add(std::make_shared<int>(1));
    // Seven free slots hold null, but the search ends at Count, after the one live item.
    EXPECT_EQ(array.IndexOf(Ptr()), -1);
    array.Add(Ptr());
    array.Add(Ptr());
    // Slots 1 and 2 are both live nulls; the lower one is returned.
    EXPECT_EQ(array.IndexOf(Ptr()), 1);
}

TEST(ArraySearch, ReferencesCompareByTheirOwnEquality) {
    auto first = std::make_shared<Named>(Named{"x"});
    auto equal = std::make_shared<Named>(Named{"x"});
    Array<std::shared_ptr<Named>> array;
    array.Add(first);
    // The pointers differ, so the match comes from comparing the objects with their own operator.
    EXPECT_TRUE(array.Contains(equal));
    EXPECT_TRUE(array.Remove(equal));
    EXPECT_EQ(array.Count, 0);
}

TEST(ArraySearch, PredicateFormsStopAtTheLowestMatch) {
    Array<int> array(std::vector<int>{4, 7, 9, 7});
    int calls = 0;
    // 4 fails and 7 matches, which makes two calls; the second 7 is not reached.
    EXPECT_EQ(array.IndexOf([&calls](int x) { ++calls; return x == 7; }), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(array.IndexOf(9), 2);
    // The context 3 makes the threshold 8, and 9 in slot 2 is the first element above it.
    EXPECT_EQ(array.IndexOf(3, [](int x, int limit) { return x > limit + 5; }), 2);

    int index = 5;
    EXPECT_FALSE(array.TryIndexOf([](int x) { return x > 100; }, index));
    // The earlier 5 is overwritten, so a failed search does not leave an old index behind.
    EXPECT_EQ(index, -1);

    // The same search through a callback object with a virtual Invoke. Its limit of 8 again
    // selects the 9 in slot 2.
    struct Above : FuncCallback<int, bool> {
        int limit = 8;
        bool Invoke(const int& x) override { return x > limit; }
    } above;
    EXPECT_TRUE(array.TryIndexOf(above, index));
    EXPECT_EQ(index, 2);
}

TEST(ArraySearch, NaNIsFound) {
    // NaN is unequal to itself under ==, so a search by that operator alone would return -1.
    Array<double> array(std::vector<double>{1.0, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(array.IndexOf(std::numeric_limits<double>::quiet_NaN()), 1);
}

}  // namespace
}  // namespace Kestrel::Collections
