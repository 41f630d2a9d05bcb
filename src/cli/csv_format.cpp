// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_format.h"

#include <algorithm>
#include <optional>

#include "cli/cli_error.h"
#include "cli/csv_text.h"
#include "mods/input_text.h"

namespace tarvex::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string CellText(const Json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  return v.dump();
}

// A text a spreadsheet reads as a formula: one that begins with =, +, - or @, except a
// negative whole number, which it reads as the number and writes back as it was.
bool LooksLikeFormula(const Json& v) {
  if (!v.is_string()) return false;
  const std::string& text = v.get_ref<const std::string&>();
  if (text.empty() || std::string_view("=+-@").find(text[0]) == std::string_view::npos) return false;
  return !(text[0] == '-' && text.size() > 1 &&
           std::all_of(text.begin() + 1, text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
}

// The table whose key column the header starts with (the two pair tables differ in their
// second column), and the column of each header cell.
const TableDef* TableOfHeader(const GameView& view, const std::string& file, const CsvRecord& header,
                              std::vector<Column>& cols, std::vector<const Column*>& by_position) {
  const std::string where_header = file + " line " + std::to_string(header.line);
  const TableDef* def = nullptr;
  for (const TableDef& t : Tables()) {
    const std::vector<Column> table_cols = view.Columns(t.id);
    if (header.cells[0] != table_cols[0].name) continue;
    if (t.pairs && (header.cells.size() < 2 || header.cells[1] != table_cols[1].name)) continue;
    def = &t;
    break;
  }
  if (def == nullptr) {
    throw CliError(where_header + ": the header names no table (its first column is \"" +
                   ShortPrefix(header.cells[0]) + "\"; an export's CSV starts with item, sound, burst_sound, "
                   "ammo_type, attach, ammo_attach, exclude, combine2, combine3 or weapon)");
  }
  cols = view.Columns(def->id);
  // A pair table's optional yes/no column: an empty cell is the default, yes.
  if (def->presence != nullptr) cols.push_back({def->presence, ColumnKind::kFlag});
  for (const std::string& name : header.cells) {
    const auto it = std::find_if(cols.begin(), cols.end(), [&](const Column& c) { return c.name == name; });
    if (it == cols.end()) {
      throw CliError(where_header + ": unknown column \"" + ShortPrefix(name) + "\" in the " + def->name + " table");
    }
    if (std::find(by_position.begin(), by_position.end(), &*it) != by_position.end()) {
      throw CliError(where_header + ": column \"" + ShortPrefix(name) + "\" appears twice");
    }
    by_position.push_back(&*it);
  }
  return def;
}

}  // namespace

void ExportCsv(const GameView& view, TableId t, std::vector<std::string>* formulas,
               const std::function<void(std::string_view)>& sink) {
  // One record at a time: a table of run-on texts is larger than the memory it may take.
  std::string out(kByteOrderMark);
  auto record = [&](const std::vector<std::string>& cells) {
    AppendCsvRecord(out, cells);
    sink(out);
    out.clear();
  };
  const std::vector<Column> cols = view.Columns(t);
  std::vector<std::string> cells;
  for (const Column& c : cols) cells.push_back(c.name);
  record(cells);
  const auto cell = [&](const Json& v, const std::string& where) {
    if (formulas != nullptr && LooksLikeFormula(v)) {
      formulas->push_back(where + ": " + Json(ShortPrefix(v.get_ref<const std::string&>())).dump());
    }
    return CellText(v);
  };
  if (TableOf(t).pairs) {
    for (const DevicePair& p : view.ReadPairs(t)) {
      const std::string where = std::string(TableOf(t).name) + " weapon " + std::to_string(p.weapon);
      record({std::to_string(p.weapon), cell(GameView::DeviceName(p.device), where + " " + cols[1].name)});
    }
    return;
  }
  const int count = view.RowCount(t);
  for (int r = 0; r < count; ++r) {
    cells.clear();
    for (const Column& c : cols) cells.push_back(cell(view.Read(t, r, c), GameView::Where(t, r) + " " + c.name));
    record(cells);
  }
}

std::string ExportCsv(const GameView& view, TableId t, std::vector<std::string>* formulas) {
  std::string text;
  ExportCsv(view, t, formulas, [&text](std::string_view piece) { text.append(piece); });
  return text;
}

void ReadCsvImport(const GameView& view, const std::string& file, std::string_view content,
                   const std::function<void(TableId, InputRow&&)>& row) {
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    content.remove_prefix(kByteOrderMark.size());
  std::optional<CsvRecord> header;
  const TableDef* def = nullptr;
  std::vector<Column> cols;
  std::vector<const Column*> by_position;
  ForEachCsvRecord(file, content, CsvDelimiterOf(content), [&](CsvRecord&& rec) {
    // Every cell UTF-8, named by its line and column.
    for (std::size_t k = 0; k < rec.cells.size(); ++k) {
      if (const auto bad = FirstInvalidUtf8(rec.cells[k])) {
        const std::string column = !header || k >= header->cells.size()
                                       ? "cell " + std::to_string(k + 1)
                                       : "column " + ShortPrefix(header->cells[k], 40);
        throw CliError(file + " line " + std::to_string(rec.line) + ", " + column + ": byte " +
                       std::to_string(static_cast<unsigned char>(rec.cells[k][*bad])) +
                       " is not UTF-8; the file must be UTF-8");
      }
    }
    if (!header) {
      header = std::move(rec);
      def = TableOfHeader(view, file, *header, cols, by_position);
      return;
    }
    const std::string where = file + " line " + std::to_string(rec.line);
    if (rec.cells.size() != by_position.size()) {
      throw CliError(where + ": " + std::to_string(rec.cells.size()) + " cells, the header has " +
                     std::to_string(by_position.size()));
    }
    // Texts keep an empty cell as an empty text; any other empty cell is a field not given.
    Json cells = Json::object();
    for (std::size_t k = 0; k < rec.cells.size(); ++k) {
      const Column& c = *by_position[k];
      if (c.kind == ColumnKind::kText || !rec.cells[k].empty())
        cells[c.name] = std::move(rec.cells[k]);
    }
    row(def->id, InputRow{where, std::move(cells)});
  });
  if (!header || header->cells.empty()) throw CliError(file + ": no header row");
}

}  // namespace tarvex::cli
