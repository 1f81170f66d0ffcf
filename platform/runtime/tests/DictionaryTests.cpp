/*
 * Exercises a hash dictionary that iterates in slot order, which equals insertion order until an
 * Add reuses a slot freed by Remove. Reads of missing keys, duplicate adds and null keys throw,
 * and the messages name the key when it can be printed. Iterators notice changes to the dictionary
 * and throw on their next use. Other tests cover growth, colliding keys, copies, moves and the
 * capacity argument.
 */
#include "platform/runtime/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Platform::Dictionary;

namespace {

// Collects the pairs in iteration order, so comparing the result checks order as well as content.
template <class K, class V, class H>
std::vector<std::pair<K, V>> Items(const Dictionary<K, V, H>& d) {
    std::vector<std::pair<K, V>> out;
    for (const auto& [k, v] : d) out.emplace_back(k, v);
    return out;
}

// Every key lands in one chain, so chains of several links are exercised.
struct OneBucket {
    std::size_t operator()(int) const noexcept { return 7; }
};

// Has equality and a hash but no text form, which leads to the error messages that leave the key
// out.
struct Unprintable {
    int id;
    bool operator==(const Unprintable&) const = default;
};
struct UnprintableHash {
    std::size_t operator()(const Unprintable& u) const noexcept { return static_cast<std::size_t>(u.id); }
};

// Returns the message of a Platform exception. If nothing is thrown, the fallback text matches
// none of the expected messages, so the check fails; other exception types pass through and fail
// the test.
template <class F>
std::string MessageOf(F f) {
    try {
        f();
    } catch (const Platform::Exception& e) {
        return e.Message();
    }
    return "no exception";
}

using Pairs = std::vector<std::pair<std::string, int>>;

}  // namespace

TEST(Dictionary, AddReadSetRemove) {
    Dictionary<std::string, int> d;
    d.Add("b", 2);
    d.Add("a", 1);
    d.Add("c", 3);
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d["a"], 1);
    // Indexing only reaches keys that are present, and a missing one throws, as checked below. Set
    // is the call that adds or overwrites.
    d["a"] = 10;  // changes a present key
    d.Set("b", 20);
    d.Set("d", 4);
    // Overwriting "b" and "a" leaves them in their old places, and only the new key "d" goes to
    // the end.
    EXPECT_EQ(Items(d), (Pairs{{"b", 20}, {"a", 10}, {"c", 3}, {"d", 4}}));
    int v = -1;
    EXPECT_TRUE(d.TryGetValue("c", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(d.TryGetValue("zz", v));
    // A failed lookup leaves the output variable as it was, here still 3 from the earlier success.
    EXPECT_EQ(v, 3);
    EXPECT_EQ(d.TryGet("zz"), nullptr);
    EXPECT_TRUE(d.ContainsKey("d"));
    EXPECT_TRUE(d.ContainsValue(20));
    EXPECT_FALSE(d.ContainsValue(2));
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_THROW(d["a"], Platform::KeyNotFoundException);
    EXPECT_EQ(d.Count(), 3);
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.begin(), d.end());
    d.Add("a", 1);
    EXPECT_EQ(Items(d), (Pairs{{"a", 1}}));
}

TEST(Dictionary, ErrorsNameTheKey) {
    Dictionary<std::string, int> s{{"x", 1}};
    EXPECT_THROW(s.Add("x", 2), Platform::DuplicateKeyException);
    // The refused Add must not have replaced the stored value.
    EXPECT_EQ(s["x"], 1);
    EXPECT_EQ(MessageOf([&] { s.Add("x", 2); }), "An item with the same key has already been added. Key: x");
    EXPECT_EQ(MessageOf([&] { (void)s["nope"]; }), "The given key 'nope' was not present in the dictionary.");
    const Dictionary<int, int> i;
    EXPECT_EQ(MessageOf([&] { (void)i[-7]; }), "The given key '-7' was not present in the dictionary.");
    Dictionary<Unprintable, int, UnprintableHash> u;
    u.Add({1}, 1);
    EXPECT_EQ(MessageOf([&] { u.Add({1}, 2); }), "An item with the same key has already been added.");
    EXPECT_EQ(MessageOf([&] { (void)u[{2}]; }), "The given key was not present in the dictionary.");
    // The initializer list follows Add's rule, so a repeated key throws instead of letting the
    // last value win.
    EXPECT_THROW((Dictionary<int, int>{{1, 1}, {1, 2}}), Platform::DuplicateKeyException);
}

TEST(Dictionary, OrderIsInsertionOrderAndRemovedSlotsAreReused) {
    Dictionary<int, int> d;
    std::vector<std::pair<int, int>> expected;
    // Keys whose identity hashes would come out of a hash table in another order.
    for (int k : {1000, 3, 64, 7, 128, -1, 512, 0}) {
        d.Add(k, k * 2);
        expected.emplace_back(k, k * 2);
    }
    EXPECT_EQ(Items(d), expected);
    // Keys 64 and -1 sit in slots 2 and 5, counted from zero. Slots are reused last freed first,
    // so the next two adds fill slot 5 and then slot 2, and only the third goes to the end.
    d.Remove(64);
    d.Remove(-1);
    d.Add(5, 10);   // takes the slot of -1, the last one freed
    d.Add(6, 12);   // takes the slot of 64
    d.Add(9, 18);   // appended
    EXPECT_EQ(Items(d), (std::vector<std::pair<int, int>>{
                            {1000, 2000}, {3, 6}, {6, 12}, {7, 14}, {128, 256}, {5, 10}, {512, 1024}, {0, 0}, {9, 18}}));
    // begin and end come from two separate Keys() views, so iterators of different views over one
    // dictionary must compare correctly.
    std::vector<int> keys(d.Keys().begin(), d.Keys().end());
    EXPECT_EQ(keys, (std::vector<int>{1000, 3, 6, 7, 128, 5, 512, 0, 9}));
    std::vector<int> values;
    for (int v : d.Values()) values.push_back(v);
    EXPECT_EQ(values, (std::vector<int>{2000, 6, 12, 14, 256, 10, 1024, 0, 18}));
    EXPECT_EQ(d.Keys().Count(), 9);
}

TEST(Dictionary, ManyKeysThroughGrowthAndCollidingChains) {
    Dictionary<int, int> d;
    Dictionary<int, int, OneBucket> c;
    for (int i = 0; i < 2000; ++i) {
        // Keys are multiples of 16, so their low four bits are all zero, a pattern that would
        // crowd buckets picked by low bits alone.
        d.Add(i * 16, i);
        if (i < 200) c.Add(i, i);
    }
    for (int i = 0; i < 2000; i += 2) EXPECT_TRUE(d.Remove(i * 16));
    // All keys of c share one chain, so these removals unlink entries at different places in it,
    // and the remaining keys must stay reachable.
    for (int i = 0; i < 200; i += 3) EXPECT_TRUE(c.Remove(i));
    EXPECT_EQ(d.Count(), 1000);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(d.ContainsKey(i * 16), i % 2 == 1) << i;
        if (i < 200) {
            EXPECT_EQ(c.ContainsKey(i), i % 3 != 0) << i;
        }
    }
    EXPECT_EQ(d[1999 * 16], 1999);
    EXPECT_EQ(c[199], 199);
    // Each value equals its insertion position, so strictly rising values prove the order.
    int previous = -1;
    for (const auto& [k, v] : d) {
        EXPECT_GT(v, previous);  // still in insertion order after removals alone
        previous = v;
    }
}

TEST(Dictionary, ModificationDuringIterationThrowsOnTheNextStep) {
    // Overwriting an existing key through Set counts as a change, even though the set of keys
    // stays the same.
    const struct {
        const char* name;
        void (*change)(Dictionary<int, int>&);
    } cases[] = {
        {"Add", [](Dictionary<int, int>& d) { d.Add(99, 0); }},
        {"Set existing", [](Dictionary<int, int>& d) { d.Set(1, 5); }},
        {"Remove", [](Dictionary<int, int>& d) { d.Remove(2); }},
        {"Clear", [](Dictionary<int, int>& d) { d.Clear(); }},
    };
    for (const auto& c : cases) {
        Dictionary<int, int> d{{1, 1}, {2, 2}, {3, 3}};
        auto it = d.begin();
        c.change(d);
        // The iterator was taken before the change, so both stepping and reading must refuse to go
        // on.
        EXPECT_THROW(++it, Platform::InvalidOperationException) << c.name;
        EXPECT_THROW((void)*it, Platform::InvalidOperationException) << c.name;
    }
    // Lookups, failed removals and changing a value through a reference are not changes.
    Dictionary<int, int> d{{1, 1}, {2, 2}};
    int sum = 0;
    for (auto& [k, v] : d) {
        v += 10;
        // Reads back the value just raised through the reference: 11 for the first key and 12 for
        // the second, 23 in all.
        sum += d[k];
        d.Remove(42);
    }
    EXPECT_EQ(sum, 23);
    // The view is a temporary that is gone after this line, so its iterator must work without it
    // and still notice the Add.
    auto keys = d.Keys().begin();
    d.Add(3, 3);
    EXPECT_THROW(++keys, Platform::InvalidOperationException);
}

TEST(Dictionary, AnyKeys) {
    Dictionary<Platform::Any, std::string> d;
    d.Add(Platform::Any(1), "int");
    d.Add(Platform::Any(1L), "long");
    d.Add(Platform::Any("1"), "string");
    EXPECT_EQ(d[Platform::Any(1L)], "long");
    // A literal and a std::string box to the same type, so either form finds the key.
    EXPECT_EQ(d[Platform::Any(std::string("1"))], "string");
    EXPECT_THROW(d.Add(Platform::Any(1), std::string("again")), Platform::DuplicateKeyException);
    EXPECT_EQ(MessageOf([&] { (void)d[Platform::Any(2.5)]; }), "The given key '2.5' was not present in the dictionary.");
    // Null keys are refused, as the original did.
    EXPECT_THROW(d.Add(Platform::Any(), std::string("null")), Platform::ArgumentNullException);
    EXPECT_THROW(d.Set(Platform::Any(), std::string("null")), Platform::ArgumentNullException);
    EXPECT_THROW((void)d.ContainsKey(Platform::Any()), Platform::ArgumentNullException);
    EXPECT_THROW((void)d.Remove(Platform::Any()), Platform::ArgumentNullException);
    // The null check also covers plain shared_ptr keys, not just Any.
    Dictionary<std::shared_ptr<int>, int> p;
    EXPECT_THROW(p.Add(nullptr, 1), Platform::ArgumentNullException);
    EXPECT_EQ(d.Count(), 3);
}

TEST(Dictionary, KeyReferringIntoTheDictionarySurvivesGrowth) {
    // Each value becomes the next key, passed as a reference to the stored value.
    const auto name = [](int i) { return std::string(32, 'k') + std::to_string(i); };
    Dictionary<std::string, std::string> d;
    d.Add(name(0), name(1));
    // d[name(i - 1)] is a reference to the stored name(i). If Add grew the storage before copying
    // the key, that reference would dangle. With i = 1 the key is name(1), read from the entry of
    // name(0).
    for (int i = 1; i < 64; ++i) d.Add(d[name(i - 1)], name(i + 1));
    EXPECT_EQ(d.Count(), 64);
    EXPECT_EQ(d[name(63)], name(64));
}

TEST(Dictionary, CopiesAreIndependentAndMovedFromIsEmptyAndUsable) {
    Dictionary<int, int> a{{1, 1}, {2, 2}, {3, 3}};
    a.Remove(2);  // leaves a free slot behind
    Dictionary<int, int> copy = a;
    copy.Set(1, 10);
    EXPECT_EQ(a[1], 1);
    auto it = a.begin();
    Dictionary<int, int> b = std::move(a);
    // Moving from the dictionary counts as a change for iterators taken from it earlier.
    EXPECT_THROW(++it, Platform::InvalidOperationException);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_FALSE(a.ContainsKey(1));
    a.Add(7, 7);
    EXPECT_EQ(Items(a), (std::vector<std::pair<int, int>>{{7, 7}}));
    EXPECT_EQ(Items(b), (std::vector<std::pair<int, int>>{{1, 1}, {3, 3}}));
    b.Add(4, 4);  // reuses the free slot it took over
    // Key 4 lands between 1 and 3 because the free slot left by key 2 moved along with the
    // entries.
    EXPECT_EQ(Items(b), (std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {3, 3}}));
    // Assignment replaces the old contents, so key 1 now has the 10 that was set in copy.
    b = copy;
    EXPECT_EQ(b[1], 10);
}

TEST(Dictionary, CapacityArgument) {
    // The parentheses select the capacity constructor; a braced {1, 1} would be an entry.
    EXPECT_THROW((Dictionary<int, int>(-1)), Platform::ArgumentOutOfRangeException);
    Dictionary<int, int> d(100);
    for (int i = 0; i < 100; ++i) d.Add(i, i);
    EXPECT_EQ(d.Count(), 100);
}
