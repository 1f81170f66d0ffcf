/*
 * Checks the ways CsvSerializer turns a table into objects: one object per row, name and value
 * rows into one object, levels by row or by column, and bare key and value pairs. The first line
 * is a header in each form. Where callbacks are set, a cell goes to them first and reaches the
 * member only if none takes it. Rows are numbered from 1 after the header, and an end row is
 * included. The expected values lean on the defaults of Record: Count 7, Speed 1.5 and Title
 * "title".
 */
#include "foundation/engine/serialization/CsvSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/engine/serialization/tests/SerializationTestTypes.h"
#include "platform/storage/CsvReader.h"

namespace Kestrel::Serialization::Fon {
namespace {

using Testing::A;
using Testing::Record;

class CsvTest : public Testing::SerializationTest {
protected:
    void SetUp() override {
        SerializationTest::SetUp();
        serializer = std::make_unique<CsvSerializer>(std::make_shared<DefaultNamedTypeCreator>(), CsvSerializer::ReadCallbacks{});
    }

    std::unique_ptr<CsvSerializer> serializer;
};

// Takes the cells of one column, keeping what it saw.
std::shared_ptr<NamedSerializerReadCallback> Taking(std::string column, std::vector<std::string>& seen) {
    // The callback keeps a reference to seen, so the vector has to outlive every read made with
    // it. A default FieldReadResult means the cell was not taken and goes on to the member; true
    // means it was handled, and the member stays as it is.
    return std::make_shared<NamedSerializerReadCallback>(
        [column = std::move(column), &seen](NamedSerializer&, const Platform::Any&, std::string_view field, std::string_view value) {
            if (field != column) return FieldReadResult{};
            seen.emplace_back(value);
            return FieldReadResult{true, PropertyReader::ErrorCode::None};
        });
}

TEST_F(CsvTest, OneObjectPerRowNamedByItsFirstCell) {
    // The quoted cell keeps its comma, and the row named Nope, for which no type is found, adds no
    // object, so B lands at index 1.
    const ObjectList objects = serializer->ReadObjects<Record>("Type,Speed,Title\r\nA,5,\"x, y\"\r\nNope,3,\r\nB,,\r\n");
    ASSERT_EQ(objects.size(), 2u);
    const A* a = ObjectAs<A>(objects[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Speed, 5.0f);
    EXPECT_EQ(a->Title, "x, y");
    const Testing::B* b = ObjectAs<Testing::B>(objects[1]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Speed, 1.5f);  // the empty cell leaves the default
    EXPECT_EQ(b->Title, "title");

    std::vector<std::string> seen;
    // A null entry in the list is passed over. The callback takes A's speed, so the member keeps
    // 1.5, and B's empty cell is never offered to it, which is why seen holds a single value.
    serializer->readFieldCallbacks = {nullptr, Taking("Speed", seen)};
    const ObjectList taken = serializer->ReadObjects<Record>("Type,Speed\nA,5\nB,");
    EXPECT_EQ(ObjectAs<A>(taken.at(0))->Speed, 1.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"5"}));

    EXPECT_TRUE(serializer->ReadObjects<Record>("").empty());
    // The failures in order: a number too large for its member, a row with fewer cells than the
    // header, and a serializer that has nothing to create objects by name with.
    EXPECT_THROW(serializer->ReadObjects<Record>("Type,Small\nA,300"), Platform::OverflowException);
    EXPECT_THROW(serializer->ReadObjects<Record>("Type,Speed\nA"), Platform::CsvException);
    EXPECT_THROW(CsvSerializer().ReadObjects<Record>("Type\nA"), Platform::InvalidOperationException);
}

TEST_F(CsvTest, KeyValueRowsIntoOneObject) {
    {
        auto record = std::make_shared<Record>();
        // Rows 2 to 3 are Label and Title. The row with an empty value still counts: if it did
        // not, Speed would be row 3 and would be set.
        serializer->ReadObject(Platform::Any(record), "Name,Value\nCount,3\nLabel,\nTitle,t\nSpeed,2\n", 2, 3);
        EXPECT_EQ(record->Count, 7);  // before the start row
        EXPECT_EQ(record->Title, "t");
        EXPECT_EQ(record->Speed, 1.5f);  // after the end row
    }
    {
        // A row a callback takes does not count toward the end row.
        std::vector<std::string> seen;
        CsvSerializer taking(CsvSerializer::ReadCallbacks{Taking("Count", seen)});
        auto record = std::make_shared<Record>();
        // With Count taken, Title is row 1 and Speed row 2, so both are still inside the range.
        taking.ReadObject(Platform::Any(record), "Name,Value\nCount,3\nTitle,t\nSpeed,2\n", 1, 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"3"}));
        EXPECT_EQ(record->Title, "t");
        EXPECT_EQ(record->Speed, 2.0f);
    }
    {
        // A short row stops the read with an error naming its line; the rows before stay set.
        auto record = std::make_shared<Record>();
        try {
            serializer->ReadObject(Platform::Any(record), "Name,Value\nCount,3\nTitle\nSpeed,2\n");
            ADD_FAILURE() << "a row of one cell";
        } catch (const Platform::CsvException& e) {
            EXPECT_NE(e.Message().find("line 3"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(record->Count, 3);
        EXPECT_EQ(record->Speed, 1.5f);
    }
    auto record = std::make_shared<Record>();
    // Row numbers start at 1, so 0 is an error, while a start beyond the last row is not.
    EXPECT_THROW(serializer->ReadObject(Platform::Any(record), "Name,Value\nCount,3", 0), Platform::ArgumentOutOfRangeException);
    serializer->ReadObject(Platform::Any(record), "Name,Value\nCount,3", 5);  // no such row: nothing read
    EXPECT_EQ(record->Count, 7);
}

// Rows with an empty first cell are levels of the data row above them.
TEST_F(CsvTest, RowLevelsCopyEmptyCellsFromTheLevelAbove) {
    // For Nope the type is set but the object is empty, which leaves the levels below that row
    // without an owner.
    serializer->NameTypeCreator = std::make_shared<CallbackNamedTypeCreator>(
        [](std::string_view name, const Platform::Type*& type) -> Platform::Any {
            type = &Platform::TypeOf<Record>();
            if (name == "Nope") return {};
            auto made = std::make_shared<Record>();
            made->label = name;
            return Platform::Any(made);
        });
    std::vector<std::string> calls;
    const auto setLevels = [&](const Platform::Any& data, const ObjectList& levels) {
        // Each call is recorded as the owner's label, or "nothing" without one, followed by the
        // Count and Title of each level.
        std::string call = ObjectAs<Record>(data) ? ObjectAs<Record>(data)->label : "nothing";
        for (const Platform::Any& level : levels) {
            const Record* r = ObjectAs<Record>(level);
            call += " " + std::to_string(r->Count) + r->Title;
        }
        calls.push_back(call);
    };
    // The level above is the last level read, even across a data row: z under B takes 10 from y
    // under A, and the last row takes its title z from B's level. Levels before the first data
    // row, or under a row that made no object, are still handed over, with empty data. Those rows
    // add nothing to the result, so it holds A and B only.
    const ObjectList data = serializer->ReadRowLeveledObjects<Record, Record>(
        "Type,Count,Title\n,4,w\nA,1,a\n,10,x\n,,y\nB,2,b\n,,z\nNope,3,c\n,20,\n", setLevels, 1);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(ObjectAs<Record>(data[0])->Count, 1);
    EXPECT_EQ(ObjectAs<Record>(data[1])->Title, "b");
    EXPECT_EQ(calls, (std::vector<std::string>{"nothing 4w", "A 10x 10y", "B 10z", "nothing 20z"}));
}

// One object per column after the first; an empty cell copies the member from the column before.
TEST_F(CsvTest, ColumnLevelsCopyEmptyCellsFromTheColumnBefore) {
    CsvSerializer columns;
    // Rows 1 to 2 cover Title and Count. Third has no title and takes "b" from Second; Second has
    // no count and takes 1 from First.
    const ObjectList levels = columns.ReadColumnLeveledObjects<Record>(
        "Name,First,Second,Third\nTitle,a,b,\nCount,1,,3\nSpeed,9,9,9\n",
        [] { return Platform::Any(std::make_shared<Record>()); }, 1, 2);
    ASSERT_EQ(levels.size(), 3u);
    const Record* first = ObjectAs<Record>(levels[0]);
    const Record* second = ObjectAs<Record>(levels[1]);
    const Record* third = ObjectAs<Record>(levels[2]);
    EXPECT_EQ(first->Title, "a");
    EXPECT_EQ(third->Title, "b");
    EXPECT_EQ(second->Count, 1);
    EXPECT_EQ(third->Count, 3);
    EXPECT_EQ(first->Speed, 1.5f);  // past the end row
    // An object that is not a Record, here an empty value, is refused. The next call uses the same
    // creator but fails on start row 0 instead, so the range is checked before anything is
    // created.
    EXPECT_THROW(columns.ReadColumnLeveledObjects<Record>("Name,A\nCount,1", [] { return Platform::Any(); }, 1, 1),
                 Platform::InvalidCastException);
    EXPECT_THROW(columns.ReadColumnLeveledObjects<Record>("Name,A\nCount,1", [] { return Platform::Any(); }, 0, 1),
                 Platform::ArgumentOutOfRangeException);
}

TEST_F(CsvTest, KeyValueLinesSkipEmptyValues) {
    std::vector<std::pair<std::string, std::string>> lines;
    // Both the blank line and the key without a value are passed over, the quotes around 3 are
    // removed, and the two kinds of line ending may be mixed. A quote left open is an error.
    CsvSerializer::ReadKeyValueLines("Key,Value\r\na,1\nb,\n\nc,\"3\"\n",
                                     [&](const std::string& key, const std::string& value) { lines.emplace_back(key, value); });
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"c", "3"}}));
    EXPECT_THROW(CsvSerializer::ReadKeyValueLines("Key,Value\na,\"1", [](const std::string&, const std::string&) {}),
                 Platform::CsvException);
}

TEST_F(CsvTest, SettingAnObjectValueByName) {
    Record record;
    auto child = std::make_shared<Record>();
    serializer->SetParameterWithObjectValue(record, "Child", Platform::Any(child));
    // The member shares the very object that was passed in, not a copy of it.
    EXPECT_EQ(record.Child, child);
}

}  // namespace
}  // namespace Kestrel::Serialization::Fon
