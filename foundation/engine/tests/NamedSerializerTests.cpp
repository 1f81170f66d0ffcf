/*
 * Drives NamedSerializer::SetParameter, which finds a member by its reflected name, asks the
 * serializer for a value of that member's type and writes it to the object. Record and Item supply
 * the members to be found, and ScriptedSerializer supplies the values from a queue and notes which
 * types it was asked for. Bad names and failed reads are recorded in Error instead of being
 * thrown. That code stays set between calls, so a test that needs a clean start makes a new
 * serializer.
 */
#include "foundation/engine/NamedSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/NamedSerializableBase.h"
#include "platform/runtime/Members.h"

namespace Kestrel::Serialization::Testing {

class Record : public NamedSerializableBase {
    // Both fields are visible to reflection, but with different access: an Item can be given a
    // value for the protected one, while the private one counts as an unknown name.
    PLATFORM_CLASS(Record, "Kestrel.Serialization.Testing", PLATFORM_FIELD(shared, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(own, PLATFORM_PRIVATE))
public:
    int Shared() const { return shared; }
    int Own() const { return own; }

protected:
    int shared = 0;

private:
    int own = 0;
};

class Item : public Record {
    // Title is registered twice on purpose, as a field and as a property, to show which one wins.
    // Id has no setter and Limit is const, which gives two different ways of being read-only.
    PLATFORM_CLASS(Item, "Kestrel.Serialization.Testing", PLATFORM_BASE(Record), PLATFORM_FIELD(count_, PLATFORM_PRIVATE),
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
    // Drops the value and raises a flag, so a write that went through the property can be told
    // from one to the field of the same name.
    void SetTitle(const std::string&) { titleSetByProperty = true; }
    bool titleSetByProperty = false;

private:
    int count_ = 0;
    std::string name_;
};

// Hands out the next scripted value; a failing read records WrongValue.
class ScriptedSerializer : public NamedSerializer {
public:
    std::vector<Platform::Any> values;
    std::vector<const Platform::Type*> asked;
    bool fail = false;

    Platform::Any ReadTypedValue(const Platform::Type& type) override {
        // Noted before the failure check, so an empty list proves that no read was even attempted.
        asked.push_back(&type);
        if (fail) {
            Error = ErrorCode::WrongValue;
            return Platform::Any();
        }
        // Values leave in the order they were queued. A test must queue one for each read that is
        // not set to fail, since front() needs a non-empty vector.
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
    // One value for each call below, in the same order: 7 goes to count_, 8 to shared, "n" to Name
    // and "t" to Title.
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
    for (const auto& c : cases) {
        // Made anew for each case, because an error left by the previous name would hide the one
        // under test.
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
    EXPECT_EQ(serializer.Error, Error::WrongValue);
    EXPECT_EQ(item.Count(), 0);
    EXPECT_EQ(item.GetName(), "");

    // An error already recorded also keeps the value read.
    serializer.fail = false;
    serializer.values = {Platform::Any(3)};
    serializer.SetParameter(&item, "count_");
    // The value 3 was on offer and count_ is writable, yet it stays 0, because Error still holds
    // WrongValue from the failed reads.
    EXPECT_EQ(item.Count(), 0);
    // A null target is thrown, not recorded, even while an earlier error is still set.
    EXPECT_THROW(serializer.SetParameter(nullptr, "count_"), Platform::ArgumentNullException);
}

TEST(NamedSerializableBase, HandsTheMemberToTheSerializer) {
    Item item;
    ScriptedSerializer serializer;
    serializer.values = {Platform::Any(5)};
    INamedSerializable& serializable = item;
    // Called through the interface, the object passes itself on as the target, so the caller gives
    // just the name and the serializer.
    serializable.SetParameter("count_", serializer);
    EXPECT_EQ(item.Count(), 5);
    EXPECT_THROW(serializable.WriteParameters(serializer), Platform::NotImplementedException);
    // Item's macro names Record as its base and Record's names none, yet reflection must still
    // know the interface they inherit through NamedSerializableBase.
    EXPECT_TRUE(Platform::TypeOf<INamedSerializable>().IsAssignableFrom(Platform::TypeOf<Item>()));
}

}  // namespace
}  // namespace Kestrel::Serialization
