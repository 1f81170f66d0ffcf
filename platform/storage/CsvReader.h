#pragma once
// Reads comma-separated records (RFC 4180) from a text, one record at a time.
//
// Records end at any line ending ("\r\n", "\n" or "\r"); a line with nothing on it is no record.
// A cell that starts with '"' is quoted: inside it "" stands for one quote and commas and line
// breaks are kept as they are; it ends at the closing quote, which must be followed by a comma,
// a line ending or the end. A quote inside an unquoted cell is an ordinary character.
//
// An unterminated quoted cell or text after a closing quote raises CsvException
// "CSV error at line N: ..." from Read; the records read before stand, and every later Read
// raises the same error. Cells past the end of the record raise CsvException with the line too.
//
//   CsvReader csv(text);
//   csv.ReadHeader();
//   while (csv.Read()) use(csv.Cell("Key"), csv.Cell(1));

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Platform {

class CsvException : public FormatException {
public:
    using FormatException::FormatException;
    std::string TypeName() const override { return "Platform.CsvException"; }
};

class CsvReader {
public:
    explicit CsvReader(std::string text) : text_(std::move(text)) {}

    // Moves to the next record; false at the end of the text.
    bool Read();
    // Reads the next record as the header: its cells name the columns for Cell(name). False when
    // there is no record.
    bool ReadHeader();

    // The current record's cells.
    int CellCount() const;
    // CsvException when the record has no cell i.
    const std::string& Cell(int index) const;
    bool TryGetCell(int index, std::string& out) const;
    // The cell of the first header column with exactly that name; CsvException when no column
    // has it or the record is too short.
    const std::string& Cell(std::string_view name) const;
    bool TryGetCell(std::string_view name, std::string& out) const;

    // The header's cells (empty before ReadHeader).
    const std::vector<std::string>& Header() const noexcept { return header_; }
    // The line on which the current record starts (1-based; 0 before the first Read).
    int Line() const noexcept { return line_; }

private:
    [[noreturn]] void Fail(int line, std::string_view what);
    void CheckRecord() const;
    int ColumnOf(std::string_view name) const;
    // Reads one cell starting at pos_; false when the record ends after it.
    bool ReadCell(std::string& cell);
    bool AtLineEnd() const noexcept;
    void SkipLineEnd() noexcept;

    std::string text_;
    std::size_t pos_ = 0;
    int nextLine_ = 1;  // the line pos_ is on
    int line_ = 0;
    int count_ = -1;    // cells of the current record; -1 before the first record
    std::vector<std::string> cells_;  // reused: only the first count_ are the record
    std::vector<std::string> header_;
    std::string error_;  // set once a syntax error was raised
};

}  // namespace Platform
