#include "cli/csv_format.h"

#include <csv.h>

#include <algorithm>
#include <memory>

#include "cli/cli_error.h"

namespace tarvex::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(std::string_view s) {
  if (s.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  return !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' ||
                        s.back() == '\t');
}

void AppendCell(std::string& out, std::string_view s) {
  if (!NeedsQuotes(s)) {
    out.append(s);
    return;
  }
  // csv_write quotes the field and doubles its quotes; at most two bytes per byte plus two.
  std::string quoted(2 * s.size() + 2, '\0');
  quoted.resize(csv_write(quoted.data(), quoted.size(), s.data(), s.size()));
  out.append(quoted);
}

std::string CellText(const Json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  return v.dump();
}

void AppendRow(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendCell(out, cells[i]);
  }
  out.append("\r\n");
}

struct Record {
  std::size_t line;
  std::vector<std::string> cells;
};

struct ParseState {
  std::size_t line = 1;   // line of the bytes being fed
  std::size_t row_line = 0;
  std::vector<std::string> cells;
  std::vector<Record> records;
};

void OnField(void* data, std::size_t len, void* state_ptr) {
  auto& st = *static_cast<ParseState*>(state_ptr);
  if (st.cells.empty()) st.row_line = st.line;
  st.cells.emplace_back(static_cast<const char*>(data), len);
}

void OnRowEnd(int /*terminator*/, void* state_ptr) {
  auto& st = *static_cast<ParseState*>(state_ptr);
  if (st.cells.empty()) st.row_line = st.line;
  st.records.push_back({st.row_line, std::move(st.cells)});
  st.cells.clear();
}

int NoSpace(unsigned char) { return 0; }  // blanks around a cell belong to it

std::vector<Record> ReadRecords(const std::string& file, std::string_view content) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw CliError("out of memory");
  std::unique_ptr<csv_parser, void (*)(csv_parser*)> guard(&parser, csv_free);
  csv_set_space_func(&parser, NoSpace);
  ParseState st;
  // Fed line by line, so that an error and every row know their line.
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t end = content.find('\n', pos);
    end = end == std::string_view::npos ? content.size() : end + 1;
    const std::size_t len = end - pos;
    if (csv_parse(&parser, content.data() + pos, len, OnField, OnRowEnd, &st) != len) {
      throw CliError(file + " line " + std::to_string(st.line) + ": not valid CSV: " +
                     csv_strerror(csv_error(&parser)));
    }
    pos = end;
    ++st.line;
  }
  if (csv_fini(&parser, OnField, OnRowEnd, &st) != 0) {
    throw CliError(file + " line " + std::to_string(st.line - 1) + ": not valid CSV: " +
                   csv_strerror(csv_error(&parser)) + " (a quoted cell is not closed)");
  }
  return std::move(st.records);
}

}  // namespace

std::string ExportCsv(const GameView& view, TableId t) {
  std::string out(kByteOrderMark);
  const std::vector<Column> cols = view.Columns(t);
  std::vector<std::string> cells;
  for (const Column& c : cols) cells.push_back(c.name);
  AppendRow(out, cells);
  if (TableOf(t).pairs) {
    for (const DevicePair& p : view.ReadPairs(t)) {
      AppendRow(out, {std::to_string(p.weapon), CellText(GameView::DeviceName(p.device))});
    }
    return out;
  }
  const int count = view.RowCount(t);
  for (int r = 0; r < count; ++r) {
    cells.clear();
    for (const Column& c : cols) cells.push_back(CellText(view.Read(t, r, c)));
    AppendRow(out, cells);
  }
  return out;
}

InputTable ParseCsvImport(const GameView& view, const std::string& file, std::string_view content) {
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    content.remove_prefix(kByteOrderMark.size());
  std::vector<Record> records = ReadRecords(file, content);
  if (records.empty() || records.front().cells.empty()) throw CliError(file + ": no header row");

  const Record& header = records.front();
  const std::string where_header = file + " line " + std::to_string(header.line);
  // The table whose key column the header starts with; the two pair tables differ in their
  // second column.
  const TableDef* def = nullptr;
  for (const TableDef& t : Tables()) {
    const std::vector<Column> cols = view.Columns(t.id);
    if (header.cells[0] != cols[0].name) continue;
    if (t.pairs && (header.cells.size() < 2 || header.cells[1] != cols[1].name)) continue;
    def = &t;
    break;
  }
  if (def == nullptr) {
    throw CliError(where_header + ": the header names no table (its first column is \"" +
                   header.cells[0] + "\"; an export's CSV starts with item, sound, burst_sound, "
                   "ammo_type, attach, ammo_attach, exclude, combine2, combine3 or weapon)");
  }
  const std::vector<Column> cols = view.Columns(def->id);
  std::vector<const Column*> by_position;
  for (const std::string& name : header.cells) {
    const auto it = std::find_if(cols.begin(), cols.end(), [&](const Column& c) { return c.name == name; });
    if (it == cols.end()) {
      throw CliError(where_header + ": unknown column \"" + name + "\" in a " + def->name + " table");
    }
    if (std::find(by_position.begin(), by_position.end(), &*it) != by_position.end()) {
      throw CliError(where_header + ": column \"" + name + "\" appears twice");
    }
    by_position.push_back(&*it);
  }

  InputTable table{def->id, {}, file};
  for (std::size_t i = 1; i < records.size(); ++i) {
    const Record& rec = records[i];
    const std::string where = file + " line " + std::to_string(rec.line);
    if (rec.cells.size() != by_position.size()) {
      throw CliError(where + ": " + std::to_string(rec.cells.size()) + " cells, the header has " +
                     std::to_string(by_position.size()));
    }
    Json cells = Json::object();
    for (std::size_t k = 0; k < rec.cells.size(); ++k) {
      const Column& c = *by_position[k];
      const std::string& text = rec.cells[k];
      // Texts keep an empty cell as an empty text; any other empty cell is a field not given.
      if (c.kind == ColumnKind::kText || !text.empty()) {
        cells[c.name] = text;
      } else {
        cells[c.name] = nullptr;
      }
    }
    table.rows.push_back({where, std::move(cells)});
  }
  return table;
}

}  // namespace tarvex::cli
