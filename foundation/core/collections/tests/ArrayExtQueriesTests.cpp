/*
 * Checks the ArrayExt queries over vectors, Array and Sequence: immediate ones such as searches,
 * indexed access and sums, lazy ones that return a sequence, and Chain, which runs routines one
 * after another. Counters record when and how often a predicate or selector runs, and Guard
 * entries in a log record when a generator's frame is destroyed. The lazy tests rest on one rule:
 * building a sequence runs nothing, and each new pass starts again from the source.
 */
#include "foundation/core/collections/ArrayExtQueries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;
using Platform::Generator;
using Platform::Sequence;
using Strings = std::vector<std::string>;

class Shape : public Platform::Object {};
// A Circle is also a Shape but a plain Shape is no Circle, which is what the type filters have to
// tell apart.
class Circle : public Shape {};

// Writes its name into the log when destroyed: shows when a generator's frame goes away.
struct Guard {
    std::vector<std::string>* log;
    std::string name;
    ~Guard() { log->push_back(name); }
};

// The Guard lives in the coroutine frame, so it logs when the items run out or when an unfinished
// frame is destroyed. The name and items are captured by copy to outlive this call; the log is a
// reference and must outlive the sequence.
Sequence<int> Guarded(std::vector<std::string>& log, std::string name, std::vector<int> items) {
    return Sequence<int>([&log, name, items]() -> Generator<int> {
        Guard guard{&log, name};
        for (int x : items) co_yield x;
    });
}

TEST(ArrayExtQueries, EmptyReceivers) {
    const Sequence<int> none;
    EXPECT_FALSE(ArrayExt::Any(none, [](int) { return true; }));
    // With no elements nothing contradicts All, so it is true, while Any finds no witness and is
    // false.
    EXPECT_TRUE(ArrayExt::All(none, [](int) { return false; }));
    EXPECT_EQ(ArrayExt::Count(none), 0);
    EXPECT_EQ(ArrayExt::FirstOrDefault(none), 0);
    try {
        // Next has no default for an empty source. It throws, and the message is just the
        // parameter name.
        ArrayExt::Next(none, 1);
        FAIL();
    } catch (const Platform::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "collection");
    }
    const Strings empty;
    EXPECT_EQ(ArrayExt::LastIndex(empty), -1);
    EXPECT_EQ(ArrayExt::LastOrDefault(empty), "");
    // On an empty vector this gives the default, whereas Array's own Last() throws.
    EXPECT_EQ(ArrayExt::Last(empty), "");
    EXPECT_EQ(ArrayExt::GetSafe(empty, 3), "");
    EXPECT_EQ(ArrayExt::Sum(empty, [](const std::string& s) { return static_cast<int>(s.size()); }), 0);
}

TEST(ArrayExtQueries, NextWrapsAround) {
    const Strings abc{"a", "b", "c"};
    struct Case {
        std::string current;
        std::string next;
    };
    // c is last, so its successor wraps to a. z is absent and also gives a, so the result alone
    // does not tell the two cases apart.
    for (const Case& c : {Case{"a", "b"}, Case{"b", "c"}, Case{"c", "a"}, Case{"z", "a"}}) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(ArrayExt::Next(abc, c.current), c.next);
        EXPECT_EQ(ArrayExt::Next(Sequence<std::string>::From(abc), c.current), c.next);
    }
    const std::vector<std::shared_ptr<int>> refs{std::make_shared<int>(1)};
    try {
        // A null current is refused even though the list has an element to return.
        ArrayExt::Next(refs, nullptr);
        FAIL();
    } catch (const Platform::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "current");
    }
}

TEST(ArrayExtQueries, SearchesStopAtTheFirstDecisiveElement) {
    const std::vector<int> values{3, 8, 5, 8};
    int calls = 0;
    auto big = [&calls](int x) {
        ++calls;
        return x > 4;
    };
    // 3 fails and 8 succeeds, so Any stops after two calls. All stops at the 3, after one.
    EXPECT_TRUE(ArrayExt::Any(values, big));
    EXPECT_EQ(calls, 2);
    calls = 0;
    EXPECT_FALSE(ArrayExt::All(values, big));
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(ArrayExt::IndexOf(values, 8), 1);
    EXPECT_EQ(ArrayExt::IndexOf(values, [](int x) { return x == 5; }), 2);
    // The search runs from the back, so it finds the 8 in slot 3 and not the one in slot 1.
    EXPECT_EQ(ArrayExt::LastIndexOf(values, [](int x) { return x == 8; }), 3);
    EXPECT_EQ(ArrayExt::LastOrDefault(values, [](int x) { return x < 8; }), 5);
    EXPECT_TRUE(ArrayExt::Contains(Strings{"a", "b"}, "b"));
    EXPECT_FALSE(ArrayExt::Contains(Strings{"a", "b"}, "c"));
    // The result has one index per item asked for, in that order, with -1 for the absent z.
    EXPECT_THAT(ArrayExt::IndexesOf(Strings{"a", "b"}, Strings{"b", "z"}), ElementsAre(1, -1));
    EXPECT_EQ(ArrayExt::FirstOrDefault(values, [](int x) { return x > 100; }), 0);
    EXPECT_EQ(ArrayExt::Count(values, [](int x) { return x == 8; }), 2);
    EXPECT_EQ(ArrayExt::Count(values), 4);

    // The 7 is there to be overwritten: a failed search sets the index to -1, and a failed
    // TryGetFirst sets its output to the default 0.
    int index = 7;
    EXPECT_FALSE(ArrayExt::TryIndexOf(values, [](int x) { return x == 1; }, index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(ArrayExt::TryGetIndex(values, [](int x) { return x == 5; }, index));
    EXPECT_EQ(index, 2);
    int found = 0;
    EXPECT_TRUE(ArrayExt::TryGetFirst(values, [](int x) { return x > 4; }, found));
    EXPECT_EQ(found, 8);
    EXPECT_FALSE(ArrayExt::TryGetFirst(values, [](int x) { return x > 10; }, found));
    EXPECT_EQ(found, 0);
}

TEST(ArrayExtQueries, ContextFormsPassTheContext) {
    const std::vector<int> values{3, 8, 5};
    Array<int> array(values);
    // The limit arrives as the second argument, so the lambda captures nothing and serves every
    // limit below.
    auto above = [](int x, int limit) { return x > limit; };
    EXPECT_TRUE(ArrayExt::Any(values, 7, above));
    // The comparison is strict: 8 > 8 is false, and 8 is the largest element.
    EXPECT_FALSE(ArrayExt::Any(array, 8, above));
    EXPECT_TRUE(ArrayExt::Any(array, [](int x) { return x == 5; }));
    EXPECT_EQ(ArrayExt::IndexOf(values, 4, above), 1);
    EXPECT_EQ(ArrayExt::FirstOrDefault(values, 4, above), 8);
    EXPECT_EQ(ArrayExt::FirstOrDefault(array, 4, above), 8);
    EXPECT_EQ(ArrayExt::FirstOrDefault(array, 9, above), 0);
    int index = 0;
    EXPECT_TRUE(ArrayExt::TryIndexOf(values, 7, above, index));
    EXPECT_EQ(index, 1);
    int found = 0;
    EXPECT_TRUE(ArrayExt::TryGetFirst(values, 4, above, found));
    EXPECT_EQ(found, 8);
}

TEST(ArrayExtQueries, APredicateOverCallableItemsIsNoValue) {
    using Check = std::function<bool(int)>;
    // The items are callable too, so IndexOf has to decide whether its argument is an item or a
    // predicate. The lambda takes a Check, so it is a predicate: check(1) is false for the first
    // item and true for the second, giving index 1.
    const std::vector<Check> checks{[](int x) { return x < 0; }, [](int x) { return x > 0; }};
    EXPECT_EQ(ArrayExt::IndexOf(checks, [](const Check& check) { return check(1); }), 1);
    // A function pointer that takes a Check does not count as an item value, which leaves such an
    // argument to the predicate form.
    static_assert(!ItemValue<bool (*)(const Check&), Check>);
}

TEST(ArrayExtQueries, IndexedAccess) {
    const Strings abc{"a", "b", "c"};
    // GetSafe clamps the index: -5 becomes 0 and 9 becomes 2.
    EXPECT_EQ(ArrayExt::GetSafe(abc, -5), "a");
    EXPECT_EQ(ArrayExt::GetSafe(abc, 9), "c");
    // 7 % 3 is 1, the slot of b.
    EXPECT_EQ(ArrayExt::GetLooping(abc, 7), "b");
    // The index is passed by reference and advanced: 2 + 1 wraps to 0, and the new index is
    // written back.
    int last = 2;
    EXPECT_EQ(ArrayExt::GetNextLooping(abc, last), "a");
    EXPECT_EQ(last, 0);
    // An empty list means a remainder by 0, reported as a division by zero. A negative index does
    // not wrap to the end either, since -1 % 3 is -1 in C++.
    EXPECT_THROW(ArrayExt::GetLooping(Strings{}, 0), Platform::DivideByZeroException);
    EXPECT_THROW(ArrayExt::GetLooping(abc, -1), Platform::IndexOutOfRangeException);
    EXPECT_EQ(ArrayExt::GetIndexOrDefault(abc, 2), "c");
    // Past the end gives the default, but a negative index is an error.
    EXPECT_EQ(ArrayExt::GetIndexOrDefault(abc, 3), "");
    EXPECT_THROW(ArrayExt::GetIndexOrDefault(abc, -1), Platform::ArgumentOutOfRangeException);
    EXPECT_TRUE(ArrayExt::IsInRange(abc, 2));
    EXPECT_FALSE(ArrayExt::IsInRange(abc, 3));
    EXPECT_FALSE(ArrayExt::IsInRange(abc, -1));
    EXPECT_EQ(ArrayExt::Last(abc), "c");
    EXPECT_EQ(ArrayExt::LastIndex(abc), 2);

    std::queue<int> queue;
    EXPECT_EQ(ArrayExt::TryDequeue(queue), 0);
    int result = 9;
    // The empty queue also overwrites the 9 in result, so a caller never keeps an old value after
    // a failure.
    EXPECT_FALSE(ArrayExt::TryDequeue(queue, result));
    EXPECT_EQ(result, 0);
    queue.push(4);
    queue.push(5);
    EXPECT_EQ(ArrayExt::TryDequeue(queue), 4);
    EXPECT_TRUE(ArrayExt::TryDequeue(queue, result));
    EXPECT_EQ(result, 5);
}

TEST(ArrayExtQueries, FirstOfTypeLooksOnlyAtTheFirstElement) {
    const std::vector<Platform::Any> numberFirst{Platform::Any(1), Platform::Any(std::string("x"))};
    // The first element is an int, so the answer is the default string, even though slot 1 holds a
    // string.
    EXPECT_EQ(ArrayExt::FirstOrDefault<std::string>(numberFirst), "");
    EXPECT_EQ(ArrayExt::FirstOrDefault<int>(numberFirst), 1);
}

TEST(ArrayExtQueries, SumsInTheSelectorsType) {
    const std::vector<int> values{0x7fffffff, 1, 2};
    // The true sum is 2^31 + 2, which wraps to -2^31 + 2. It is written as -(2^31 - 1) + 1 to stay
    // within the range of int.
    EXPECT_EQ(ArrayExt::Sum(values, [](int x) { return x; }), -0x7fffffff + 1);  // wraps
    // The running sum has the selector's return type; an int sum would cut 0.5 down to 0.
    EXPECT_FLOAT_EQ(ArrayExt::Sum(values, [](int x) { return x == 1 ? 0.5f : 0.0f; }), 0.5f);
    EXPECT_DOUBLE_EQ(ArrayExt::Sum(values, [](int x) { return x == 2 ? 0.25 : 0.0; }), 0.25);
}

TEST(ArrayExtLazy, WhereRunsItsPredicateOnEveryPass) {
    std::vector<int> values{1, 2, 3, 4};
    int calls = 0;
    auto even = ArrayExt::Where(values, [&calls](int x) {
        ++calls;
        return x % 2 == 0;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(even.ToVector(), ElementsAre(2, 4));
    EXPECT_THAT(even.ToVector(), ElementsAre(2, 4));
    // Two passes over four elements make 8 calls, so results are not cached between passes.
    EXPECT_EQ(calls, 8);

    values.push_back(6);  // an lvalue source is seen as it is when enumerated
    EXPECT_THAT(even.ToVector(), ElementsAre(2, 4, 6));
    // The enumerator cannot be rewound; another pass needs a new one.
    EXPECT_THROW(even.GetEnumerator().Reset(), Platform::NotSupportedException);
}

TEST(ArrayExtLazy, TypeFiltersAndCasts) {
    auto circle = std::make_shared<Circle>();
    auto shape = std::make_shared<Shape>();
    // The null entry separates the operations: Where drops it even when the type asked for is the
    // element type, while Cast keeps it as null.
    const std::vector<std::shared_ptr<Shape>> shapes{circle, nullptr, shape};

    EXPECT_THAT(ArrayExt::Where<std::shared_ptr<Circle>>(shapes).ToVector(), ElementsAre(circle));
    EXPECT_THAT(ArrayExt::Where<std::shared_ptr<Shape>>(shapes).ToVector(), ElementsAre(circle, shape));
    EXPECT_THAT(ArrayExt::Cast<std::shared_ptr<Shape>>(shapes).ToVector(), ElementsAre(circle, nullptr, shape));
    EXPECT_THAT(ArrayExt::Where<std::shared_ptr<Shape>>(shapes, [&](const std::shared_ptr<Shape>& s) { return s == shape; })
                    .ToVector(),
                ElementsAre(shape));

    // The empty Any counts as neither int nor string, so both filters skip it. Cast to Any itself
    // keeps all four.
    const std::vector<Platform::Any> mixed{Platform::Any(1), Platform::Any(), Platform::Any(std::string("x")), Platform::Any(2)};
    EXPECT_THAT(ArrayExt::SafeCast<int>(mixed).ToVector(), ElementsAre(1, 2));
    EXPECT_THAT(ArrayExt::Where<std::string>(mixed).ToVector(), ElementsAre("x"));
    EXPECT_EQ(ArrayExt::Count(ArrayExt::Cast<Platform::Any>(mixed)), 4);
}

TEST(ArrayExtLazy, CastFailsWhenItReachesAnotherType) {
    const std::vector<Platform::Any> source{Platform::Any(1), Platform::Any(std::string("x"))};
    std::vector<int> yielded;
    // Cast checks nothing yet. The exception comes when the enumeration reaches the string, after
    // the 1 has already been handed out.
    auto cast = ArrayExt::Cast<int>(source);
    EXPECT_THROW(
        for (int x : cast) yielded.push_back(x), Platform::InvalidCastException);
    EXPECT_THAT(yielded, ElementsAre(1));

    const std::vector<Platform::Any> withNull{Platform::Any()};
    // A null reference survives a cast to another reference type, but an empty Any cannot become
    // an int.
    EXPECT_THROW(ArrayExt::Cast<int>(withNull).ToVector(), Platform::InvalidCastException);
}

TEST(ArrayExtLazy, SelectProjectsLazilyWithOrWithoutContext) {
    Array<int> array(std::vector<int>{1, 2, 3});
    int calls = 0;
    auto tens = ArrayExt::Select(array, [&calls](int x) {
        ++calls;
        return x * 10;
    });
    EXPECT_THAT(tens.ToVector(), ElementsAre(10, 20, 30));
    EXPECT_THAT(tens.ToVector(), ElementsAre(10, 20, 30));
    EXPECT_EQ(calls, 6);
    // The source is a temporary that is gone before the pass below, so the sequence has to keep
    // the vector itself.
    auto scaled = ArrayExt::Select(std::vector<int>{1, 2}, 3, [](int x, int factor) { return std::to_string(x * factor); });
    EXPECT_THAT(scaled.ToVector(), ElementsAre("3", "6"));
}

TEST(ArrayExtLazy, SelectManyReadsTheSourceOnlyWhenAnInnerSequenceIsExhausted) {
    // Declared before the enumerator because e is still unfinished when the test ends, and its
    // Guard writes here while being destroyed.
    std::vector<std::string> log;
    int selected = 0;
    auto flat = ArrayExt::SelectMany(Guarded(log, "outer", {1, 2}), [&](int x) {
        ++selected;
        return std::vector<int>{x, x * 10};
    });
    auto e = flat.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    ASSERT_TRUE(e.MoveNext());
    // Both steps came from the first inner list, 1 and 10, so the second outer element has not
    // been selected yet.
    EXPECT_EQ(selected, 1);
    // This pass starts at the beginning although e still stands halfway through its own.
    EXPECT_THAT(flat.ToVector(), ElementsAre(1, 10, 2, 20));
}

TEST(ArrayExtLazy, EndingEarlyDisposesTheInnerThenTheOuter) {
    std::vector<std::string> log;
    auto flat = ArrayExt::SelectMany(Guarded(log, "outer", {1, 2}),
                                     [&log](int x) { return Guarded(log, "inner" + std::to_string(x), {x, x}); });
    for (int x : flat) {
        if (x == 1) break;
    }
    // The break leaves both frames suspended at their first item. The inner one is released before
    // the outer that opened it, and inner2 was never made.
    EXPECT_THAT(log, ElementsAre("inner1", "outer"));
}

TEST(ArrayExtLazy, AnErrorInThePredicateDisposesTheSourceFirst) {
    std::vector<std::string> log;
    auto failing = ArrayExt::Where(Guarded(log, "source", {1, 2}), [&log](int x) -> bool {
        if (x == 2) {
            log.push_back("throw");
            throw Platform::InvalidOperationException("bad");
        }
        return true;
    });
    try {
        for (int x : failing) static_cast<void>(x);
        FAIL();
    } catch (const Platform::InvalidOperationException&) {
        log.push_back("caught");
    }
    // Unwinding destroys the source's frame before the handler runs. A source released later would
    // be logged after "caught".
    EXPECT_THAT(log, ElementsAre("throw", "source", "caught"));
}

// Writes id * 10 + i and then yields, so id 2 with two steps leaves 20 and 21; with no steps it
// ends without yielding. The trace is held by reference and must outlive the routine.
Platform::Routine Steps(std::vector<int>& trace, int id, int steps) {
    for (int i = 0; i < steps; ++i) {
        trace.push_back(id * 10 + i);
        co_yield nullptr;
    }
}

TEST(ArrayExtChain, RunsTheRoutinesInTurn) {
    std::vector<int> trace;
    int selected = 0;
    Platform::Routine chain = ArrayExt::Chain(std::vector<int>{0, 2, 9, 1}, [&](int steps) -> Platform::Routine {
        ++selected;
        if (steps == 9) return nullptr;  // skipped
        return Steps(trace, selected, steps);
    });
    // Chain selects nothing before the first MoveNext.
    EXPECT_EQ(selected, 0);
    int count = 0;
    while (chain.MoveNext()) ++count;
    EXPECT_EQ(count, 3);
    // Ids count the selections from 1. The first routine has no steps and the third is null, so
    // only the second and fourth leave traces: 2 + 1 steps.
    EXPECT_THAT(trace, ElementsAre(20, 21, 40));
    EXPECT_EQ(selected, 4);
    EXPECT_FALSE(chain.MoveNext());
}

TEST(ArrayExtChain, YieldsWhatTheRoutinesYield) {
    Platform::Routine chain = ArrayExt::Chain(std::vector<float>{0.5f}, [](float seconds) -> Platform::Routine {
        // The seconds are passed as a parameter because parameters are copied into the coroutine
        // frame. A capture would live in the inner lambda, a temporary destroyed before the
        // routine is resumed.
        return [](float s) -> Platform::Routine { co_yield Platform::WaitSeconds(s); }(seconds);
    });
    ASSERT_TRUE(chain.MoveNext());
    EXPECT_EQ(chain.Current().kind(), Platform::RoutineYield::Kind::Seconds);
    EXPECT_FLOAT_EQ(chain.Current().seconds(), 0.5f);
    EXPECT_FALSE(chain.MoveNext());
}

}  // namespace
}  // namespace Kestrel::Collections
