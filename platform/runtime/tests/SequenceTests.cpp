#include "platform/runtime/Sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Any.h"

using Platform::Generator;
using Platform::Sequence;

namespace {

// Writes its name to a log when destroyed.
struct Tracer {
    std::vector<std::string>* log;
    std::string name;
    ~Tracer() { log->push_back(name); }
};

template <class T>
Sequence<T> Where(Sequence<T> source, std::function<bool(const T&)> pred) {
    return Sequence<T>([source, pred]() -> Generator<T> {
        for (const T& x : source)
            if (pred(x)) co_yield x;
    });
}

Sequence<int> Traced(Sequence<int> source, std::vector<std::string>* log, std::string name) {
    return Sequence<int>([source, log, name]() -> Generator<int> {
        Tracer t{log, name};
        for (int x : source) co_yield x;
    });
}

Sequence<int> Throwing(int at) {
    return Sequence<int>([at]() -> Generator<int> {
        for (int i = 0;; ++i) {
            if (i == at) throw std::runtime_error("source failed");
            co_yield i;
        }
    });
}

Generator<std::string> Words() {
    co_yield "one";
    std::string two = "two";
    co_yield two;
    co_yield two + "!";
}

}  // namespace

TEST(Generator, YieldsLvaluesTemporariesAndConversions) {
    std::vector<std::string> got;
    for (const std::string& w : Words()) got.push_back(w);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "two!"}));

    Generator<std::string> g = Words();
    EXPECT_FALSE(g.Positioned());
    ASSERT_TRUE(g.MoveNext());
    EXPECT_EQ(g.Current(), "one");
    Generator<std::string> moved = std::move(g);
    EXPECT_FALSE(g.MoveNext());
    ASSERT_TRUE(moved.MoveNext());
    EXPECT_EQ(moved.Current(), "two");
}

TEST(Sequence, EveryEnumerationRunsThePredicateAgain) {
    int calls = 0;
    const auto evens = Where<int>(Sequence<int>::From({1, 2, 3, 4}), [&](const int& x) {
        ++calls;
        return x % 2 == 0;
    });
    EXPECT_EQ(calls, 0);  // nothing runs before the first step
    EXPECT_EQ(evens.ToVector(), (std::vector<int>{2, 4}));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(evens.ToVector(), (std::vector<int>{2, 4}));
    EXPECT_EQ(calls, 8);

    auto e = evens.GetEnumerator();
    EXPECT_EQ(calls, 8);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(calls, 10);  // read up to the first match only
    EXPECT_EQ(e.Current(), 2);
}

TEST(Sequence, BreakingOutDestroysTheSourcesInnerFirst) {
    std::vector<std::string> log;
    const auto chain = Traced(Traced(Sequence<int>::From({1, 2, 3}), &log, "inner"), &log, "outer");
    for (int x : chain) {
        if (x == 2) break;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    log.clear();

    auto e = chain.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    e.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(e.MoveNext());
    log.clear();

    EXPECT_EQ(chain.ToVector(), (std::vector<int>{1, 2, 3}));  // a full pass disposes as well
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST(Sequence, NestedInnerSequenceGoesBeforeTheOuter) {
    std::vector<std::string> log;
    const auto outer = Traced(Sequence<int>::From({1, 2}), &log, "outer");
    const Sequence<int> flat([outer, &log]() -> Generator<int> {
        for (int x : outer) {
            const auto inner = Traced(Sequence<int>::From({x * 10, x * 10 + 1}), &log, "inner" + std::to_string(x));
            for (int y : inner) co_yield y;
        }
    });
    for (int y : flat) {
        if (y == 20) break;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"inner1", "inner2", "outer"}));
}

TEST(Sequence, ErrorsPropagateAfterTheSourceIsDisposed) {
    std::vector<std::string> log;
    const auto failing = Traced(Throwing(2), &log, "traced");
    std::vector<int> seen;
    try {
        for (int x : failing) seen.push_back(x);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "source failed");
        EXPECT_EQ(log, (std::vector<std::string>{"traced"}));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));

    const auto bad = Where<int>(Sequence<int>::From({1, 2, 3}), [](const int& x) -> bool {
        if (x == 2) throw Platform::ArgumentException("predicate");
        return true;
    });
    auto e = bad.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_THROW(e.MoveNext(), Platform::ArgumentException);
    EXPECT_FALSE(e.MoveNext());  // the failed enumeration stays ended
}

TEST(Sequence, EnumeratorContract) {
    const auto s = Sequence<int>::From({7});
    auto e = s.GetEnumerator();
    EXPECT_THROW(e.Current(), Platform::InvalidOperationException);
    EXPECT_THROW(e.Reset(), Platform::NotSupportedException);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 7);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_THROW(e.Current(), Platform::InvalidOperationException);
    EXPECT_FALSE(e.MoveNext());

    const Sequence<int> empty;
    EXPECT_TRUE(empty.ToVector().empty());
    EXPECT_FALSE(empty.GetEnumerator().MoveNext());
}

TEST(Sequence, SourcesAreOwnedOrReferencedAsAsked) {
    std::vector<int> v{1, 2};
    const auto copy = Sequence<int>::From(v);
    const auto ref = Sequence<int>::FromRef(v);
    const auto fromTemporary = Sequence<long>::From(std::vector<int>{5, 6});  // owned, converted
    v.push_back(3);
    EXPECT_EQ(copy.ToVector(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ref.ToVector(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(fromTemporary.ToVector(), (std::vector<long>{5, 6}));

    // A copied sequence and its enumerators outlive the original.
    auto e = [] {
        const Sequence<std::string> local = Sequence<std::string>::From(std::vector<std::string>{"kept"});
        return local.GetEnumerator();
    }();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), "kept");
}

TEST(Sequence, UntypedElements) {
    const auto items = Sequence<Platform::Any>::From({Platform::Any(1), Platform::Any("two"), Platform::Any()});
    std::vector<std::string> texts;
    for (const Platform::Any& a : items) texts.push_back(a.ToString());
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "two", ""}));
}
