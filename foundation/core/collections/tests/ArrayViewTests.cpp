#include "foundation/core/collections/Array.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;

TEST(ArrayEnumeration, SeesOnlyLiveItems) {
    Array<int> array(std::vector<int>{1, 2, 3});
    array.Reset();  // the slots keep 1, 2, 3
    int visited = 0;
    for (int x : array) visited += x;
    EXPECT_EQ(visited, 0);
    auto e = array.GetEnumerator();
    EXPECT_FALSE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
}

TEST(ArrayEnumeration, ReadsCountAtEveryStep) {
    Array<int> array(std::vector<int>{1, 2});
    std::vector<int> seen;
    for (int x : array) {
        seen.push_back(x);
        if (x == 2) array.Add(3);  // may grow and replace Items during the loop
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));

    seen.clear();
    auto e = array.GetEnumerator();
    while (e.MoveNext()) {
        seen.push_back(e.Current());
        if (e.Current() == 1) array.RemoveAt(0);  // the enumeration skips one
    }
    EXPECT_THAT(seen, ElementsAre(1, 3));
}

TEST(ArrayEnumeration, EnumeratorStateAndReset) {
    Array<int> array(std::vector<int>{4});
    auto e = array.GetEnumerator();
    EXPECT_THROW(e.Current(), Platform::InvalidOperationException);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 4);
    EXPECT_THROW(e.Reset(), Platform::NotSupportedException);
    EXPECT_FALSE(e.MoveNext());
    array.Add(5);
    EXPECT_FALSE(e.MoveNext());  // once ended, always ended
    EXPECT_THROW(e.Current(), Platform::InvalidOperationException);
}

TEST(ArraySelect, IsLazyAndRunsAgainOnEveryPass) {
    Array<int> array(std::vector<int>{1, 2, 3});
    int calls = 0;
    auto tens = array.Select([&calls](int x) {
        ++calls;
        return x * 10;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(tens.ToVector(), ElementsAre(10, 20, 30));
    EXPECT_THAT(tens.ToVector(), ElementsAre(10, 20, 30));
    EXPECT_EQ(calls, 6);

    // The count is taken when an enumeration starts.
    std::vector<int> seen;
    for (int x : tens) {
        seen.push_back(x);
        if (x == 10) array.Add(4);
    }
    EXPECT_THAT(seen, ElementsAre(10, 20, 30));
    EXPECT_THAT(tens.ToVector(), ElementsAre(10, 20, 30, 40));

    auto e = tens.GetEnumerator();
    EXPECT_THROW(e.Reset(), Platform::NotSupportedException);
}

TEST(ArrayListMembers, CopyToPlainArray) {
    Array<std::string> array(std::vector<std::string>{"a", "b"});
    std::vector<std::string> target(4);
    array.CopyTo(target, 1);
    EXPECT_THAT(target, ElementsAre("", "a", "b", ""));
    std::vector<std::string> small(2, "x");
    EXPECT_THROW(array.CopyTo(small, 1), Platform::ArgumentException);
    EXPECT_THROW(array.CopyTo(small, -1), Platform::ArgumentException);
    EXPECT_THAT(small, ElementsAre("x", "x"));
    EXPECT_FALSE(array.IsReadOnly());
}

TEST(ArrayListMembers, SyncRootIsMadeOnceAndMovesWithTheArray) {
    Array<int> array;
    std::mutex& root = array.SyncRoot();
    EXPECT_EQ(&root, &array.SyncRoot());
    Array<int> moved(std::move(array));
    EXPECT_EQ(&root, &moved.SyncRoot());
    EXPECT_FALSE(moved.IsSynchronized());
}

TEST(ArrayListMembers, DebugPresentation) {
    Array<int> array(std::vector<int>{1, 2, 3});
    EXPECT_EQ(array.DebuggerDisplay(), "Count=3");
    ArrayDebugView<int> view(&array);
    EXPECT_THAT(view.Items(), ElementsAre(1, 2, 3));
    try {
        ArrayDebugView<int> none(nullptr);
        FAIL();
    } catch (const Platform::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "collection");
    }
}

TEST(ArrayUntypedView, AddSetAndConversions) {
    Array<int> array(std::vector<int>{1, 2});
    auto list = array.Untyped();
    EXPECT_EQ(list.Add(Platform::Any(7)), 2);
    EXPECT_EQ(list.Get(2).As<int>(), 7);
    list.Set(0, Platform::Any(9));
    EXPECT_EQ(array[0], 9);

    // A value of another type, or null for a value type, fails before the array changes.
    EXPECT_THROW(list.Add(Platform::Any(std::string("x"))), Platform::InvalidCastException);
    EXPECT_THROW(list.Set(1, Platform::Any(2.0)), Platform::InvalidCastException);
    EXPECT_THROW(list.Insert(0, Platform::Any()), Platform::ArgumentNullException);
    EXPECT_THAT(array.ToArray(), ElementsAre(9, 2, 7));

    list.Insert(1, Platform::Any(5));
    list.Remove(Platform::Any(9));
    EXPECT_THAT(array.ToArray(), ElementsAre(5, 2, 7));
    EXPECT_EQ(list.Count(), 3);
}

TEST(ArrayUntypedView, SearchesDoNotConvert) {
    Array<int> numbers(std::vector<int>{1, 2});
    auto list = numbers.Untyped();
    EXPECT_EQ(list.IndexOf(Platform::Any(2)), 1);
    EXPECT_EQ(list.IndexOf(Platform::Any(std::string("2"))), -1);
    EXPECT_EQ(list.IndexOf(Platform::Any(2LL)), -1);  // a 64-bit 2 is no 32-bit 2
    EXPECT_FALSE(list.Contains(Platform::Any()));

    using Ptr = std::shared_ptr<std::string>;
    Array<Ptr> refs(4);  // the free slots hold null
    refs.Add(std::make_shared<std::string>("a"));
    auto refList = refs.Untyped();
    EXPECT_FALSE(refList.Contains(Platform::Any()));
    refs.Add(nullptr);
    EXPECT_TRUE(refList.Contains(Platform::Any()));
    EXPECT_EQ(refList.IndexOf(Platform::Any()), 1);
}

TEST(ArrayUntypedView, EnumerationAndCopyBoxTheItems) {
    Array<int> array(std::vector<int>{3, 4});
    auto list = array.Untyped();
    std::vector<Platform::Any> target(3);
    list.CopyTo(target, 1);
    EXPECT_FALSE(target[0].HasValue());
    EXPECT_EQ(target[2].As<int>(), 4);

    auto e = list.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().As<int>(), 3);
    EXPECT_THROW(e.Reset(), Platform::NotSupportedException);
    EXPECT_EQ(&list.SyncRoot(), &array.SyncRoot());
}

}  // namespace
}  // namespace Kestrel::Collections
