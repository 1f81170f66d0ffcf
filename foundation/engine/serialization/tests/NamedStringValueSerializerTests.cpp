/*
 * Tests the text and object forms that NamedStringValueSerializer turns into member values. A test
 * sets the current input first and then calls SetParameter, which picks the read by the type of
 * the member. Some bad texts only record WrongValue and others throw, depending on the member's
 * type, and the two groups are kept in separate tables. Further tests cover number formats that
 * follow the culture, and objects or lists of objects as input.
 */
#include "foundation/engine/serialization/NamedStringValueSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/serialization/tests/SerializationTestTypes.h"
#include "platform/runtime/Culture.h"

namespace Kestrel::Serialization {
namespace {

using Error = NamedSerializer::ErrorCode;
using Testing::Colors;
using Testing::Record;

// Sets member name of a fresh record from text and gives the record.
struct Reading {
    // The serializer writes into this record, and both are kept so that a test can check the value
    // together with the error.
    Record record;
    NamedStringValueSerializer serializer;
    Reading(const char* name, const char* text) {
        // The text has to be in place first, because SetParameter reads it at once.
        serializer.SetCurrentStringValue(text);
        serializer.SetParameter(&record, name);
    }
};

TEST(NamedStringValues, TextFormsThatReadOrFailSoftly) {
    // The failing rows check for the record's defaults, such as Count 7, Numbers {9} or Span 4 to
    // 8. "3000000000" is too large for the 32-bit Count, while Big takes 9000000000. In
    // "1,234.5e1" the comma groups thousands, giving 1234.5 times 10, or 12345. "-2|-1" is split
    // at the bar, so both minus signs stay with their numbers. "5|10" for Stat sets the value and
    // the minimum to 5 and the maximum to 10.
    const Testing::TextCase cases[] = {
        {"Count", " -12 ", Error::None, [](const Record& r) { return r.Count == -12; }},
        {"Count", "12x", Error::WrongValue, [](const Record& r) { return r.Count == 7; }},
        {"Count", "3000000000", Error::WrongValue, [](const Record& r) { return r.Count == 7; }},
        {"Big", "9000000000", Error::None, [](const Record& r) { return r.Big == 9000000000LL; }},
        {"Speed", "1,234.5e1", Error::None, [](const Record& r) { return r.Speed == 12345.0f; }},
        {"Speed", "fast", Error::WrongValue, [](const Record& r) { return r.Speed == 1.5f; }},
        // Items are split on every comma, kept untrimmed: the empty part fails as an integer.
        {"Numbers", "1, 2,3", Error::None, [](const Record& r) { return r.Numbers == std::vector<int>{1, 2, 3}; }},
        {"Numbers", "1, 2,,3", Error::WrongValue, [](const Record& r) { return r.Numbers == std::vector<int>{9}; }},
        {"Names", "a, b", Error::None, [](const Record& r) { return r.Names == std::vector<std::string>{"a", " b"}; }},
        {"Tint", "red|BLUE", Error::None, [](const Record& r) { return r.Tint == static_cast<Colors>(5); }},
        {"Tint", "Green, 1", Error::None, [](const Record& r) { return r.Tint == static_cast<Colors>(3); }},
        // A single number is both bounds; "|" first, then "-".
        {"Span", "-1", Error::None, [](const Record& r) { return r.Span.Min == -1.0f && r.Span.Max == -1.0f; }},
        {"Span", "2-5", Error::None, [](const Record& r) { return r.Span.Min == 2.0f && r.Span.Max == 5.0f; }},
        {"Span", "-2|-1", Error::None, [](const Record& r) { return r.Span.Min == -2.0f && r.Span.Max == -1.0f; }},
        {"Span", "a-b", Error::WrongValue, [](const Record& r) { return r.Span.Min == 4.0f && r.Span.Max == 8.0f; }},
        {"Steps", "-3|4", Error::None, [](const Record& r) { return r.Steps.Min == -3 && r.Steps.Max == 4; }},
        {"Steps", "1.5", Error::WrongValue, [](const Record& r) { return r.Steps.Min == 1 && r.Steps.Max == 2; }},
        {"Stat", "5|10", Error::None,
         [](const Record& r) { return r.Stat.Value.Value == FInt(5) && r.Stat.Min.Value == FInt(5) && r.Stat.Max.Value == FInt(10); }},
        {"Small", " 255", Error::None, [](const Record& r) { return r.Small == 255; }},
        {"Flag", " TRUE ", Error::None, [](const Record& r) { return r.Flag; }},
        {"Scalar", "1.5", Error::None, [](const Record& r) { return r.Scalar == FInt(1.5); }},
        {"Key", "{00112233-4455-6677-8899-AABBCCDDEEFF}", Error::None,
         [](const Record& r) { return r.Key.ToString("N") == "00112233445566778899aabbccddeeff"; }},
    };
    Testing::ExpectTextCases(cases);
}

TEST(NamedStringValues, TextFormsThatRaise) {
    // Whether a bad text throws depends on the member: "x" throws for the byte Small, while "12x"
    // for the integer Count only records WrongValue. Callers have to be ready for both.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"Small", "300"}, {"Small", "-1"},     {"Small", "x"},      {"Flag", "yes"},  {"Tint", "Purple"},
        {"Tint", ""},     {"Scalar", "one"},   {"Stat", "5|x"},     {"Key", "0011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.text);
        Record record;
        NamedStringValueSerializer serializer;
        serializer.SetCurrentStringValue(c.text);
        EXPECT_THROW(serializer.SetParameter(&record, c.name), Platform::Exception);
        // Both members are checked after each case, whichever one was set, and have to show their
        // defaults.
        EXPECT_EQ(record.Small, 1);
        EXPECT_EQ(record.Tint, Colors::None);
    }
    Record record;
    NamedStringValueSerializer serializer;
    // 300 does not fit into a byte, whose largest value is 255, so this is an overflow and not a
    // format error.
    serializer.SetCurrentStringValue("300");
    EXPECT_THROW(serializer.SetParameter(&record, "Small"), Platform::OverflowException);
    // The same serializer can be used again after a throw, as the new text replaces the old one.
    serializer.SetCurrentStringValue("Purple");
    EXPECT_THROW(serializer.SetParameter(&record, "Tint"), Platform::ArgumentException);
}

// Range bounds follow the device's number format; every other number stays invariant.
TEST(NamedStringValues, RangesReadInTheCurrentNumberFormat) {
    // The scope has to be open before a Reading is made, because the text is read in its
    // constructor. While it lasts, the comma is the decimal separator, so "1,5|2,5" means 1.5 to
    // 2.5.
    Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    Reading span("Span", "1,5|2,5");
    EXPECT_EQ(span.serializer.Error, Error::None);
    EXPECT_EQ(span.record.Span.Min, 1.5f);
    EXPECT_EQ(span.record.Span.Max, 2.5f);
    // The dot is still the decimal separator here, although the culture in force uses the comma.
    Reading speed("Speed", "2.5");
    EXPECT_EQ(speed.record.Speed, 2.5f);
}

TEST(NamedStringValues, ObjectInputs) {
    auto child = std::make_shared<Record>();
    {
        // An object of the member's type is stored as it is.
        Record record;
        NamedStringValueSerializer serializer;
        // One object serves as input for all the calls in this block; reading it does not use it
        // up.
        serializer.SetCurrentObjectValue(Platform::Any(child));
        serializer.SetParameter(&record, "Child");
        EXPECT_EQ(serializer.Error, Error::None);
        EXPECT_EQ(record.Child, child);
        // For a list member it becomes a list of one.
        serializer.SetParameter(&record, "Children");
        ASSERT_EQ(record.Children.size(), 1u);
        EXPECT_EQ(record.Children[0], child);
        // No text to read for another member.
        serializer.SetParameter(&record, "Count");
        // An object holds no text, so an integer cannot be read from it.
        EXPECT_EQ(serializer.Error, Error::WrongValue);
        // The input is still there after the failed read, and the very same object comes back.
        // Asking for another type gives an empty value and does not throw.
        EXPECT_EQ(serializer.ReadObject<Record>().AsObject().get(), child.get());
        EXPECT_FALSE(serializer.ReadObject<Testing::Box>().HasValue());
    }
    {
        // A list of texts, item by item through the element type's read.
        Record record;
        NamedStringValueSerializer serializer;
        // Each item becomes the text input in turn and is read as an integer, so the blank in " 5"
        // is accepted as it is in a plain text.
        serializer.SetCurrentObjectValue(Platform::Any(ObjectList{Testing::Text("4"), Testing::Text(" 5")}));
        serializer.SetParameter(&record, "Numbers");
        EXPECT_EQ(serializer.Error, Error::None);
        EXPECT_EQ(record.Numbers, (std::vector<int>{4, 5}));
        serializer.SetParameter(&record, "Count");  // a list for a single value
        EXPECT_EQ(serializer.Error, Error::WrongValue);
        EXPECT_EQ(serializer.ReadString(), "");  // the items were the text input only while read
    }
    {
        // Objects have no read operation: only an empty list makes a list of them.
        Record record;
        // The list starts with one child, so the two outcomes can be told apart: a refused list
        // leaves it there, an empty list removes it.
        record.Children = {child};
        NamedStringValueSerializer serializer;
        // The same child given on its own was accepted for Children above. Inside a list it has to
        // pass through a read of the element type, and there is none for objects.
        serializer.SetCurrentObjectValue(Platform::Any(ObjectList{Platform::Any(child)}));
        serializer.SetParameter(&record, "Children");
        EXPECT_EQ(serializer.Error, Error::WrongValue);
        EXPECT_EQ(record.Children.size(), 1u);
        serializer.SetCurrentObjectValue(Platform::Any(ObjectList{}));
        serializer.SetParameter(&record, "Children");
        // The WrongValue of the refused list does not block this one: after the new input the
        // error is gone and the empty list is stored.
        EXPECT_EQ(serializer.Error, Error::None);
        EXPECT_TRUE(record.Children.empty());
    }
}

}  // namespace
}  // namespace Kestrel::Serialization
