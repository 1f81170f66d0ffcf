#include "foundation/core/collections/DictionaryExt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/math/numbers/Side.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Collections {
namespace {

using DictionaryExt::PropertyList;
using DictionaryExt::PropertyMap;

PropertyMap Map() {
    PropertyMap map;
    map.Add("int", 5);
    map.Add("text", std::string("2.25"));
    map.Add("null", Platform::Any());
    map.Add("half", 2.5);
    map.Add("more", 3.5f);
    map.Add("long", std::int64_t{123456789012});
    map.Add("side", std::string("Left"));
    map.Add("point", std::string("3|-2"));
    return map;
}

TEST(DictionaryExt, TypedReadsWithDefaults) {
    const PropertyMap map = Map();
    EXPECT_EQ(DictionaryExt::GetOrDefault<int>(map, "int", 7), 5);
    EXPECT_EQ(DictionaryExt::GetOrDefault<int>(map, "text", 7), 7);
    EXPECT_EQ(DictionaryExt::GetOrDefault<int>(map, "null", 7), 7);
    EXPECT_EQ(DictionaryExt::GetOrDefault<int>(map, "missing", 7), 7);
    EXPECT_EQ(DictionaryExt::GetOrDefault<std::string>(map, "int"), "");
    EXPECT_EQ(DictionaryExt::GetOrDefault<int>(map, "missing",
                                               [](const Platform::Any& v) { return static_cast<int>(v.ToString().size()); }),
              0);
    EXPECT_EQ(DictionaryExt::GetOrDefault<int>(map, "text",
                                               [](const Platform::Any& v) { return static_cast<int>(v.ToString().size()); }),
              4);

    EXPECT_EQ(DictionaryExt::Get<int>(map, "int"), 5);
    EXPECT_EQ(DictionaryExt::Get<int>(map, "null"), 0);
    EXPECT_THROW(DictionaryExt::Get<int>(map, "text"), Platform::InvalidCastException);
    EXPECT_THROW(DictionaryExt::Get<int>(map, "missing"), Platform::KeyNotFoundException);
    EXPECT_EQ(DictionaryExt::Get<Platform::Any>(map, "int"), Platform::Any(5));
}

TEST(DictionaryExt, NumbersConvertInTheInvariantCulture) {
    const Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    const PropertyMap map = Map();
    EXPECT_EQ(DictionaryExt::GetScalarOrDefault(map, "text", 1.5f), 2.25f);
    EXPECT_EQ(DictionaryExt::GetScalarOrDefault(map, "missing", 1.5f), 1.5f);
    EXPECT_EQ(DictionaryExt::GetScalar(map, "int"), 5.0f);
    EXPECT_EQ(DictionaryExt::GetScalar(map, "null"), 0.0f);

    EXPECT_EQ(DictionaryExt::GetNumericOrDefault(map, "more"), 4);
    EXPECT_EQ(DictionaryExt::GetNumericOrDefault(map, "half"), 2);
    EXPECT_EQ(DictionaryExt::GetNumericOrDefault(map, "null"), 0);
    EXPECT_EQ(DictionaryExt::GetNumericOrDefault(map, "missing"), 0);
    EXPECT_THROW(DictionaryExt::GetNumeric(map, "missing"), Platform::KeyNotFoundException);
    EXPECT_THROW(DictionaryExt::GetNumeric(map, "long"), Platform::OverflowException);
    EXPECT_THROW(DictionaryExt::GetNumeric(map, "text"), Platform::FormatException);
    EXPECT_THROW(DictionaryExt::GetNumeric(map, "point"), Platform::FormatException);

    EXPECT_EQ(DictionaryExt::GetLong(map, "long"), 123456789012);
    EXPECT_EQ(DictionaryExt::GetLong(map, "int"), 5);
    EXPECT_EQ(DictionaryExt::GetLong(map, "missing"), 0);
    EXPECT_EQ(DictionaryExt::GetOrDefaultTime(map, "long"), 123456789012);
    EXPECT_EQ(DictionaryExt::GetOrDefaultTime(map, "half"), 2);
    EXPECT_EQ(DictionaryExt::GetOrDefaultTime(map, "null"), 0);
}

TEST(DictionaryExt, BadNumbersAreErrors) {
    PropertyMap map;
    map.Add("nan", std::numeric_limits<double>::quiet_NaN());
    map.Add("big", 3e9);
    map.Add("vector", PropertyList{});
    EXPECT_THROW(DictionaryExt::GetNumeric(map, "nan"), Platform::OverflowException);
    EXPECT_THROW(DictionaryExt::GetNumeric(map, "big"), Platform::OverflowException);
    EXPECT_EQ(DictionaryExt::GetOrDefaultTime(map, "big"), 3000000000);
    EXPECT_THROW(DictionaryExt::GetNumeric(map, "vector"), Platform::InvalidCastException);
    EXPECT_THROW(DictionaryExt::GetScalar(map, "vector"), Platform::InvalidCastException);
}

TEST(DictionaryExt, EnumsAndCoordinates) {
    PropertyMap map = Map();
    map.Add("boxed", Side::Top);
    EXPECT_EQ(DictionaryExt::GetEnum<Side>(map, "side"), Side::Left);
    EXPECT_THROW(DictionaryExt::GetEnum<Side>(map, "point"), Platform::ArgumentException);
    EXPECT_THROW(DictionaryExt::GetEnum<Side>(map, "int"), Platform::InvalidCastException);
    EXPECT_EQ(DictionaryExt::GetEnumOrDefault<Side>(map, "missing"), Side::None);
    EXPECT_EQ(DictionaryExt::GetEnumOrDefault<Side>(map, "boxed"), Side::Top);
    EXPECT_EQ(DictionaryExt::GetEnumOrDefault<Side>(map, "side"), Side::Left);

    map.Set("side", std::string("left"));  // exact case
    EXPECT_THROW(DictionaryExt::GetEnum<Side>(map, "side"), Platform::ArgumentException);

    EXPECT_EQ(DictionaryExt::GetInteger2(map, "point"), Integer2(3, -2));
    EXPECT_THROW(DictionaryExt::GetInteger2(map, "int"), Platform::InvalidCastException);
    EXPECT_THROW(DictionaryExt::GetInteger2(map, "missing"), Platform::KeyNotFoundException);
}

TEST(DictionaryExt, CountersAndBuilding) {
    Platform::Dictionary<std::string, std::int32_t> counters;
    DictionaryExt::AddValue(counters, "k", 3);
    DictionaryExt::AddValue(counters, "k", 3);
    EXPECT_EQ(counters["k"], 6);

    const std::vector<std::string> words{"apple", "avocado", "banana"};
    const auto counts = DictionaryExt::ToDictionary<int>(
        words, [](const std::string& w) { return w[0]; },
        [](const std::string&, const std::pair<char, int>& current) { return current.second + 1; });
    ASSERT_EQ(counts.Count(), 2);
    EXPECT_EQ(counts['a'], 2);
    EXPECT_EQ(counts['b'], 1);
    EXPECT_EQ(*counts.Keys().begin(), 'a');

    const auto lengths = DictionaryExt::ToDictionary(words, [](const std::string& w) { return std::pair(w, w.size()); });
    EXPECT_EQ(lengths["avocado"], 7u);
    const auto inverted = DictionaryExt::ToDictionary(
        lengths, [](const std::pair<const std::string, std::size_t>& kv) { return std::pair(kv.second, kv.first); });
    EXPECT_EQ(inverted[6u], "banana");
    EXPECT_THROW(DictionaryExt::ToDictionary(words, [](const std::string& w) { return std::pair(w[0], 1); }),
                 Platform::DuplicateKeyException);

    const std::vector<std::string>* none = nullptr;
    EXPECT_FALSE(DictionaryExt::ToDictionary(none, [](const std::string& w) { return std::pair(w, 1); }).has_value());
    EXPECT_TRUE(DictionaryExt::ToDictionary(&words, [](const std::string& w) { return std::pair(w, 1); }).has_value());
}

TEST(DictionaryExt, ListingIndentsNestedMapsAndArrays) {
    PropertyMap nested;
    nested.Add("c", 2);
    PropertyMap map;
    map.Add("a", 1);
    map.Add("b", nested);
    const auto all = [](const std::string&, const Platform::Any&) { return true; };
    EXPECT_EQ(DictionaryExt::ToLogString(map, all), "a:1\nb:\n c:2\n");

    const auto none = [](const std::string&, const Platform::Any&) { return false; };
    EXPECT_EQ(DictionaryExt::ToLogString(map, none), "");

    PropertyMap withList;
    withList.Add("l", PropertyList{7, Platform::Any(), nested});
    withList.Add("x", Platform::Any());
    std::string text = ">";
    DictionaryExt::ToLogString(withList, text, all, 1);
    EXPECT_EQ(text.substr(0, 10), "> l:\n [\n7\n");
    EXPECT_NE(text.find("\n  c:2\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "\n ]\n x:\n");

    // A rejected key stops its own dictionary only.
    map.Add("d", 4);
    const auto skipC = [](const std::string& key, const Platform::Any&) { return key != "c"; };
    EXPECT_EQ(DictionaryExt::ToLogString(map, skipC), "a:1\nb:\nd:4\n");
}

}  // namespace
}  // namespace Kestrel::Collections
