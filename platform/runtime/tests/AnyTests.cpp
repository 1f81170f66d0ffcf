/*
 * Pins down how Any boxes a value or holds an object reference: which type it reports, which casts
 * succeed, and how equality, hashing and text behave. Plain values must match their boxed type
 * exactly, while objects derived from Platform::Object can be cast through their bases and compare
 * by identity. The small local types each cover one case, such as a value with operator==, one
 * without, or one with its own ToString. The tests share these types but no state, so they can run
 * in any order.
 */
#include "platform/runtime/Any.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

using Platform::Any;

namespace {

// Dog and Cat are siblings, so a Dog can be checked to cast to Animal but not to Cat.
struct Animal : Platform::Object {};
struct Dog : Animal {};
struct Cat : Animal {};

// Blue is negative so that its text, "-2", shows the underlying value printed with its sign.
enum class Color { Red = 1, Blue = -2 };

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};
// Has neither operator== nor ToString, which forces Any onto its fallbacks: box identity for
// equality and the type name for text.
struct Opaque {
    int x;
};
struct Named {
    std::string ToString() const { return "named"; }
};

}  // namespace

TEST(Any, EmptyStates) {
    // Four different sources of null must end up as the same empty state, including a typed null
    // pointer and a null C string.
    for (const Any& a : {Any(), Any(nullptr), Any(std::shared_ptr<Dog>()), Any(static_cast<const char*>(nullptr))}) {
        EXPECT_FALSE(a.HasValue());
        EXPECT_FALSE(a.Is<int>());
        EXPECT_FALSE(a.Is<Dog>());
        EXPECT_EQ(a.TryAs<int>(), nullptr);
        EXPECT_EQ(a.As<Dog>(), nullptr);  // a cast of a null reference is null
        // An int has no null to return, so the cast that gives null for Dog has to throw here.
        EXPECT_THROW(a.As<int>(), Platform::InvalidCastException);
        EXPECT_EQ(a.ToString(), "");
        EXPECT_EQ(a.GetHashCode(), 0u);
        EXPECT_TRUE(Any::ReferenceEquals(a, Any()));
        EXPECT_TRUE(Any::Equals(a, Any()));
        // A boxed zero is a value, not null. Both argument orders are checked because either side
        // may be the empty one.
        EXPECT_FALSE(Any::Equals(a, Any(0)));
        EXPECT_FALSE(Any::Equals(Any(0), a));
    }
}

TEST(Any, BoxedTypesAreExact) {
    const Any i = 5;
    EXPECT_TRUE(i.Is<int>());
    EXPECT_FALSE(i.Is<long>());
    EXPECT_FALSE(i.Is<short>());
    EXPECT_FALSE(i.Is<unsigned>());
    EXPECT_FALSE(i.Is<double>());
    EXPECT_EQ(i.As<int>(), 5);
    EXPECT_THROW(i.As<long>(), Platform::InvalidCastException);
    EXPECT_THROW(i.As<double>(), Platform::InvalidCastException);
    // The boxed types are compared before the values, so an int 5 and a long 5 differ.
    EXPECT_FALSE(Any::Equals(Any(5), Any(5L)));
    EXPECT_EQ(i.TypeInfo(), typeid(int));

    // Integers are named by width: long long and long are the same 64-bit box.
    EXPECT_TRUE(Any(5LL).Is<long>());
    EXPECT_TRUE(Any(5L).Is<long long>());
    EXPECT_TRUE(Any::Equals(Any(5LL), Any(std::int64_t{5})));

    EXPECT_TRUE(Any(Color::Red).Is<Color>());
    // An enum keeps its own type in the box and is not unwrapped to its underlying int.
    EXPECT_FALSE(Any(Color::Red).Is<int>());
    EXPECT_TRUE(Any('a').Is<char>());
    // char and std::int8_t are both one byte wide but distinct C++ types, and the box keeps them
    // apart.
    EXPECT_FALSE(Any('a').Is<std::int8_t>());
}

TEST(Any, StringsBoxAsStdString) {
    const std::string_view view = "view";
    char buffer[] = "buf";
    for (const Any& a : {Any("lit"), Any(std::string("str")), Any(view), Any(buffer)}) {
        EXPECT_TRUE(a.Is<std::string>());
        // The box holds a std::string, yet asking for const char* also succeeds, so code may test
        // for either spelling.
        EXPECT_TRUE(a.Is<const char*>());
    }
    EXPECT_EQ(Any("lit").As<std::string>(), "lit");
    EXPECT_EQ(*Any(view).TryAs<std::string>(), "view");
    EXPECT_TRUE(Any::Equals(Any("abc"), Any(std::string("abc"))));
}

TEST(Any, CopiesShareTheBox) {
    const Any a = std::string("x");
    const Any b = a;
    const Any c = std::string("x");
    EXPECT_TRUE(Any::ReferenceEquals(a, b));
    // TryAs points at the stored value, so equal pointers show that the copy did not duplicate the
    // string.
    EXPECT_EQ(a.TryAs<std::string>(), b.TryAs<std::string>());
    EXPECT_FALSE(Any::ReferenceEquals(a, c));
    EXPECT_TRUE(Any::Equals(a, c));
    // operator== follows Equals, not ReferenceEquals: a and c are separate boxes with the same
    // text.
    EXPECT_TRUE(a == c);
}

TEST(Any, ValueEquality) {
    EXPECT_TRUE(Any::Equals(Any(Point{1, 2}), Any(Point{1, 2})));
    EXPECT_FALSE(Any::Equals(Any(Point{1, 2}), Any(Point{2, 1})));
    // Without operator== only the same box is equal.
    const Any o = Opaque{1};
    EXPECT_TRUE(Any::Equals(o, o));
    EXPECT_FALSE(Any::Equals(o, Any(Opaque{1})));
    // A list compares by its items' operator==, and by identity when they have none.
    EXPECT_TRUE(Any::Equals(Any(std::vector<Point>{{1, 2}}), Any(std::vector<Point>{{1, 2}})));
    const Any list = std::vector<Opaque>{{1}};
    EXPECT_TRUE(Any::Equals(list, list));
    EXPECT_FALSE(Any::Equals(list, Any(std::vector<Opaque>{{1}})));
    // NaN equals NaN and 0 equals -0, with equal hashes, so a NaN key can be found again.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The built-in == says NaN differs from itself, so Equals needs its own rule for
    // floating-point values.
    EXPECT_TRUE(Any::Equals(Any(nan), Any(-nan)));
    EXPECT_EQ(Any(nan).GetHashCode(), Any(-nan).GetHashCode());
    EXPECT_TRUE(Any::Equals(Any(0.0), Any(-0.0)));
    // 0.0 and -0.0 have different bit patterns, so a hash over the raw bits would break the
    // agreement with Equals.
    EXPECT_EQ(Any(0.0).GetHashCode(), Any(-0.0).GetHashCode());
    EXPECT_FALSE(Any::Equals(Any(1.0f), Any(1.0)));
}

TEST(Any, HashAgreesWithEquality) {
    EXPECT_EQ(Any(42).GetHashCode(), Any(42).GetHashCode());
    EXPECT_EQ(Any("k").GetHashCode(), Any(std::string("k")).GetHashCode());
    // Point has operator== but no std::hash, and equal points must still give equal hashes.
    EXPECT_EQ(Any(Point{1, 2}).GetHashCode(), Any(Point{1, 2}).GetHashCode());
    // The second Any(1) is a duplicate, while int 1, long 1 and the string "1" stay separate,
    // which leaves three entries.
    std::unordered_set<Any> set{Any(1), Any(1L), Any("1"), Any(1)};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.count(Any(1L)), 1u);
}

TEST(Any, ObjectReferencesKeepIdentityAndCastThroughBases) {
    auto dog = std::make_shared<Dog>();
    // The same object is boxed through three static pointer types. Identity and casts must depend
    // on the object itself, not on the pointer type used.
    const Any a = dog;
    const Any b = std::static_pointer_cast<Animal>(dog);
    const Any c = std::static_pointer_cast<Platform::Object>(dog);
    EXPECT_TRUE(a.IsObject());
    EXPECT_TRUE(Any::ReferenceEquals(a, b));
    EXPECT_TRUE(Any::ReferenceEquals(a, c));
    // Identity is the address of the Platform::Object base, which gives one common address
    // whatever pointer type was boxed.
    EXPECT_EQ(a.Identity(), static_cast<const void*>(static_cast<Platform::Object*>(dog.get())));
    EXPECT_EQ(c.TypeInfo(), typeid(Dog));

    EXPECT_TRUE(c.Is<Dog>());
    EXPECT_TRUE(c.Is<Animal>());
    EXPECT_TRUE(c.Is<std::shared_ptr<Platform::Object>>());
    EXPECT_FALSE(c.Is<Cat>());
    EXPECT_FALSE(c.Is<int>());
    EXPECT_EQ(c.As<Dog>(), dog);
    EXPECT_EQ(c.As<std::shared_ptr<Animal>>(), dog);
    EXPECT_EQ(c.TryAs<Cat>(), nullptr);
    EXPECT_THROW(c.As<Cat>(), Platform::InvalidCastException);
    EXPECT_THROW(c.As<int>(), Platform::InvalidCastException);
    EXPECT_FALSE(Any(5).Is<Dog>());
    // A boxed value is not an object, and AsObject reports that with null instead of throwing.
    EXPECT_EQ(Any(5).AsObject(), nullptr);

    // The Any keeps the object alive; objects without an Equals hook compare by identity.
    std::weak_ptr<Dog> weak = dog;
    // From here on only the Any copies own the dog.
    dog.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(Any::Equals(a, b));
    EXPECT_FALSE(Any::Equals(a, Any(std::make_shared<Dog>())));
    EXPECT_NE(Any(std::make_shared<Dog>()).ToString().find("Dog"), std::string::npos);
}

TEST(Any, InvalidCastMessageNamesBothTypes) {
    try {
        (void)Any(5).As<std::string>();
        // Without this the test would pass silently if the cast stopped throwing.
        FAIL();
    } catch (const Platform::InvalidCastException& e) {
        EXPECT_NE(e.Message().find("'int'"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("string"), std::string::npos) << e.Message();
    }
}

TEST(Any, ToStringTexts) {
    // A std::int8_t prints as a number but a char as its character, and a char32_t is encoded as
    // UTF-8, so U+00E9 becomes two bytes. 0.1f must print as "0.1", without the extra digits that
    // widening it to double would show.
    const struct {
        Any value;
        const char* text;
    } cases[] = {
        {Any(-42), "-42"},
        {Any(std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
        {Any(std::int8_t{-5}), "-5"},
        {Any(true), "True"},
        {Any(false), "False"},
        {Any('x'), "x"},
        {Any(U'\u00e9'), "\xC3\xA9"},
        {Any("as is"), "as is"},
        {Any(Color::Blue), "-2"},
        {Any(0.1), "0.1"},
        {Any(0.1f), "0.1"},
        {Any(1e20), "1E+20"},
        {Any(std::nan("")), "NaN"},
        {Any(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {Any(Named{}), "named"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_NE(Any(Opaque{}).ToString().find("Opaque"), std::string::npos);
}
