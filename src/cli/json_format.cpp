// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

// The rows of an export as they are read, each handed on at once.
class ImportReader : public JsonRows {
 public:
  ImportReader(const std::string& file, const JsonImportRows& rows) : file_(file), rows_(rows) {}

  void Member(const std::string& key, Json value) override {
    if (key != kBuildKey) {
      Table(key);
      throw CliError(file_ + ": " + ShortPrefix(key) + " is not an array of rows");
    }
    Json top = Json::object();
    top[kBuildKey] = std::move(value);
    build_ = true;
    if (rows_.build) rows_.build(BuildOfJson(file_, top));
  }
  void ArrayStart(const std::string& key) override { Table(key); }
  void Element(const std::string& key, std::size_t index, Json value) override {
    const TableDef& def = Table(key);
    if (rows_.wanted && !rows_.wanted(def.id)) return;
    const std::string where = file_ + " " + key + "[" + std::to_string(index) + "]";
    if (!value.is_object()) throw CliError(where + ": a row is an object of named fields");
    rows_.row(def.id, InputRow{where, std::move(value)});
  }
  void Finish() const {
    if (!build_ && rows_.build) rows_.build(std::nullopt);
  }

 private:
  const TableDef& Table(const std::string& key) const {
    const TableDef* def = FindTable(key);
    if (def == nullptr) throw CliError(file_ + ": unknown table \"" + ShortPrefix(key) + "\"");
    return *def;
  }

  const std::string& file_;
  const JsonImportRows& rows_;
  bool build_ = false;
};

}  // namespace

void ReadJsonImport(const std::string& file, std::string_view content, const JsonImportRows& rows) {
  ImportReader reader(file, rows);
  ReadJsonRows(file, content, reader, "not an export: the top level is not an object");
  reader.Finish();
}

}  // namespace tarvex::cli
