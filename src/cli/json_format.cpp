#include "cli/json_format.h"

#include "cli/cli_error.h"
#include "mods/input_text.h"

namespace tarvex::cli {

namespace {

// `value` as it stands `depth` levels down in a document dumped with an indent of 2: every line
// after its first moves right by the levels above it.
void EmitValue(const Json& value, int depth, const TextSink& sink) {
  const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
  const std::string shift(static_cast<std::size_t>(2 * depth), ' ');
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);  // strings keep their line breaks escaped
    sink(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end + 1 - start));
    if (end == std::string::npos) return;
    start = end + 1;
    sink(shift);
  }
}

// The rows of a table, one at a time: a table of run-on texts is larger than the memory it may
// take, so no row outlives its own writing.
void EmitRows(const GameView& view, TableId t, const TextSink& sink) {
  bool first = true;
  auto row_out = [&](const Json& row) {
    sink(first ? "[\n    " : ",\n    ");
    first = false;
    EmitValue(row, 2, sink);
  };
  const std::vector<Column> cols = view.Columns(t);
  if (TableOf(t).pairs) {
    for (const DevicePair& p : view.ReadPairs(t)) {
      Json row = Json::object();
      row[cols[0].name] = p.weapon;
      row[cols[1].name] = GameView::DeviceName(p.device);
      row_out(row);
    }
  } else {
    const int count = view.RowCount(t);
    for (int r = 0; r < count; ++r) {
      Json row = Json::object();
      for (const Column& c : cols) {
        Json v = view.Read(t, r, c);
        if (!v.is_null()) row[c.name] = std::move(v);
      }
      row_out(row);
    }
  }
  sink(first ? "[]" : "\n  ]");
}

}  // namespace

void ExportJson(const GameView& view, std::span<const TableId> tables, const TextSink& sink) {
  // The layout of the whole document dumped with an indent of 2, written as it is made.
  sink("{\n  \"");
  sink(kBuildKey);
  sink("\": ");
  EmitValue(Json{{"row", view.doc().BuildIndex}, {"name", view.doc().Build().name}}, 1, sink);
  for (const TableId t : tables) {
    sink(",\n  ");
    sink(Json(TableOf(t).name).dump());
    sink(": ");
    EmitRows(view, t, sink);
  }
  sink("\n}\n");
}

std::string ExportJson(const GameView& view, std::span<const TableId> tables) {
  std::string text;
  ExportJson(view, tables, [&text](std::string_view piece) { text.append(piece); });
  return text;
}

void CheckBuild(const std::string& file, const std::optional<FileBuild>& build,
                const GameDocument& game, bool any_build) {
  if (!build || build->row == game.BuildIndex || any_build) return;
  throw CliError(file + " was made for build " + std::to_string(build->row) + " \"" + build->name +
                 "\", the game is build " + std::to_string(game.BuildIndex) + " \"" +
                 game.Build().name + "\"; nothing written (--any-build applies it by field name "
                 "and item number)");
}

JsonImport ParseJsonImport(const std::string& file, std::string_view content) {
  const Json doc = ParseJsonStrict(file, content);
  if (!doc.is_object()) throw CliError(file + ": not an export: the top level is not an object");

  JsonImport out;
  out.build = BuildOfJson(file, doc);
  for (const auto& [key, value] : doc.items()) {
    if (key == kBuildKey) continue;
    const TableDef* def = FindTable(key);
    if (def == nullptr) throw CliError(file + ": unknown table \"" + ShortPrefix(key) + "\"");
    if (!value.is_array()) throw CliError(file + ": " + key + " is not an array of rows");
    InputTable table{def->id, {}, file};
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string where = file + " " + key + "[" + std::to_string(i) + "]";
      if (!value[i].is_object()) throw CliError(where + ": a row is an object of named fields");
      table.rows.push_back({where, value[i]});
    }
    out.tables.push_back(std::move(table));
  }
  return out;
}

}  // namespace tarvex::cli
