/*
 * Tests how NamedSerializer finds a member by name, reads a value of the member's type and stores
 * it. A scripted serializer replaces the reading in the first tests, which isolates the member
 * lookup and the error codes; later tests go through real text or pass a ready value. Failures are
 * mostly recorded in the Error field and leave the member as it was, while a null target or a
 * ready value of the wrong type throws. The last test pins the table of read operations and its
 * order.
 */
#include "foundation/engine/serialization/NamedSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "foundation/engine/serialization/NamedStringValueSerializer.h"
#include "foundation/engine/serialization/tests/SerializationTestTypes.h"
#include "platform/runtime/Members.h"

namespace Kestrel::Serialization::Testing {

// Has one protected and one private field, to show which of a base's fields can be set through a
// derived object: shared can, own cannot.
class Base : public NamedSerializableBase {
    PLATFORM_CLASS(Base, "Kestrel.Serialization.Testing", PLATFORM_FIELD(shared, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(own, PLATFORM_PRIVATE))
public:
    int Shared() const { return shared; }
    int Own() const { return own; }

protected:
    int shared = 0;

private:
    int own = 0;
};

// Collects the special cases of the lookup. Title is registered both as a field and as a property,
// Limit is constant and Id has no setter. SetTitle stores nothing but a flag, so a write that
// takes the property instead of the field can be noticed.
class Item : public Base {
    PLATFORM_CLASS(Item, "Kestrel.Serialization.Testing", PLATFORM_BASE(Base), PLATFORM_FIELD(count_, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(Title), PLATFORM_FIELD(Limit), PLATFORM_PROPERTY(Name, GetName, SetName),
                   PLATFORM_READONLY_PROPERTY(Id, GetId), PLATFORM_PROPERTY(Title, GetTitle, SetTitle))
public:
    std::string Title = "title";
    const int Limit = 4;
    int Count() const { return count_; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& value) { name_ = value; }
    int GetId() const { return 1; }
    std::string GetTitle() const { return "property"; }
    void SetTitle(const std::string&) { titleSetByProperty = true; }
    bool titleSetByProperty = false;

private:
    int count_ = 0;
    std::string name_;
};

// Hands out the next scripted value; a failing read records WrongValue.
class ScriptedSerializer : public NamedStringValueSerializer {
public:
    std::vector<Platform::Any> values;
    // Records the type of each read, so a test can see both that a read took place and what was
    // asked for.
    std::vector<const Platform::Type*> asked;
    bool fail = false;

    Platform::Any ReadTypedValue(const Platform::Type& type) override {
        // The type is recorded before the failure check, so a failing read is counted too.
        asked.push_back(&type);
        if (fail) {
            Error = ErrorCode::WrongValue;
            return Platform::Any();
        }
        // Values are taken from the front in the order of the reads. A test has to script at least
        // as many as it causes, since front on an empty vector is undefined.
        Platform::Any value = values.front();
        values.erase(values.begin());
        return value;
    }
};

}  // namespace Kestrel::Serialization::Testing

namespace Kestrel::Serialization {
namespace {

using Testing::Item;
using Testing::ScriptedSerializer;
using Error = NamedSerializer::ErrorCode;

TEST(NamedSerializer, SetsFieldsOfAnyAccessThenBaseFieldsThenProperties) {
    Item item;
    ScriptedSerializer serializer;
    // One value for each SetParameter call below, in the same order: 7 for count_, 8 for shared
    // and the two strings for Name and Title.
    serializer.values = {Platform::Any(7), Platform::Any(8), Platform::Any(std::string("n")), Platform::Any(std::string("t"))};
    serializer.SetParameter(&item, "count_");
    serializer.SetParameter(&item, "shared");  // protected on the base
    serializer.SetParameter(&item, "Name");
    serializer.SetParameter(&item, "Title");  // a field and a property: the field
    EXPECT_EQ(serializer.Error, Error::None);
    EXPECT_EQ(item.Count(), 7);
    EXPECT_EQ(item.Shared(), 8);
    EXPECT_EQ(item.GetName(), "n");
    EXPECT_EQ(item.Title, "t");
    EXPECT_FALSE(item.titleSetByProperty);
    ASSERT_EQ(serializer.asked.size(), 4u);
    // The serializer asks for the member's own type, for fields as well as for properties such as
    // Name.
    EXPECT_EQ(serializer.asked[0], &Platform::TypeOf<int>());
    EXPECT_EQ(serializer.asked[2], &Platform::TypeOf<std::string>());
}

TEST(NamedSerializer, RecordsErrorsAndKeepsTheMember) {
    struct Case {
        const char* name;
        Error error;
    } cases[] = {
        {"missing", Error::WrongName},
        {"own", Error::WrongName},  // private on the base: not reachable
        {"Id", Error::CanNotWrite},
        {"Limit", Error::CanNotWrite},
    };
    // Each case gets a new serializer, because an error left by one case would affect the next.
    // The empty asked list shows that the member is checked before any value is read.
    for (const auto& c : cases) {
        Item item;
        ScriptedSerializer serializer;
        serializer.SetParameter(&item, c.name);
        EXPECT_EQ(serializer.Error, c.error) << c.name;
        EXPECT_TRUE(serializer.asked.empty()) << c.name;  // nothing is read
    }

    Item item;
    ScriptedSerializer serializer;
    serializer.fail = true;
    serializer.SetParameter(&item, "count_");
    serializer.SetParameter(&item, "Name");
    // The reads failed after the members had been found, so their empty results are not stored and
    // both members keep their defaults.
    EXPECT_EQ(serializer.Error, Error::WrongValue);
    EXPECT_EQ(item.Count(), 0);
    EXPECT_EQ(item.GetName(), "");

    // An error already recorded also keeps the value read.
    serializer.fail = false;
    // The read would succeed now, but the WrongValue from the calls above is still recorded and
    // SetParameter does not clear it here, so 3 is not stored.
    serializer.values = {Platform::Any(3)};
    serializer.SetParameter(&item, "count_");
    EXPECT_EQ(item.Count(), 0);
    // A null target is a mistake of the caller and throws; it is not recorded in Error like a
    // wrong name.
    EXPECT_THROW(serializer.SetParameter(nullptr, "count_"), Platform::ArgumentNullException);
}

TEST(NamedSerializableBase, HandsTheMemberToTheSerializer) {
    Item item;
    ScriptedSerializer serializer;
    serializer.values = {Platform::Any(5)};
    // The call goes through the interface, as a serializer would make it, and the base class
    // passes the object and the name back to the serializer.
    INamedSerializable& serializable = item;
    serializable.SetParameter("count_", serializer);
    EXPECT_EQ(item.Count(), 5);
    EXPECT_THROW(serializable.WriteParameters(serializer), Platform::NotImplementedException);
    // The interface also has to be known to the runtime type information, not just to C++.
    EXPECT_TRUE(Platform::TypeOf<INamedSerializable>().IsAssignableFrom(Platform::TypeOf<Item>()));
}

using Testing::Colors;
using Testing::Point;
using Testing::Record;

// The setter through the text serializer: each case sets one member of a fresh record from one
// text and checks what the record holds afterwards.
TEST(NamedSerializer, SetterResolvesTheMemberAndKeepsItsValueOnFailure) {
    // In the failing cases the text differs from the member's default, such as "5" against an Id
    // of 42, so a value stored by mistake would show. The Tint case gives 5 from Red and blue and
    // shows that the case of the names does not matter.
    const Testing::TextCase cases[] = {
        // A field and a property: the field.
        {"Title", "t", Error::None, [](const Record& r) { return r.Title == "t" && !r.titleSetByProperty; }},
        {"Label", "l", Error::None, [](const Record& r) { return r.label == "l"; }},
        // An enum takes the enum read, with no table entry of its own.
        {"Tint", "Red|blue", Error::None, [](const Record& r) { return r.Tint == static_cast<Colors>(5); }},
        {"missing", "1", Error::WrongName, [](const Record& r) { return r.Count == 7; }},
        {"Id", "5", Error::CanNotWrite, [](const Record& r) { return r.GetId() == 42; }},
        // A type without a read operation.
        {"Where", "5", Error::WrongValue, [](const Record& r) { return r.Where == Point{3}; }},
        {"Count", "12x", Error::WrongValue, [](const Record& r) { return r.Count == 7; }},
    };
    Testing::ExpectTextCases(cases);
}

TEST(NamedSerializer, SettingAReadyValueClearsTheErrorFirst) {
    Record record;
    NamedStringValueSerializer serializer;
    serializer.Error = Error::WrongValue;
    // This overload gets the value itself, so nothing is read. It drops the old WrongValue before
    // it starts, where the reading overload in the earlier test was held back by it.
    serializer.SetParameter(&record, "Count", Platform::Any(3));
    EXPECT_EQ(serializer.Error, Error::None);
    EXPECT_EQ(record.Count, 3);
    serializer.SetParameter(&record, "Label", Platform::Any(std::string("l")));
    EXPECT_EQ(record.label, "l");
    serializer.SetParameter(&record, "Title", Platform::Any(std::string("t")));
    EXPECT_EQ(record.Title, "t");
    EXPECT_FALSE(record.titleSetByProperty);

    serializer.SetParameter(&record, "Id", Platform::Any(5));
    EXPECT_EQ(serializer.Error, Error::CanNotWrite);
    // The CanNotWrite from the line before does not stay: the call clears it and records its own
    // error.
    serializer.SetParameter(&record, "missing", Platform::Any(5));
    EXPECT_EQ(serializer.Error, Error::WrongName);
    // A value of another type is refused by the member.
    EXPECT_THROW(serializer.SetParameter(&record, "Count", Platform::Any(std::string("3"))), Platform::InvalidCastException);
    // The cast failed before anything was stored, so the 3 from above is still there.
    EXPECT_EQ(record.Count, 3);
    // Records the given code without touching any member.
    serializer.InvokeErrorOnSettingParameter(Error::WrongValue);
    EXPECT_EQ(serializer.Error, Error::WrongValue);
    EXPECT_THROW(serializer.SetParameter(nullptr, "Count", Platform::Any(1)), Platform::ArgumentNullException);
}

// The read-operation table comes from the marks on the registered read operations, in the
// order of the value types.
TEST(NamedSerializer, ReadTableFollowsTheMarkedOperationsInOrder) {
    const Platform::Type& type = Platform::TypeOf<NamedSerializer>();
    std::vector<std::string> marked;
    std::vector<std::string> gives;
    // Each method registered on the type has to carry the mark. Registering one without it fails
    // here, before the lists are compared.
    for (const Platform::MethodInfo& m : type.DeclaredMethods()) {
        const auto mark = m.GetAttribute<SerializationMethodAttribute>();
        ASSERT_NE(mark, nullptr) << m.Name();
        EXPECT_EQ(mark->MethodType, SerializationMethodAttribute::Type::Simple);
        marked.push_back(m.Name());
        gives.push_back(m.ReturnType()->Name());
    }
    // This list and the one below go together by position, for example ReadScalar with FInt. A new
    // read operation needs an entry at the same place in both.
    EXPECT_EQ(marked, (std::vector<std::string>{"ReadString", "ReadBool", "ReadByte", "ReadUShort", "ReadInt", "ReadFloat",
                                                "ReadUInt", "ReadLong", "ReadScalar", "ReadInteger2", "ReadScalar2",
                                                "ReadRangedProperty", "ReadModifiedProperty", "ReadScalarCheckerProperty",
                                                "ReadRangeSingle", "ReadRangeInt", "ReadGuid"}));
    EXPECT_EQ(gives, (std::vector<std::string>{"String", "Boolean", "Byte", "UInt16", "Int32", "Single", "UInt32", "Int64",
                                               "FInt", "Integer2", "Scalar2", "RangedProperty", "ModifiablePropertyScalar",
                                               "ScalarChecker", "RangeFloat", "RangeInt", "Guid"}));
    EXPECT_NE(type.GetAttribute<NamedSerializerAttribute>(), nullptr);
}

}  // namespace
}  // namespace Kestrel::Serialization
