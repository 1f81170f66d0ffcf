/*
 * Checks how CsvReader splits text into records and cells, counts lines and reports errors.
 * ReadAll drains a reader into nested vectors, so a table of texts can be compared with the
 * expected records in one step. The other tests call Read step by step, since line numbers and
 * failures belong to the record just read.
 */
#include "platform/storage/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(CsvReader& csv) {
    Records records;
    while (csv.Read()) {
        std::vector<std::string> cells;
        for (int i = 0; i < csv.CellCount(); ++i) cells.push_back(csv.Cell(i));
        records.push_back(std::move(cells));
    }
    return records;
}

// Covers the easily confused cases: "k," ends in an empty second cell, blank lines give no record,
// yet a quoted empty cell gives a record with one empty cell. A quote inside an unquoted cell is
// plain text, and a lone \r ends a record like \n or \r\n.
TEST(CsvReader, CellsAndRecords) {
    const struct {
        const char* text;
        Records records;
    } cases[] = {
        {R"(a,"b,c","d""e")", {{"a", "b,c", "d\"e"}}},
        {"k,", {{"k", ""}}},
        {"a\n\nb\r\n\r\n", {{"a"}, {"b"}}},
        {"", {}},
        {"a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"x,\"1\r\n2\"\ny", {{"x", "1\r\n2"}, {"y"}}},
        {"ab\"c,d", {{"ab\"c", "d"}}},
        {",,", {{"", "", ""}}},
        {"\"\"", {{""}}},
    };
    for (const auto& c : cases) {
        CsvReader csv(c.text);
        EXPECT_EQ(ReadAll(csv), c.records) << c.text;
    }
}

TEST(CsvReader, LinesCountEveryLineBreakOfTheText) {
    CsvReader csv("a\r\n\"b\nc\"\r\n\nd");
    ASSERT_TRUE(csv.Read());
    EXPECT_EQ(csv.Line(), 1);
    ASSERT_TRUE(csv.Read());
    EXPECT_EQ(csv.Line(), 2);
    ASSERT_TRUE(csv.Read());
    EXPECT_EQ(csv.Line(), 5);
    EXPECT_FALSE(csv.Read());
}

TEST(CsvReader, SyntaxErrorsNameTheirLineAndEarlierRecordsStand) {
    for (const char* text : {"ok\n\"open", "ok\n\"a\"b,c"}) {
        CsvReader csv(text);
        ASSERT_TRUE(csv.Read());
        EXPECT_EQ(csv.Cell(0), "ok");
        try {
            csv.Read();
            FAIL() << text;
        } catch (const CsvException& error) {
            EXPECT_TRUE(error.Message().starts_with("CSV error at line 2: ")) << error.Message();
        }
        // The error is lasting: reading on after a failure throws again instead of resuming behind
        // the bad record.
        EXPECT_THROW(csv.Read(), CsvException);
    }
}

TEST(CsvReader, CellsPastTheEndAndHeaderNames) {
    CsvReader csv("Key,English\nhello,Hello\nshort");
    // Cells can be asked for only after a successful read.
    EXPECT_THROW(csv.CellCount(), InvalidOperationException);
    ASSERT_TRUE(csv.ReadHeader());
    EXPECT_EQ(csv.Header(), (std::vector<std::string>{"Key", "English"}));
    ASSERT_TRUE(csv.Read());
    EXPECT_EQ(csv.Cell("English"), "Hello");
    // Header names are matched with their case.
    EXPECT_THROW(csv.Cell("english"), CsvException);
    ASSERT_TRUE(csv.Read());
    std::string out = "unchanged";
    // The record "short" has one cell, so index 1 and the name "English" both miss, and out must
    // keep its old value.
    EXPECT_FALSE(csv.TryGetCell(1, out));
    EXPECT_FALSE(csv.TryGetCell("English", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(csv.TryGetCell("Key", out));
    EXPECT_EQ(out, "short");
    try {
        csv.Cell(1);
        FAIL();
    } catch (const CsvException& error) {
        EXPECT_TRUE(error.Message().starts_with("CSV error at line 3: ")) << error.Message();
    }
}

}  // namespace
}  // namespace Platform
