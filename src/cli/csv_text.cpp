// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_text.h"

#include <functional>

#include "cli/cli_error.h"

namespace tarvex::cli {

namespace {

// Reads CSV text into records in one forward pass and writes cells and records back out. CsvReader
// does the reading: Records gathers cells until a line end, Cell and QuotedCell each consume one
// cell, and all of them move the same position and line count. Each record is handed to a callback
// once complete, so a syntax error further on is thrown after earlier records have been delivered.
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Holds a reference to the file name and a view of the text, so both must outlive it;
// ForEachCsvRecord uses it within a single call.
class CsvReader {
 public:
  CsvReader(const std::string& file, std::string_view text, char delimiter)
      : file_(file), text_(text), delimiter_(delimiter) {}

  void Records(const std::function<void(CsvRecord&&)>& each) {
    while (pos_ < text_.size()) {
      if (IsLineEnd(text_[pos_])) {  // an empty line
        SkipLineEnd();
        continue;
      }
      CsvRecord record{line_, {}};
      for (;;) {
        // A delimiter leads to one more cell, even at the end of a line: "a,," gives three cells,
        // the last two empty.
        record.cells.push_back(Cell());
        if (pos_ < text_.size() && text_[pos_] == delimiter_) {
          ++pos_;
          continue;
        }
        break;  // at a line end or the end of the text
      }
      if (pos_ < text_.size()) SkipLineEnd();
      each(std::move(record));
    }
  }

 private:
  [[noreturn]] void Fail(std::size_t line, const std::string& what) const {
    throw CliError(file_ + " line " + std::to_string(line) + ": not valid CSV: " + what);
  }

  // CR LF, LF or CR alone: one line end each.
  bool CrLf(std::size_t at) const { return text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n'; }
  void SkipLineEnd() {
    // CR LF moves two characters but counts one line.
    if (CrLf(pos_)) ++pos_;
    ++line_;
    ++pos_;
  }

  // The cell at pos_, which is left at the comma, line end or end that follows it.
  std::string Cell() {
    if (pos_ < text_.size() && text_[pos_] == '"') return QuotedCell();
    std::string cell;
    while (pos_ < text_.size() && text_[pos_] != delimiter_ && !IsLineEnd(text_[pos_])) {
      if (text_[pos_] == '"') Fail(line_, "a quote inside a cell that does not start with one");
      cell.push_back(text_[pos_++]);
    }
    return cell;
  }

  std::string QuotedCell() {
    // Kept for the message: an unclosed quote runs to the end of the text, far from the line where
    // it opened.
    const std::size_t opened = line_;
    std::string cell;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) Fail(opened, "a quoted cell is not closed");
      const char c = text_[pos_++];
      if (c == '"') {
        // A doubled quote stands for one: "a""b" between its outer quotes reads as a"b.
        if (pos_ < text_.size() && text_[pos_] == '"') {
          cell.push_back('"');
          ++pos_;
          continue;
        }
        if (pos_ < text_.size() && text_[pos_] != delimiter_ && !IsLineEnd(text_[pos_])) {
          Fail(line_, "text after the closing quote of a cell");
        }
        return cell;
      }
      // In CR LF the CR is passed over and the LF counted, so a line end inside a cell also counts
      // once. The position has already moved past c, hence the step back.
      if (c == '\n' || (c == '\r' && !CrLf(pos_ - 1))) ++line_;
      cell.push_back(c);
    }
  }

  const std::string& file_;
  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

bool NeedsQuotes(std::string_view s) {
  if (s.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  return !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' ||
                        s.back() == '\t');
}

}  // namespace

void ForEachCsvRecord(const std::string& file, std::string_view text, char delimiter,
                      const std::function<void(CsvRecord&&)>& each) {
  CsvReader(file, text, delimiter).Records(each);
}

std::vector<CsvRecord> ReadCsvRecords(const std::string& file, std::string_view text, char delimiter) {
  std::vector<CsvRecord> records;
  ForEachCsvRecord(file, text, delimiter, [&](CsvRecord&& r) { records.push_back(std::move(r)); });
  return records;
}

char CsvDelimiterOf(std::string_view text) {
  // Without a line end the whole text is the first line.
  const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
  return first.find(',') == std::string_view::npos && first.find(';') != std::string_view::npos ? ';' : ',';
}

void AppendCsvCell(std::string& out, std::string_view cell) {
  if (!NeedsQuotes(cell)) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  for (const char c : cell) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& cells) {
  if (cells.size() == 1 && cells[0].empty()) {
    out.append("\"\"");
  } else {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) out.push_back(',');
      AppendCsvCell(out, cells[i]);
    }
  }
  out.append("\r\n");
}

}  // namespace tarvex::cli
