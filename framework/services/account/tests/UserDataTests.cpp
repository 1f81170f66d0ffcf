/*
 * These tests cover two holders of user properties whose values are kept as text and parsed when
 * read as numbers or flags. UserProperties replaces dots in its keys on both writing and reading,
 * while UserDataBase keeps keys as they are. Both are also checked in their JSON form, where a
 * null value differs from a missing key.
 */
#include "framework/services/account/UserData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/services/account/AccountV3.h"
#include "platform/storage/Json.h"

namespace Corvane::Playforge::Account {
namespace {

TEST(UserPropertiesTest, KeysLoseTheirDotsAndReadsFallBackToEmptyZeroOrFalse) {
    UserProperties properties;
    EXPECT_EQ(properties.GetString("a.b"), "");
    EXPECT_EQ(properties.GetInt("missing"), 0);
    // The setters return whether the held value changed. Null follows the same rule below:
    // replacing "1" with null is a change, and setting null again is not.
    EXPECT_TRUE(properties.SetString("a.b", "1"));
    EXPECT_EQ(properties.GetString("a.b"), "1");
    EXPECT_EQ(properties.GetString("a_b"), "1");
    ASSERT_TRUE(properties.Data.has_value());
    EXPECT_TRUE(properties.Data->ContainsKey("a_b"));
    EXPECT_FALSE(properties.Data->ContainsKey("a.b"));
    EXPECT_FALSE(properties.SetString("a_b", "1"));  // the held value: nothing to upload
    EXPECT_TRUE(properties.SetString("a_b", std::nullopt));
    EXPECT_FALSE(properties.SetString("a_b", std::nullopt));
    EXPECT_EQ(UserProperties::RemoveDots("x.y.z"), "x_y_z");

    EXPECT_TRUE(properties.SetBool("flag", true));
    EXPECT_EQ(properties.GetString("flag"), "True");
    EXPECT_TRUE(properties.SetLong("big", 5000000000LL));
    EXPECT_EQ(properties.GetString("big"), "5000000000");
    // 5,000,000,000 exceeds 2,147,483,647, so the read gives 0 and not the truncated 705,032,704.
    EXPECT_EQ(properties.GetInt("big"), 0);  // beyond 32 bits

    struct Case {
        const char* text;
        bool asBool;
        int asInt;
    };
    // Flags accept only the word true, in either case and with spaces around it, so "1" is false.
    // Numbers must fill the whole text apart from outer spaces: "12ab" gives 0, not 12.
    for (const Case& c : std::vector<Case>{{"true", true, 0},
                                           {"TRUE", true, 0},
                                           {" True ", true, 0},
                                           {"1", false, 1},
                                           {"false", false, 0},
                                           {"12ab", false, 0},
                                           {" -42 ", false, -42},
                                           {"", false, 0}}) {
        properties.SetString("v", std::string(c.text));
        EXPECT_EQ(properties.GetBool("v"), c.asBool) << c.text;
        EXPECT_EQ(properties.GetInt("v"), c.asInt) << c.text;
    }
}

TEST(UserPropertiesTest, TheRecordReadsItsWireFormWithNullValues) {
    // The id is 2^53 + 1, which a double cannot hold, so it survives only if it is read as an
    // integer.
    const auto record = Platform::Json::Deserialize<UserProperties>(R"({"userLongId":9007199254740993,"lastModifiedDate":"d","data":{"k":null,"s":"v"}})");
    EXPECT_EQ(record.userLongId, 9007199254740993LL);
    // The starting "x" shows that the lookup overwrites the output with null, while still
    // returning true because the key exists.
    std::optional<std::string> value = "x";
    EXPECT_TRUE(record.TryGetUserProperty("k", value));
    EXPECT_EQ(value, std::nullopt);
    EXPECT_EQ(record.GetString("s"), "v");
    EXPECT_EQ(Platform::Json::Serialize(record), R"({"userLongId":9007199254740993,"lastModifiedDate":"d","data":{"k":null,"s":"v"}})");
}

TEST(UserDataBaseTest, ItsPropertiesKeepDotsAndItsAnalyticsReadAsText) {
    auto data = Platform::Json::Deserialize<UserDataBase>(
        R"({"userProperties":{"a.b":"1","a_b":"2"},"analytics":{"installDetails":{"n":5,"t":"x","o":{"k":[1]}}}})");
    std::optional<std::string> value;
    // "a.b" and "a_b" stay two separate entries here; with dots replaced they would collide.
    ASSERT_TRUE(data.TryGetUserProperty("a.b", value));
    EXPECT_EQ(value, "1");
    ASSERT_TRUE(data.TryGetUserProperty("a_b", value));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(data.TryGetUserProperty("a", value));
    EXPECT_EQ(data.GetInstallDetailsProperty("n"), "5");
    EXPECT_EQ(data.GetInstallDetailsProperty("t"), "x");
    // A nested object comes back as its compact JSON text, and a number as its digits.
    EXPECT_EQ(data.GetInstallDetailsProperty("o"), R"({"k":[1]})");
    EXPECT_EQ(data.ActualCampaignId(), std::nullopt);

    UserDataBase empty;
    EXPECT_EQ(empty.GetInt("c"), 0);
    empty.SetInt("c", 12);
    EXPECT_EQ(empty.GetInt("c"), 12);
    EXPECT_EQ(empty.GetInstallDetailsProperty("n"), "");
    // Members without a value are written as null, not left out.
    EXPECT_EQ(Platform::Json::Serialize(UserDataBase{}),
              R"({"country":null,"tags":null,"abTests":null,"userProperties":null,"analytics":null})");
}

}  // namespace
}  // namespace Corvane::Playforge::Account
