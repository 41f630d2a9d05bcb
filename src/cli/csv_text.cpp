#include "cli/csv_text.h"

#include "cli/cli_error.h"

namespace tarvex::cli {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

class CsvReader {
 public:
  CsvReader(const std::string& file, std::string_view text) : file_(file), text_(text) {}

  std::vector<CsvRecord> Records() {
    std::vector<CsvRecord> records;
    while (pos_ < text_.size()) {
      if (IsLineEnd(text_[pos_])) {  // an empty line
        SkipLineEnd();
        continue;
      }
      CsvRecord record{line_, {}};
      for (;;) {
        record.cells.push_back(Cell());
        if (pos_ < text_.size() && text_[pos_] == ',') {
          ++pos_;
          continue;
        }
        break;  // at a line end or the end of the text
      }
      if (pos_ < text_.size()) SkipLineEnd();
      records.push_back(std::move(record));
    }
    return records;
  }

 private:
  [[noreturn]] void Fail(std::size_t line, const std::string& what) const {
    throw CliError(file_ + " line " + std::to_string(line) + ": not valid CSV: " + what);
  }

  void SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }

  // The cell at pos_, which is left at the comma, line end or end that follows it.
  std::string Cell() {
    if (pos_ < text_.size() && text_[pos_] == '"') return QuotedCell();
    std::string cell;
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) {
      if (text_[pos_] == '"') Fail(line_, "a quote inside a cell that does not start with one");
      cell.push_back(text_[pos_++]);
    }
    return cell;
  }

  std::string QuotedCell() {
    const std::size_t opened = line_;
    std::string cell;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) Fail(opened, "a quoted cell is not closed");
      const char c = text_[pos_++];
      if (c == '"') {
        if (pos_ < text_.size() && text_[pos_] == '"') {
          cell.push_back('"');
          ++pos_;
          continue;
        }
        if (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) {
          Fail(line_, "text after the closing quote of a cell");
        }
        return cell;
      }
      if (c == '\n') ++line_;
      cell.push_back(c);
    }
  }

  const std::string& file_;
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

bool NeedsQuotes(std::string_view s) {
  if (s.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  return !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' ||
                        s.back() == '\t');
}

}  // namespace

std::vector<CsvRecord> ReadCsvRecords(const std::string& file, std::string_view text) {
  return CsvReader(file, text).Records();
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
