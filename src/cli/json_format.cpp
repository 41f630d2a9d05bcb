#include "cli/json_format.h"

#include "cli/cli_error.h"
#include "mods/input_text.h"

namespace tarvex::cli {

namespace {

Json RowsOf(const GameView& view, TableId t) {
  Json rows = Json::array();
  const std::vector<Column> cols = view.Columns(t);
  if (TableOf(t).pairs) {
    for (const DevicePair& p : view.ReadPairs(t)) {
      Json row = Json::object();
      row[cols[0].name] = p.weapon;
      row[cols[1].name] = GameView::DeviceName(p.device);
      rows.push_back(std::move(row));
    }
    return rows;
  }
  const int count = view.RowCount(t);
  for (int r = 0; r < count; ++r) {
    Json row = Json::object();
    for (const Column& c : cols) {
      Json v = view.Read(t, r, c);
      if (!v.is_null()) row[c.name] = std::move(v);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::string ExportJson(const GameView& view, std::span<const TableId> tables) {
  Json out = Json::object();
  out[kBuildKey] = {{"row", view.doc().BuildIndex}, {"name", view.doc().Build().name}};
  for (const TableId t : tables) out[TableOf(t).name] = RowsOf(view, t);
  std::string text = out.dump(2, ' ', false, Json::error_handler_t::replace);
  text.push_back('\n');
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
