/*
 * Checks the ArrayExt methods that pick, remove, reorder, sort and search elements, over
 * std::vector, std::deque and Array. Random::Script queues the integers that the random methods
 * draw, so each expected pick can be worked out by hand, and remainingIntegers tells how many are
 * still unused. The number and order of draws are therefore part of what is tested: one draw more
 * or less shifts the picks of the calls after it. Null receivers are passed as typed null pointers
 * and must be reported under the parameter's name.
 */
#include "foundation/core/collections/ArrayExtChoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;
using Platform::Random;
using Strings = std::vector<std::string>;

// Passes only when call throws ArgumentNullException for the parameter called name. A normal
// return reaches FAIL, and an exception of another type is not caught here. Checking the name also
// shows which argument is tested first when several are null.
template <class F>
void ExpectArgumentNull(F&& call, const std::string& name) {
    try {
        call();
        FAIL() << "no error for " << name;
    } catch (const Platform::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), name);
    }
}

TEST(ArrayExtChoice, RandomPicksTheDrawnIndexAndHandlesEmptyReceivers) {
    const Strings abc{"a", "b", "c"};
    {
        auto script = Random::Script({2, 0});
        // Draw 2 is the index of c; the deque then takes the next number, 0, which is x.
        EXPECT_EQ(ArrayExt::Random(abc), "c");
        EXPECT_EQ(ArrayExt::Random(std::deque<std::string>{"x", "y"}), "x");
    }

    // This one number has to outlast the three empty receivers below, so none of them may draw
    // before it notices that there is nothing to pick.
    auto script = Random::Script({1});
    EXPECT_EQ(ArrayExt::Random(Strings{}), "");  // a list or an array: the default, no draw
    try {
        ArrayExt::Random(std::deque<std::string>{});
        FAIL();
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Can not get a random element from an empty enumerable!");
    }
    // An empty Array throws like the empty deque; it does not give the default as the empty vector
    // does.
    Array<std::string> empty;
    EXPECT_THROW(ArrayExt::Random(empty), Platform::InvalidOperationException);
    EXPECT_EQ(script.remainingIntegers(), 1u);
    ExpectArgumentNull([] { ArrayExt::Random(static_cast<const std::deque<int>*>(nullptr)); }, "list");
}

TEST(ArrayExtChoice, RandomOverAnArrayUsesOnlyTheLiveItems) {
    Array<int> array;
    array.Add(7);
    array.Add(8);
    // Index 1 is the last live item. Drawing over the capacity instead of the count could land in
    // a free slot.
    auto script = Random::Script({1});
    EXPECT_EQ(ArrayExt::Random(array), 8);
}

TEST(ArrayExtChoice, RandomExceptPredicateDrawsOnlyBetweenSeveralCandidates) {
    const Strings abc{"a", "b", "c"};
    int calls = 0;
    auto script = Random::Script({1});
    // The predicate is true for the elements to leave out, so b is the only candidate here.
    EXPECT_EQ(ArrayExt::RandomExcept(abc,
                                     [&calls](const std::string& s) {
                                         ++calls;
                                         return s != "b";
                                     }),
              "b");
    EXPECT_EQ(script.remainingIntegers(), 1u);  // one candidate: no draw
    EXPECT_EQ(calls, 6);                        // the filter is read twice
    // With everything excluded the result is the default and the queued 1 stays. The next call
    // uses it: b and c remain, and index 1 is c.
    EXPECT_EQ(ArrayExt::RandomExcept(abc, [](const std::string&) { return true; }), "");
    EXPECT_EQ(ArrayExt::RandomExcept(abc, [](const std::string& s) { return s == "a"; }), "c");
    EXPECT_EQ(script.remainingIntegers(), 0u);

    // A std::function without a target counts as a null predicate.
    ExpectArgumentNull([&] { ArrayExt::RandomExcept(abc, std::function<bool(const std::string&)>()); },
                       "excludePredicate");
    ExpectArgumentNull([] { ArrayExt::RandomExcept(static_cast<const Strings*>(nullptr), [](const std::string&) { return false; }); },
                       "list");
}

TEST(ArrayExtChoice, RandomExceptSequenceCountsEachValueOnce) {
    const Strings aab{"a", "a", "b"};
    {
        auto script = Random::Script({0});
        EXPECT_EQ(ArrayExt::RandomExcept(aab, Strings{"b"}), "a");
    }
    {
        auto script = Random::Script({1});  // candidates a, b: 1 is b
        // If the equal elements were both kept, the candidates would be a, a, b and index 1 would
        // give a.
        EXPECT_EQ(ArrayExt::RandomExcept(aab, Strings{}), "b");
    }
    EXPECT_EQ(ArrayExt::RandomExcept(aab, Strings{"a", "b"}), "");

    const Strings none;
    // Both arguments are null, and the list is the one reported, so it is checked before the
    // exceptions.
    ExpectArgumentNull([&] { ArrayExt::RandomExcept(static_cast<const Strings*>(nullptr), static_cast<const Strings*>(nullptr)); },
                       "list");
    ExpectArgumentNull([&] { ArrayExt::RandomExcept(&aab, static_cast<const Strings*>(nullptr)); }, "except");
    auto script = Random::Script({1});
    EXPECT_EQ(ArrayExt::RandomExcept(&aab, &none), "b");
}

TEST(ArrayExtChoice, RandomExceptItemExcludesByIdentity) {
    auto first = std::make_shared<std::string>("same");
    auto second = std::make_shared<std::string>("same");
    auto third = std::make_shared<std::string>("other");
    const std::vector<std::shared_ptr<std::string>> list{first, second, third};

    // One number for each of the next three calls, as an index into the candidates left: 0 is
    // second out of second and third, 0 is second when it is the only one, and 1 is third out of
    // first and third.
    auto script = Random::Script({0, 0, 1});
    EXPECT_EQ(ArrayExt::RandomExcept(list, first), second);  // the equal copy stays a candidate
    EXPECT_EQ(ArrayExt::RandomExcept(list, first, third), second);
    EXPECT_EQ(ArrayExt::RandomExcept(list, second, nullptr), third);
    EXPECT_EQ(ArrayExt::RandomExcept(std::vector<std::shared_ptr<std::string>>{first}, first), nullptr);
    ExpectArgumentNull([&] { ArrayExt::RandomExcept(static_cast<const decltype(list)*>(nullptr), first); }, "list");
}

TEST(ArrayExtChoice, RandomRangePicksDistinctValues) {
    const Strings abc{"a", "b", "c"};
    auto script = Random::Script({2, 1});
    EXPECT_EQ(ArrayExt::RandomRange(abc, 5), abc);  // too few: all, in order, no draw
    // c, then a or b (1 is b), then the one left without a draw.
    EXPECT_THAT(ArrayExt::RandomRange(abc, 3), ElementsAre("c", "b", "a"));

    auto more = Random::Script({0});
    // The distinct values are a and b: draw 0 takes a, b is left over and needs no draw, and the
    // third place is filled with the default. The list does have three elements, so it is not
    // returned whole as in the call for five.
    EXPECT_THAT(ArrayExt::RandomRange(Strings{"a", "a", "b"}, 3), ElementsAre("a", "b", ""));
    EXPECT_TRUE(ArrayExt::RandomRange(abc, 0).empty());
}

TEST(ArrayExtChoice, RemoveRandomRemovesTheFirstEqualElement) {
    Strings list{"a", "b", "a"};
    // Index 2 picks the last a, but the removal looks for an equal element from the front, so the
    // a at index 0 goes and b, a remain.
    auto script = Random::Script({2});
    EXPECT_EQ(ArrayExt::RemoveRandom(list), "a");
    EXPECT_THAT(list, ElementsAre("b", "a"));
    Strings empty;
    EXPECT_EQ(ArrayExt::RemoveRandom(empty), "");
}

TEST(ArrayExtChoice, ShuffleDrawsOncePerElementButTheFirst) {
    // The expected orders follow from walking down from the last index and swapping with the drawn
    // one. For a, b, c with draws 0 and 0, index 2 swaps with 0 to give c, b, a, then index 1
    // swaps with 0 to give b, c, a.
    struct Case {
        Strings input;
        std::vector<int> draws;
        Strings expected;
    } cases[] = {
        {{"a", "b"}, {1}, {"a", "b"}},
        {{"a", "b"}, {0}, {"b", "a"}},
        {{"a", "b", "c"}, {0, 0}, {"b", "c", "a"}},
        {{"a"}, {}, {"a"}},
        {{}, {}, {}},
    };
    for (auto& c : cases) {
        std::vector<int> script = c.draws;
        script.push_back(99);  // must stay undrawn
        auto scripted = Random::Script(script);
        ArrayExt::Shuffle(c.input);
        EXPECT_EQ(c.input, c.expected);
        // Only the extra 99 may be left, which proves n - 1 draws for n elements and none for a
        // single element or an empty list.
        EXPECT_EQ(scripted.remainingIntegers(), 1u);
    }
    std::deque<int> deque{1, 2, 3};
    auto scripted = Random::Script({0, 0});
    ArrayExt::Shuffle(deque);
    EXPECT_THAT(deque, ElementsAre(2, 3, 1));
}

TEST(ArrayExtChoice, SwapAndReorderMoveElements) {
    // The target is the index the element has afterwards, with the ones between shifted by one
    // place: moving a from 0 to 3 gives b, c, d, a, e.
    struct Case {
        int from;
        int to;
        Strings expected;
    } cases[] = {
        {4, 1, {"a", "e", "b", "c", "d"}},
        {0, 3, {"b", "c", "d", "a", "e"}},
        {1, 2, {"a", "c", "b", "d", "e"}},
        {2, 2, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        Strings letters{"a", "b", "c", "d", "e"};
        ArrayExt::Reorder(letters, c.from, c.to);
        EXPECT_EQ(letters, c.expected) << c.from << " to " << c.to;
    }
    Strings letters{"a", "b", "c"};
    ArrayExt::Swap(letters, 0, 2);
    EXPECT_THAT(letters, ElementsAre("c", "b", "a"));
    EXPECT_THROW(ArrayExt::Swap(letters, 0, 3), Platform::IndexOutOfRangeException);
    EXPECT_THROW(ArrayExt::Reorder(letters, -1, 0), Platform::IndexOutOfRangeException);
    // The two failed calls must not have moved anything, so the indices are checked before the
    // first write.
    EXPECT_THAT(letters, ElementsAre("c", "b", "a"));
}

TEST(ArrayExtChoice, QuicksortSortsTheGivenRangeOnly) {
    const auto ascending = [](int a, int b) { return a - b; };
    std::vector<int> small{3, 1, 2};
    ArrayExt::Quicksort(small, ascending);
    EXPECT_THAT(small, ElementsAre(1, 2, 3));

    std::vector<int> part{9, 5, 4, 3, 0};
    // Both bounds are inclusive: indices 1 to 3 are sorted, while the 9 and the 0 keep their
    // places although they are out of order.
    ArrayExt::Quicksort(part, 1, 3, ascending);
    EXPECT_THAT(part, ElementsAre(9, 3, 4, 5, 0));
    // Index 5 is one past the end of the five elements.
    EXPECT_THROW(ArrayExt::Quicksort(part, 1, 5, ascending), Platform::IndexOutOfRangeException);

    Array<int> array;
    for (int v : {4, 2, 3}) array.Add(v);
    // As the smallest value it would move to the front if the sort ran over the capacity instead
    // of the live items.
    array.Items[3] = -1;  // a free slot
    ArrayExt::Quicksort(array, ascending);
    EXPECT_THAT(array.ToArray(), ElementsAre(2, 3, 4));
    EXPECT_EQ(array.Items[3], -1);

    int calls = 0;
    const auto counting = [&calls](int a, int b) {
        ++calls;
        return a - b;
    };
    std::vector<int> empty;
    std::deque<int> none;
    ArrayExt::Quicksort(empty, counting);
    ArrayExt::Quicksort(none, counting);
    // A range whose right bound lies before its left one is empty and must not call the comparer.
    ArrayExt::Quicksort(small, 2, 1, counting);
    EXPECT_EQ(calls, 0);
}

TEST(ArrayExtChoice, QuicksortAgreesWithSortingOnManyValues) {
    std::vector<int> values;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same 500 values on
    // every run.
    unsigned state = 12345;
    for (int i = 0; i < 500; ++i) {
        state = state * 1103515245u + 12345u;
        values.push_back(static_cast<int>((state >> 16) % 50));  // many duplicates
    }
    // Equal ints cannot be told apart, so comparing with std::sort is fair even though neither
    // sort promises to keep equal elements in order.
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    std::deque<int> list(values.begin(), values.end());
    ArrayExt::Quicksort(list, [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); });
    EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
}

// A comparer that always gives the same sign never stops a scan by itself, so the partition has to
// be held by its bounds. The resulting order means nothing; only the untouched ends and the set of
// inner values are checked.
TEST(ArrayExtChoice, QuicksortStaysInsideTheRangeWithAnInconsistentComparer) {
    for (int answer : {-1, 1}) {
        std::vector<int> values{5, 3, 8, 1, 9, 2, 7};
        ArrayExt::Quicksort(values, 1, 5, [answer](int, int) { return answer; });
        EXPECT_EQ(values.front(), 5);
        EXPECT_EQ(values.back(), 7);
        std::vector<int> inner(values.begin() + 1, values.end() - 1);
        std::sort(inner.begin(), inner.end());
        EXPECT_THAT(inner, ElementsAre(1, 2, 3, 8, 9));  // nothing lost or duplicated
    }
}

TEST(ArrayExtChoice, FindBestBySelectorKeepsTheEarliestBest) {
    using Item = std::pair<std::string, int>;
    const std::vector<Item> items{{"first", 5}, {"second", 2}, {"third", 2}};
    int selections = 0;
    const auto value = [&selections](const Item& item) {
        ++selections;
        return item.second;
    };
    // The comparer gets the best value so far first and the new one second, and true replaces the
    // best. With greater, 5 > 2 moves to second, and 2 > 2 is false, so third does not replace it.
    EXPECT_EQ(ArrayExt::FindBest(items, value, std::greater<int>()).first, "second");
    // One selection per element: the best value is remembered, not selected again for each
    // comparison.
    EXPECT_EQ(selections, 3);
    EXPECT_EQ(ArrayExt::FindBest(items, value, std::less<int>()).first, "first");
    EXPECT_EQ(ArrayExt::FindBest(std::vector<Item>{}, value, std::less<int>()).first, "");

    const auto distance = [](const Item& item, const int& centre) { return std::abs(item.second - centre); };
    // The distances from 4 are 1, 2 and 2, so the first element is already the smallest.
    EXPECT_EQ(ArrayExt::FindBest(items, 4, distance, std::greater<int>()).first, "first");
    ExpectArgumentNull([&] { ArrayExt::FindBest(static_cast<const std::vector<Item>*>(nullptr), value, std::less<int>()); },
                       "source");
    ExpectArgumentNull([&] { ArrayExt::FindBest(static_cast<const std::vector<Item>*>(nullptr), 4, distance, std::less<int>()); },
                       "source");
}

class Button {
public:
    explicit Button(float x) : X(x) {}
    // Makes Button polymorphic, which std::dynamic_pointer_cast needs to find the VideoButton
    // objects among Button references.
    virtual ~Button() = default;
    float X;
};
class VideoButton : public Button {
public:
    using Button::Button;
};

class Above : public FuncCallback<int, bool> {
public:
    bool Invoke(const int& value) override { return value > 2; }
};

TEST(ArrayExtChoice, FindBestOverAnArrayKeepsTheLastAccepted) {
    Array<int> numbers;
    for (int v : {3, 1, 4, 1}) numbers.Add(v);
    numbers.Items[5] = 9;  // a free slot is not looked at
    Above above;
    // The callback accepts 3 and then 4, and the later one wins. The 1s are refused.
    EXPECT_EQ(ArrayExt::FindBest(numbers, above), 4);

    Array<std::shared_ptr<Button>> buttons;
    buttons.Add(std::make_shared<VideoButton>(3));
    buttons.Add(std::make_shared<Button>(0.5f));  // not a video button
    buttons.Add(nullptr);
    buttons.Add(std::make_shared<VideoButton>(-1));
    buttons.Add(std::make_shared<VideoButton>(2));

    // The video button nearest to the centre 0: the callback keeps the best distance.
    float best = 1e9f;
    // No null check is needed here: with a result type given, elements that are null or of another
    // type are skipped before the callback runs.
    const auto nearer = [](const std::shared_ptr<VideoButton>& b, float& bestDistance) {
        if (std::abs(b->X) >= bestDistance) return false;
        bestDistance = std::abs(b->X);
        return true;
    };
    // The distance 3 is accepted first, then 1 for the button at -1; the 2 is no nearer. The state
    // is passed by reference, so best holds 1 afterwards.
    EXPECT_EQ(ArrayExt::FindBest<std::shared_ptr<VideoButton>>(buttons, best, nearer)->X, -1);
    EXPECT_EQ(best, 1);

    float result = 1e9f;
    // Without a result type every live element reaches the callback, the null one included, so it
    // has to test b itself.
    const auto nearerTo = [](const std::shared_ptr<Button>& b, const float& centre, float& bestDistance) {
        if (!b || std::abs(b->X - centre) >= bestDistance) return false;
        bestDistance = std::abs(b->X - centre);
        return true;
    };
    EXPECT_EQ(ArrayExt::FindBest(buttons, 1.0f, result, nearerTo)->X, 0.5f);

    int seen = 0;
    const auto five = [](const std::shared_ptr<VideoButton>& b, const int& a, const int& c, const int& d, int& count) {
        ++count;
        return b->X == static_cast<float>(a + c + d);
    };
    // The sum 3 matches the first video button, yet seen becomes 3: the search goes on through all
    // video buttons after a match.
    EXPECT_EQ(ArrayExt::FindBest<std::shared_ptr<VideoButton>>(buttons, 1, 1, 1, seen, five)->X, 3);
    EXPECT_EQ(seen, 3);
    // No X equals 27, so nothing is accepted and the result is null.
    EXPECT_EQ(ArrayExt::FindBest<std::shared_ptr<VideoButton>>(buttons, 9, 9, 9, seen, five), nullptr);
}

}  // namespace
}  // namespace Kestrel::Collections
