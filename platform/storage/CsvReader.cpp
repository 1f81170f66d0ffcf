/*
 * Splits a text into records in one forward pass: Read skips empty lines, then calls ReadCell
 * until a cell is not followed by a comma. The position and the line counter move together, which
 * keeps the line numbers in errors right. Accessors see only the cells of the last Read, so a Read
 * must come first, and lookups by name also need ReadHeader.
 */
#include "platform/storage/CsvReader.h"

#include <utility>

namespace Platform {

bool CsvReader::AtLineEnd() const noexcept { return pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r'); }

void CsvReader::SkipLineEnd() noexcept {
    // The caller must have checked that pos_ is at a line end. "\r\n" is stepped over as a pair so
    // that it counts as one line.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++nextLine_;
}

void CsvReader::Fail(int line, std::string_view what) {
    // Keeping the message makes the error permanent, and the zero count hides the cells of the
    // half-read record.
    error_ = "CSV error at line " + std::to_string(line) + ": " + std::string(what);
    count_ = 0;
    throw CsvException(error_);
}

bool CsvReader::ReadCell(std::string& cell) {
    const std::size_t size = text_.size();
    if (pos_ < size && text_[pos_] == '"') {
        // Remembered because breaks before a doubled quote move nextLine_ on, while an unclosed
        // cell is reported where it opens.
        const int startLine = nextLine_;
        cell.clear();
        ++pos_;
        for (;;) {
            const std::size_t quote = text_.find('"', pos_);
            if (quote == std::string::npos) Fail(startLine, "a quoted cell is not closed");
            for (std::size_t i = pos_; i < quote; ++i) {
                // Line breaks inside the cell still count as lines of the text.
                if (text_[i] == '\n' && (i == 0 || text_[i - 1] != '\r')) ++nextLine_;
                else if (text_[i] == '\r') ++nextLine_;
            }
            cell.append(text_, pos_, quote - pos_);
            pos_ = quote + 1;
            // A doubled quote stands for one and the cell goes on: "a""b" is gathered as a, then a
            // quote, then b.
            if (pos_ < size && text_[pos_] == '"') {
                cell += '"';
                ++pos_;
                continue;
            }
            break;
        }
        if (pos_ < size && text_[pos_] != ',' && !AtLineEnd()) Fail(nextLine_, "text after the closing quote of a cell");
    } else {
        // A plain scan: find_first_of asks memchr of the three stop characters for every byte.
        std::size_t end = pos_;
        while (end < size && text_[end] != ',' && text_[end] != '\r' && text_[end] != '\n') ++end;
        cell.assign(text_, pos_, end - pos_);
        pos_ = end;
    }
    if (pos_ < size && text_[pos_] == ',') {
        // A comma promises another cell even at the end of the text, so "a," gives two cells, the
        // second empty.
        ++pos_;
        return true;
    }
    if (pos_ < size) SkipLineEnd();
    return false;
}

bool CsvReader::Read() {
    if (!error_.empty()) throw CsvException(error_);
    while (AtLineEnd()) SkipLineEnd();  // empty lines are no records
    if (pos_ >= text_.size()) {
        count_ = 0;
        return false;
    }
    line_ = nextLine_;
    count_ = 0;
    bool more = true;
    while (more) {
        // The list only grows, so a shorter record leaves old strings behind count_; nothing may
        // read past that count.
        if (static_cast<std::size_t>(count_) == cells_.size()) cells_.emplace_back();
        more = ReadCell(cells_[static_cast<std::size_t>(count_)]);
        ++count_;
    }
    return true;
}

bool CsvReader::ReadHeader() {
    if (!Read()) return false;
    // Copied, because the next Read overwrites cells_. The header also stays the current record
    // until then.
    header_.assign(cells_.begin(), cells_.begin() + count_);
    return true;
}

void CsvReader::CheckRecord() const {
    // Only the time before the first Read is caught here. At the end of the text count_ is 0, and
    // asking for a cell then raises CsvException instead.
    if (count_ < 0) throw InvalidOperationException("No CSV record has been read yet");
}

int CsvReader::CellCount() const {
    CheckRecord();
    return count_;
}

const std::string& CsvReader::Cell(int index) const {
    CheckRecord();
    if (index < 0 || index >= count_)
        throw CsvException("CSV error at line " + std::to_string(line_) + ": the record has " + std::to_string(count_) +
                           " cells, no cell " + std::to_string(index));
    // The reference points into the reused list, so its text changes with the next Read.
    return cells_[static_cast<std::size_t>(index)];
}

bool CsvReader::TryGetCell(int index, std::string& out) const {
    CheckRecord();
    if (index < 0 || index >= count_) return false;
    out = cells_[static_cast<std::size_t>(index)];
    return true;
}

int CsvReader::ColumnOf(std::string_view name) const {
    // Searching from the left lets the first of several equal names win.
    for (std::size_t i = 0; i < header_.size(); ++i)
        if (header_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& CsvReader::Cell(std::string_view name) const {
    CheckRecord();
    const int column = ColumnOf(name);
    if (column < 0)
        throw CsvException("CSV error at line " + std::to_string(line_) + ": no column is named \"" + std::string(name) + "\"");
    return Cell(column);
}

bool CsvReader::TryGetCell(std::string_view name, std::string& out) const {
    const int column = ColumnOf(name);
    // An unknown name gives false without reaching CheckRecord, even when no record has been read.
    return column >= 0 && TryGetCell(column, out);
}

}  // namespace Platform
