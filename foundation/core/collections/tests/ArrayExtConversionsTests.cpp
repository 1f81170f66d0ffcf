/*
 * Checks how ArrayExt turns collections into text, arrays, lists and dictionaries, and how it
 * copies, grows and overwrites plain std::vector arrays. Much of it pins down which calls return a
 * new array and which change their argument and return a reference to it; the latter are tested by
 * comparing addresses. The growing methods differ in whether the old elements survive, and the
 * range methods in the exception they throw, so they cannot be swapped for one another.
 */
#include "foundation/core/collections/ArrayExt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Culture.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Object.h"

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// An empty hierarchy for the cast test; the Platform::Object base lets its references be
// type-tested.
class Shape : public Platform::Object {};
class Circle : public Shape {};

TEST(ArrayExtLogStrings, Joining) {
    const Strings abc{"a", "b", "c"};
    EXPECT_EQ(ArrayExt::ToLogStringWithComma(abc), "a, b, c");
    EXPECT_EQ(ArrayExt::ToLogString(abc), "a,b,c");
    EXPECT_EQ(ArrayExt::ToLogString(abc, " | "), "a | b | c");
    EXPECT_EQ(ArrayExt::ToLogString(Strings{}), "");
    EXPECT_EQ(ArrayExt::ToLogString(Strings{"solo"}), "solo");

    const std::vector<Platform::Any> untyped{Platform::Any(std::string("a")), Platform::Any(), Platform::Any(std::string("c"))};
    // A null item gives empty text but keeps its separators, so positions in the log can still be
    // counted.
    EXPECT_EQ(ArrayExt::ToLogString(untyped), "a,,c");
    EXPECT_EQ(ArrayExt::ToLogStringWithComma(untyped), "a, , c");

    auto upper = [](const std::string& s) { return s + "!"; };
    EXPECT_EQ(ArrayExt::ToLogString(abc, upper), "a!,b!,c!");
    EXPECT_EQ(ArrayExt::ToLogStringWithComma(abc, upper), "a!,b!,c!");  // a comma alone
    EXPECT_EQ(ArrayExt::ToLogStringWithComma(abc, upper, "; "), "a!; b!; c!");
    // A null selector is refused up front, not treated as the plain form without one.
    EXPECT_THROW(ArrayExt::ToLogStringWithComma(abc, nullptr), Platform::ArgumentNullException);

    Array<int> live(std::vector<int>{1, 2, 3});
    // The popped 3 must not appear in the text: only live items are printed.
    live.Pop();
    EXPECT_EQ(ArrayExt::ToLogString(live), "1,2");
}

TEST(ArrayExtLogStrings, NumbersUseTheCurrentCulture) {
    const std::vector<double> values{1.5, -2.0};
    // The semicolon keeps the items apart from a decimal comma, which the second half of the test
    // switches on through the scoped culture.
    EXPECT_EQ(ArrayExt::ToLogString(values, ";"), "1.5;-2");
    Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    EXPECT_EQ(ArrayExt::ToLogString(values, ";"), "1,5;-2");
}

TEST(ArrayExtConversions, ToArray) {
    Strings input{"a", "b"};
    // For a vector nothing is copied: the result is the argument itself, so a write through it
    // shows up in input.
    Strings& same = ArrayExt::ToArray(input);
    same[0] = "z";
    EXPECT_EQ(input[0], "z");

    int calls = 0;
    // The source is a temporary and is read only later, so the lazy sequence has to hold the
    // elements itself.
    auto lazy = ArrayExt::Where(std::vector<int>{1, 2, 3}, [&calls](int x) {
        ++calls;
        return x != 2;
    });
    EXPECT_THAT(ArrayExt::ToArray(lazy), ElementsAre(1, 3));
    // Two passes over three elements; a predicate with side effects runs twice for each.
    EXPECT_EQ(calls, 6);  // counted, then filled

    Array<int> array(std::vector<int>{4, 5, 6});
    array.Pop();
    EXPECT_THAT(ArrayExt::ToArray(array), ElementsAre(4, 5));
    EXPECT_THAT(ArrayExt::ToList(lazy), ElementsAre(1, 3));
    EXPECT_THAT(ArrayExt::ConvertAll(std::vector<int>{1, 2}, [](int x) { return std::to_string(x); }), ElementsAre("1", "2"));
}

TEST(ArrayExtConversions, CastByTypeTest) {
    auto circle = std::make_shared<Circle>();
    const std::vector<std::shared_ptr<Shape>> shapes{circle, nullptr};
    // A null reference passes the cast as null, and only an object of the wrong class throws. The
    // extra parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_THAT((ArrayExt::Cast<std::shared_ptr<Shape>, std::shared_ptr<Circle>>(shapes)), ElementsAre(circle, nullptr));
    const std::vector<std::shared_ptr<Shape>> withShape{std::make_shared<Shape>()};
    EXPECT_THROW((ArrayExt::Cast<std::shared_ptr<Shape>, std::shared_ptr<Circle>>(withShape)), Platform::InvalidCastException);
    const std::vector<Platform::Any> boxed{Platform::Any(1), Platform::Any(2)};
    EXPECT_THAT((ArrayExt::Cast<Platform::Any, int>(boxed)), ElementsAre(1, 2));
}

TEST(ArrayExtConversions, Dictionaries) {
    const Strings words{"cat", "dog"};
    auto byFirst = ArrayExt::ToDictionary(words, [](const std::string& w) { return w[0]; });
    EXPECT_EQ(byFirst['d'], "dog");
    auto lengths = ArrayExt::ToDictionary(words, [](const std::string& w) { return w; },
                                          [](const std::string& w) { return static_cast<int>(w.size()); });
    EXPECT_EQ(lengths["cat"], 3);
    // Both words give the key c, and the second is an error instead of replacing the first.
    EXPECT_THROW(ArrayExt::ToDictionary(Strings{"cow", "cat"}, [](const std::string& w) { return w[0]; }),
                 Platform::DuplicateKeyException);

    Platform::Dictionary<std::string, std::vector<int>> lists;
    // A missing key gets an empty list that is stored before it is returned. The second call finds
    // that list, so both numbers end up under one key.
    ArrayExt::GetList(lists, "a").push_back(1);
    ArrayExt::GetList(lists, "a").push_back(2);
    EXPECT_EQ(lists.Count(), 1);
    EXPECT_THAT(lists["a"], ElementsAre(1, 2));

    std::map<int, std::shared_ptr<std::vector<int>>> shared;
    auto first = ArrayExt::GetList(shared, 7);
    // Checked first because two null results would also compare equal in the next line.
    ASSERT_TRUE(first);
    EXPECT_EQ(ArrayExt::GetList(shared, 7), first);
    EXPECT_EQ(shared.size(), 1u);
}

TEST(ArrayExtConversions, CloneOfAnArray) {
    Array<int> array(64);
    array.AddRange(std::vector<int>{1, 2, 3});
    Array<int> doubled = ArrayExt::Clone(array, [](int x) { return x * 2; });
    // The capacity is copied too, not cut down to the three live items.
    EXPECT_EQ(doubled.Capacity(), 64);
    EXPECT_THAT(doubled.ToArray(), ElementsAre(2, 4, 6));
    Array<int> two = ArrayExt::Clone(array, 2, [](int x) { return -x; });
    EXPECT_THAT(two.ToArray(), ElementsAre(-1, -2));
    // The array has 64 slots, so a count of 65 cannot be met.
    EXPECT_THROW(ArrayExt::Clone(array, 65, [](int x) { return x; }), Platform::ArgumentOutOfRangeException);
}

TEST(ArrayExtPlainArrays, NewArrays) {
    const Strings abc{"a", "b", "c"};
    EXPECT_THAT(ArrayExt::Clone(abc, 2), ElementsAre("a", "b"));
    // A length beyond the source is allowed and padded with default elements.
    EXPECT_THAT(ArrayExt::Clone(abc, 4), ElementsAre("a", "b", "c", ""));
    EXPECT_THAT(ArrayExt::Add(abc, "d"), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(ArrayExt::AddRange(abc, Strings{"x", "y"}), ElementsAre("a", "b", "c", "x", "y"));
    EXPECT_THAT(ArrayExt::InsertFirst(abc, "x"), ElementsAre("x", "a", "b", "c"));
    EXPECT_THAT(ArrayExt::InsertFirst(Strings{}, "x"), ElementsAre("x"));
    EXPECT_THAT(ArrayExt::RemoveAt(abc, 2), ElementsAre("a", "b"));
    EXPECT_THAT(ArrayExt::GetRange(abc, 1, 2), ElementsAre("b", "c"));
    // None of the calls above may have changed its source.
    EXPECT_THAT(abc, ElementsAre("a", "b", "c"));
    // One shared empty array per element type, so repeated calls give the same address.
    EXPECT_EQ(&ArrayExt::Empty<int>(), &ArrayExt::Empty<int>());
    EXPECT_TRUE(ArrayExt::Empty<int>().empty());
}

TEST(ArrayExtPlainArrays, RangesPastTheEndThrow) {
    const Strings five{"a", "b", "c", "d", "e"};
    EXPECT_THAT(ArrayExt::RemoveRange(five, 1, 2), ElementsAre("a", "d", "e"));
    // Start 3 with count 3 would need six elements and only five exist. Running past the end is an
    // IndexOutOfRangeException, while a negative start or count, as in the last two checks, is an
    // ArgumentOutOfRangeException.
    EXPECT_THROW(ArrayExt::RemoveRange(five, 3, 3), Platform::IndexOutOfRangeException);
    EXPECT_THROW(ArrayExt::GetRange(five, 4, 2), Platform::IndexOutOfRangeException);
    EXPECT_THROW(ArrayExt::RemoveAt(five, 5), Platform::IndexOutOfRangeException);
    EXPECT_THROW(ArrayExt::RemoveRange(five, -1, 1), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(ArrayExt::GetRange(five, 0, -1), Platform::ArgumentOutOfRangeException);
}

TEST(ArrayExtPlainArrays, GrowthInPlace) {
    Strings four{"a", "b", "c", "d"};
    EXPECT_EQ(&ArrayExt::EnsureCapacity(four, 3), &four);
    EXPECT_THAT(four, ElementsAre("a", "b", "c", "d"));
    ArrayExt::EnsureCapacity(four, 5);
    // Growing here throws the old elements away and leaves eight defaults. ReservePowerOfTwo below
    // also reaches eight but keeps them.
    EXPECT_THAT(four, ElementsAre("", "", "", "", "", "", "", ""));

    Strings kept{"a", "b", "c", "d"};
    EXPECT_EQ(&ArrayExt::ReservePowerOfTwo(kept, 5), &kept);
    EXPECT_THAT(kept, ElementsAre("a", "b", "c", "d", "", "", "", ""));
    // The next power of two would be 2^31, which does not fit in an int.
    EXPECT_THROW(ArrayExt::ReservePowerOfTwo(kept, (1 << 30) + 1), Platform::OverflowException);

    Strings exact{"a"};
    ArrayExt::Reserve(exact, 3);
    EXPECT_THAT(exact, ElementsAre("a", "", ""));
    // A smaller size than the present one never shrinks the array.
    ArrayExt::EnsureSize(exact, 2);
    EXPECT_EQ(exact.size(), 3u);
    ArrayExt::EnsureSize(exact, 4);
    EXPECT_THAT(exact, ElementsAre("a", "", "", ""));

    Strings abc{"a", "b", "c"};
    ArrayExt::Resize(abc, 3);
    EXPECT_THAT(ArrayExt::Resize(abc, 2), ElementsAre("a", "b"));
    EXPECT_THROW(ArrayExt::Resize(abc, -1), Platform::ArgumentOutOfRangeException);
}

TEST(ArrayExtPlainArrays, SetRanges) {
    Strings abc{"a", "b", "c"};
    EXPECT_EQ(&ArrayExt::SetRange(abc, Strings{"x", "y"}, 1), &abc);
    EXPECT_THAT(abc, ElementsAre("a", "x", "y"));
    // Too short: grown to fit, the old elements kept.
    Strings ab{"a", "b"};
    ArrayExt::SetRange(ab, Strings{"x", "y"}, 3);
    EXPECT_THAT(ab, ElementsAre("a", "b", "", "x", "y"));
    // The source is the target itself. Writing starts at index 4, which holds y, the last element
    // still to be copied, so a plain forward copy would lose it. The result has 4 + 5 = 9 elements
    // and must end in y.
    ArrayExt::SetRange(ab, ab, 4);
    EXPECT_THAT(ab, ElementsAre("a", "b", "", "x", "a", "b", "", "x", "y"));

    Strings four{"a", "b", "c", "d"};
    const Strings six{"1", "2", "3", "4", "5", "6"};
    // The source is longer than the target, so the target takes over all six values. A shorter
    // source, as below, only overwrites the front and leaves c and d.
    ArrayExt::SetRangeOrReturnIfBigger(four, six);
    EXPECT_EQ(four, six);
    Strings target{"a", "b", "c", "d"};
    EXPECT_EQ(&ArrayExt::SetRangeOrReturnIfBigger(target, Strings{"x", "y"}), &target);
    EXPECT_THAT(target, ElementsAre("x", "y", "c", "d"));
}

}  // namespace
}  // namespace Kestrel::Collections
