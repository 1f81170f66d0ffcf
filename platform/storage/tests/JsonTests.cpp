/*
 * Pins down the JSON layer: the exact text it writes, what it accepts when reading, and how it
 * reports trouble. Small record types list their members through JsonMembers, and the tests pass
 * them through Serialize, Deserialize and Populate. Bad members inside a record lead to a warning
 * and a kept default, which the fixture's log sink records, while malformed text or a wrong kind
 * at the root throws JsonException. Later tests cover parsing limits, CBOR, escaping, dates and
 * Base64. Expected texts are compared literally, so a change of member order or number format
 * shows up here.
 */
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Dictionary.h"

namespace Platform {
namespace {

using Json::Member;

// The value 1 is left undeclared on purpose of use below: a test reads it to show that enum
// numbers are not checked against the declared names.
enum class Mood { Calm = 0, Happy = 2 };

// The order in JsonMembers is the order on the wire, and a member that is not listed there is not
// serialized.
struct Spot {
    Vector3 pos;
    static constexpr auto JsonMembers() { return std::tuple{Member("pos", &Spot::pos)}; }
};

// The defaults differ from zero and empty, so a test can tell a member that kept its default from
// one that was read as null or zero.
struct Item {
    std::string name = "none";
    int count = 5;
    float weight = 0.5f;
    Mood mood = Mood::Calm;
    std::optional<std::string> note;
    std::shared_ptr<Spot> spot;
    int scratch = 7;
    static constexpr auto JsonMembers() {
        return std::tuple{Member("name", &Item::name),   Member("count", &Item::count), Member("weight", &Item::weight),
                          Member("mood", &Item::mood),   Member("note", &Item::note),   Member("spot", &Item::spot),
                          Member("scratch", &Item::scratch, Json::NotOnWire)};
    }
};

// Dictionary keeps insertion order and std::map sorts its keys; having both shows that the writer
// follows the container's own order.
struct Basket {
    std::vector<Item> items;
    Dictionary<std::string, int> counts;
    std::map<int, std::string> labels;
    static constexpr auto JsonMembers() {
        return std::tuple{Member("items", &Basket::items), Member("counts", &Basket::counts), Member("labels", &Basket::labels)};
    }
};

// Base members are not picked up by inheritance; they join the list through tuple_cat, here ahead
// of the derived one.
struct Labelled : Spot {
    std::string label;
    static constexpr auto JsonMembers() { return std::tuple_cat(Spot::JsonMembers(), std::tuple{Member("label", &Labelled::label)}); }
};

class JsonTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
    // Collects log entries so that tests can count warnings and check their wording.
    RecordingLogSink log;
};

TEST_F(JsonTest, ARecordListWithAVectorHasItsWireForm) {
    const std::vector<std::shared_ptr<Spot>> spots{std::make_shared<Spot>(Spot{{1.0f, 2.5f, -3.0f}})};
    const std::string text = Json::Serialize(spots);
    EXPECT_EQ(text, R"([{"pos":{"x":1.0,"y":2.5,"z":-3.0}}])");
    const auto back = Json::Deserialize<std::vector<std::shared_ptr<Spot>>>(text);
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0]->pos.Equals(Vector3(1.0f, 2.5f, -3.0f)));
}

TEST_F(JsonTest, NumbersHaveTheirShortestExactText) {
    // Each float is written with the fewest digits that read back to the same value, and whole
    // numbers keep ".0". JSON has no literal for NaN or infinity, so these travel as null and as a
    // text.
    const struct {
        float value;
        const char* text;
    } floats[] = {{0.1f, "0.1"}, {1.0f, "1.0"}, {-0.0f, "-0.0"}, {16777216.0f, "16777216.0"}, {1e20f, "1e+20"},
                  {3.4028235e38f, "3.4028235e+38"}, {std::numeric_limits<float>::quiet_NaN(), "null"},
                  {std::numeric_limits<float>::infinity(), "\"Infinity\""}};
    for (const auto& c : floats) {
        EXPECT_EQ(Json::Serialize(c.value), c.text);
        const float back = Json::Deserialize<float>(c.text);
        // NaN is unequal to itself and needs the isnan branch. Equality also treats -0.0 and 0.0
        // alike, so the sign of zero is checked by the text comparison above.
        EXPECT_TRUE(back == c.value || (std::isnan(back) && std::isnan(c.value))) << c.text;
    }
    EXPECT_EQ(Json::Serialize(0.1), "0.1");
    EXPECT_EQ(Json::Serialize(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Json::Deserialize<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    // A number with a fraction part of zero is accepted as an integer; 2.5 is refused in a later
    // test.
    EXPECT_EQ(Json::Deserialize<int>("3.0"), 3);
    // The number fits a double but not a float, and the narrowing gives infinity instead of an
    // error.
    EXPECT_EQ(Json::Deserialize<float>("1e300"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Json::Serialize(Mood::Happy), "2");
    EXPECT_EQ(Json::Deserialize<Mood>("2"), Mood::Happy);
}

TEST_F(JsonTest, MapsKeepTheirOrderAndTextOrIntegerKeys) {
    Basket basket;
    basket.counts.Set("b", 1);
    basket.counts.Set("a", 2);
    // Integer keys become quoted texts, as JSON object keys must be; they are written in numeric
    // order, -2 before 10.
    basket.labels = {{10, "ten"}, {-2, "minus two"}};
    const std::string text = Json::Serialize(basket);
    EXPECT_EQ(text, R"({"items":[],"counts":{"b":1,"a":2},"labels":{"-2":"minus two","10":"ten"}})");
    const Basket back = Json::Deserialize<Basket>(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : back.counts) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(back.labels.at(-2), "minus two");
}

TEST_F(JsonTest, NullsAreWrittenOrLeftOutAndTheNotOnWireMemberNeither) {
    // The member marked NotOnWire is skipped in both directions: it is missing from the written
    // texts, and the 1 read below leaves its 7 alone.
    const Item item;
    EXPECT_EQ(Json::Serialize(item), R"({"name":"none","count":5,"weight":0.5,"mood":0,"note":null,"spot":null})");
    EXPECT_EQ(Json::Serialize(item, {.writeNulls = false}), R"({"name":"none","count":5,"weight":0.5,"mood":0})");
    const Item back = Json::Deserialize<Item>(R"({"scratch":1,"note":"n"})");
    EXPECT_EQ(back.scratch, 7);
    EXPECT_EQ(back.note, "n");
}

TEST_F(JsonTest, IndentedTextUsesTwoSpacesAndKeepsEmptyBracketsTogether) {
    Json::Value value = Json::Value::parse(R"({"a":1,"b":[1,2],"c":{},"d":[]})");
    EXPECT_EQ(Json::Write(value, {.indented = true}), "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": {},\n  \"d\": []\n}");
    EXPECT_EQ(Json::Write(value), R"({"a":1,"b":[1,2],"c":{},"d":[]})");
}

TEST_F(JsonTest, UnknownAbsentAndWrongKindMembers) {
    // Three members have the wrong kind: a text for count, 2.5 for count and a text for pos. These
    // give the three warnings; the unknown "extra" and the absent members give none.
    const auto basket = Json::Deserialize<Basket>(
        R"({"extra":true,"items":[{"NAME":"apple","count":"secret-value"},{"count":2.5,"mood":1},{"spot":{"pos":"x"}}]})");
    ASSERT_EQ(basket.items.size(), 3u);
    EXPECT_EQ(basket.items[0].name, "apple");  // matched ignoring case
    EXPECT_EQ(basket.items[0].count, 5);       // wrong kind: the default stays
    EXPECT_EQ(basket.items[1].count, 5);
    EXPECT_EQ(basket.items[1].mood, static_cast<Mood>(1));
    EXPECT_EQ(basket.items[1].weight, 0.5f);   // absent
    // The spot object is still created although its only member could not be read.
    ASSERT_NE(basket.items[2].spot, nullptr);
    ASSERT_EQ(log.Count(LogType::Warning), 3u);
    EXPECT_EQ(log.entries()[0].message, "JSON member items[0].count: expected a 32-bit integer, found a text; the default is kept");
    EXPECT_TRUE(log.Contains(LogType::Warning, "items[2].spot.pos: expected an object, found a text"));
    // Warnings name the path and the kinds but must not repeat the value, which may be private.
    EXPECT_FALSE(log.Contains(LogType::Warning, "secret-value"));
    // At the root there is no default to keep, so a wrong kind throws.
    EXPECT_THROW(Json::Deserialize<Basket>("[]"), JsonException);
    EXPECT_THROW(Json::Deserialize<int>("\"1\""), JsonException);
}

TEST_F(JsonTest, NullReadsAsEmptyForTextListsAndMapsAndAsNaNForFloats) {
    Basket basket;
    // Filled beforehand, since on empty containers a null that was ignored would look the same as
    // one that cleared them.
    basket.items.resize(2);
    basket.counts.Set("a", 1);
    Json::Populate(R"({"items":null,"counts":null})", basket);
    EXPECT_TRUE(basket.items.empty());
    EXPECT_TRUE(basket.counts.Empty());
    // Null gives an empty text here, not the member's default "none".
    EXPECT_EQ(Json::Deserialize<Item>(R"({"name":null})").name, "");
    EXPECT_TRUE(std::isnan(Json::Deserialize<Item>(R"({"weight":null})").weight));
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

TEST_F(JsonTest, AnIntegerKeyThatIsNoIntegerLeavesItsEntryOut) {
    // "x" is no number and 99999999999 does not fit an int; each loses its entry with one warning,
    // and the valid key stays.
    const auto labels = Json::Deserialize<std::map<int, std::string>>(R"({"1":"a","x":"b","99999999999":"c"})");
    EXPECT_EQ(labels, (std::map<int, std::string>{{1, "a"}}));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(JsonTest, ReadingAPointerMakesAFreshObject) {
    auto shared = std::make_shared<Spot>();
    std::shared_ptr<Spot> held = shared;
    Json::Populate(R"({"pos":{"x":4}})", held);
    // The held pointer is replaced, not written through, so other owners of the old object see no
    // change.
    EXPECT_NE(held, shared);
    EXPECT_EQ(shared->pos.x, 0.0f);
    EXPECT_EQ(held->pos.x, 4.0f);
}

TEST_F(JsonTest, ADerivedRecordListsItsBaseMembers) {
    Labelled labelled;
    labelled.pos = {1, 0, 0};
    labelled.label = "l";
    EXPECT_EQ(Json::Serialize(labelled), R"({"pos":{"x":1.0,"y":0.0,"z":0.0},"label":"l"})");
    // Copy must carry the derived member along with the base ones.
    EXPECT_EQ(Json::Copy(labelled).label, "l");
}

TEST_F(JsonTest, ParseSkipsAByteOrderMarkAndReportsErrorsWithoutTheInput) {
    EXPECT_EQ(Json::Parse("\xEF\xBB\xBF{\"a\":1}")["a"], 1);
    try {
        Json::Parse("{");
        FAIL();
    } catch (const JsonException& error) {
        EXPECT_EQ(error.Line(), 1);
        EXPECT_GT(error.Column(), 0);
        EXPECT_NE(error.Message().find("line 1"), std::string::npos);
    }
    try {
        Json::Parse("{\"password\":\n\"hunter2\" x}");
        FAIL();
    } catch (const JsonException& error) {
        EXPECT_EQ(error.Line(), 2);
        EXPECT_EQ(error.Message().find("hunter2"), std::string::npos) << error.Message();
    }
    Json::Value out = 5;
    // On failure the output keeps its former value.
    EXPECT_FALSE(Json::TryParse("[1,", out));
    EXPECT_EQ(out, 5);
    EXPECT_TRUE(Json::TryParse("[1]", out));
    EXPECT_THROW(Json::Parse(""), JsonException);
    // The number exceeds even the range of a double, so parsing itself fails, unlike 1e300 above.
    EXPECT_THROW(Json::Parse("1e999"), JsonException);
}

TEST_F(JsonTest, NestingIsBounded) {
    // One level beyond the limit must fail and exactly the limit must pass, which pins the
    // boundary from both sides.
    const std::string deep = std::string(Json::MaxDepth + 1, '[') + std::string(Json::MaxDepth + 1, ']');
    EXPECT_THROW(Json::Parse(deep), JsonException);
    const std::string fine = std::string(Json::MaxDepth, '[') + std::string(Json::MaxDepth, ']');
    EXPECT_NO_THROW(Json::Parse(fine));
    EXPECT_NO_THROW(Json::Parse(R"(["[[[[[[[[", "\"[[[["])"));  // brackets in strings do not count
    // Another limit for texts that may nest deeper.
    EXPECT_NO_THROW(Json::Parse(deep, Json::MaxDepth + 1));
    EXPECT_THROW(Json::Parse(deep, Json::MaxDepth), JsonException);
}

TEST_F(JsonTest, AVector2IsWrittenAsXAndY) {
    EXPECT_EQ(Json::Serialize(Vector2(1.5f, -2.0f)), R"({"x":1.5,"y":-2.0})");
    // Members are matched by name, so their order in the input does not matter.
    EXPECT_TRUE(Json::Deserialize<Vector2>(R"({"y":4.0,"x":3.0})").Equals(Vector2(3.0f, 4.0f)));
}

TEST_F(JsonTest, CborRoundTripsAndRefusesBrokenOrTooDeepBytes) {
    const Json::Value value = Json::ToValue(std::vector<Spot>{Spot{{1.0f, 2.5f, -3.0f}}});
    const std::vector<std::uint8_t> bytes = Json::ToCbor(value);
    EXPECT_EQ(Json::ParseCbor(bytes), value);

    // Half of the bytes end in the middle of the data and must be refused, as must a surplus byte
    // behind a complete value.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_THROW(Json::ParseCbor(cut), JsonException);
    std::vector<std::uint8_t> extra = bytes;
    extra.push_back(0x00);
    EXPECT_THROW(Json::ParseCbor(extra), JsonException);
    EXPECT_THROW(Json::ParseCbor({}), JsonException);

    // 0x81 opens an array of one item; 0xF6 is null.
    const auto nested = [](int depth) {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(depth), 0x81);
        b.push_back(0xF6);
        return b;
    };
    EXPECT_NO_THROW(Json::ParseCbor(nested(Json::MaxDepth)));
    EXPECT_THROW(Json::ParseCbor(nested(Json::MaxDepth + 1)), JsonException);
    EXPECT_THROW(Json::ParseCbor(nested(100000)), JsonException);  // would take the stack otherwise
}

TEST_F(JsonTest, TextIsEscapedAndInvalidUtf8BecomesTheReplacementCharacter) {
    EXPECT_EQ(Json::Serialize(std::string("a\"b\\c\n\x01")), R"("a\"b\\c\n\u0001")");
    // The literals are split because a hex escape takes in following hex digits, and "b" is one.
    // The lone FF byte becomes EF BF BD, while the valid two-byte é passes through.
    EXPECT_EQ(Json::Serialize(std::string("a\xFF" "b\xC3\xA9")), "\"a\xEF\xBF\xBD" "b\xC3\xA9\"");
    EXPECT_EQ(Json::Deserialize<std::string>("\"\\u00e9\\ud83d\\ude00\""), "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST_F(JsonTest, DateTimesAreWrittenWithSevenDigitsAndReadInTheirForms) {
    using namespace std::chrono;
    const Json::DateTime leap = sys_days(year(2024) / February / 29) + 12h + 34min + 56s;
    // Seven digits mean steps of 100 ns: 1234567 steps are 0.1234567 s.
    EXPECT_EQ(Json::FormatDateTime(leap + nanoseconds(1234567 * 100)), "2024-02-29T12:34:56.1234567Z");
    // One second before the epoch has to round down to the previous day, not toward zero.
    EXPECT_EQ(Json::FormatDateTime(Json::DateTime{} - 1s), "1969-12-31T23:59:59.0000000Z");

    // An offset is subtracted to reach UTC: 15:34:56+03:00 and 10:04:56-0230 are both 12:34:56.
    // The colon in the offset, the Z and the fraction are optional.
    const struct {
        const char* text;
        Json::DateTime value;
    } good[] = {{"2024-02-29T12:34:56", leap},
                {"2024-02-29T12:34:56Z", leap},
                {"2024-02-29T12:34:56.5Z", leap + 500ms},
                {"2024-02-29T12:34:56.0000001Z", leap + 100ns},
                {"2024-02-29T15:34:56+03:00", leap},
                {"2024-02-29T10:04:56-0230", leap}};
    for (const auto& c : good) {
        Json::DateTime parsed;
        ASSERT_TRUE(Json::TryParseDateTime(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.value) << c.text;
    }
    // In turn: 29 February in a common year, hour 24, eight fraction digits, a point without
    // digits, a space in place of T, a trailing character and a year beyond the accepted range.
    for (const char* bad : {"2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:00:00.12345678Z",
                            "2024-01-01T00:00:00.Z", "2024-01-01 00:00:00Z", "2024-01-01T00:00:00Zx", "3000-01-01T00:00:00Z"}) {
        Json::DateTime parsed;
        EXPECT_FALSE(Json::TryParseDateTime(bad, parsed)) << bad;
    }
    // 300 ns is a multiple of 100 ns, so the seven digits lose nothing.
    EXPECT_EQ(Json::Deserialize<Json::DateTime>(Json::Serialize(leap + 300ns)), leap + 300ns);

    // The extremes stand for the smallest and largest dates and survive a round trip.
    EXPECT_EQ(Json::FormatDateTime(Json::DateTime::min()), "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(Json::FormatDateTime(Json::DateTime::max()), "9999-12-31T23:59:59.9999999Z");
    EXPECT_EQ(Json::Deserialize<Json::DateTime>(Json::Serialize(Json::DateTime::min())), Json::DateTime::min());
    EXPECT_EQ(Json::Deserialize<Json::DateTime>(Json::Serialize(Json::DateTime::max())), Json::DateTime::max());
}

TEST_F(JsonTest, BytesAreBase64) {
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* text;
    } cases[] = {{{}, ""}, {{0}, "AA=="}, {{0, 1}, "AAE="}, {{0, 1, 2, 253, 254, 255}, "AAEC/f7/"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Json::ToBase64(c.bytes), c.text);
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(Json::TryFromBase64(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes);
    }
    std::vector<std::uint8_t> out;
    // Refused are an incomplete group, a digit after padding, a single digit that holds too few
    // bits for a byte, and a character outside the alphabet.
    for (const char* bad : {"A", "AA=A", "A===", "AA*A"}) EXPECT_FALSE(Json::TryFromBase64(bad, out)) << bad;
    // A vector of bytes is written as one Base64 text, not as an array of numbers like other
    // lists.
    EXPECT_EQ(Json::Serialize(std::vector<std::uint8_t>{1, 2, 3}), "\"AQID\"");
}

}  // namespace
}  // namespace Platform
