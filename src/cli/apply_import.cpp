#include "cli/apply_import.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "cli/cli_error.h"
#include "core/attach/attach_matrix.h"

namespace tarvex::cli {

namespace {

const Column* ColumnNamed(const std::unordered_map<std::string_view, const Column*>& cols,
                          std::string_view name) {
  const auto it = cols.find(name);
  return it == cols.end() ? nullptr : it->second;
}

std::string KnownDevices() {
  std::string names;
  for (const FitDevice& d : FitDevices) names += (names.empty() ? "" : ", ") + std::string(d.combo_name);
  return names;
}

// The row number a row's key cell gives, checked against the table's rows.
int RowNumber(TableId t, const InputRow& row, int count) {
  const char* key = TableOf(t).key;
  if (!row.cells.contains(key) || row.cells[key].is_null())
    throw CliError(row.where + ": no \"" + key + "\" number");
  const Json& v = row.cells[key];
  std::int64_t n = -1;
  if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
  } else if (v.is_string()) {
    const std::string text = v.get<std::string>();
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 10)
      n = std::stoll(text);
  }
  if (n < 0 || n >= count) {
    throw CliError(row.where + ": no " + key + " " + (v.is_string() ? v.get<std::string>() : v.dump()) +
                   " in this game (" + key + "s run 0.." +
                   std::to_string(count - 1) + ")");
  }
  return static_cast<int>(n);
}

void ApplyRows(GameView& view, const InputTable& table, std::vector<Change>& changes) {
  const TableId t = table.table;
  const std::vector<Column> cols = view.Columns(t);
  std::unordered_map<std::string_view, const Column*> by_name;
  for (const Column& c : cols) by_name.emplace(c.name, &c);
  const int count = view.RowCount(t);
  // Cells given so far, row by row, by column position.
  std::vector<bool> given(static_cast<std::size_t>(count) * cols.size(), false);
  for (const InputRow& row : table.rows) {
    const int r = RowNumber(t, row, count);
    for (const auto& [name, value] : row.cells.items()) {
      if (name == cols[0].name) continue;
      const std::string at = row.where + ": " + view.Where(t, r) + ", " + name;
      const Column* c = ColumnNamed(by_name, name);
      if (c == nullptr) {
        const bool shop = name == "MirandoName" || name == "MirandoDescWin";
        throw CliError(at + ": " + (shop && !view.HasShopTexts() ? "this build has no shop texts"
                                                                 : "unknown field"));
      }
      if (value.is_null()) continue;
      const std::size_t cell = static_cast<std::size_t>(r) * cols.size() + (c - cols.data());
      if (given[cell]) throw CliError(at + ": given twice");
      given[cell] = true;
      try {
        if (auto change = view.Write(t, r, *c, value)) changes.push_back(std::move(*change));
      } catch (const CliError& e) {
        throw CliError(at + ": " + e.what());
      }
    }
  }
}

void ApplyPairs(GameView& view, const InputTable& table, std::vector<Change>& changes) {
  const std::vector<Column> cols = view.Columns(table.table);
  std::vector<DevicePair> pairs;
  for (const InputRow& row : table.rows) {
    const int weapon = RowNumber(table.table, row, kFitWeaponColumns);
    for (const auto& [name, value] : row.cells.items()) {
      if (name != cols[0].name && name != cols[1].name)
        throw CliError(row.where + ": unknown field \"" + name + "\"");
    }
    if (!row.cells.contains(cols[1].name))
      throw CliError(row.where + ": no \"" + cols[1].name + "\"");
    const Json& device = row.cells[cols[1].name];
    const std::optional<int> d = GameView::DeviceRow(device);
    if (!d) {
      throw CliError(row.where + ": weapon " + std::to_string(weapon) + ", " + cols[1].name +
                     ": no device " + device.dump() + " (one of " + KnownDevices() + ")");
    }
    pairs.push_back({weapon, *d});
  }
  try {
    std::vector<Change> done = view.WritePairs(table.table, std::move(pairs));
    changes.insert(changes.end(), done.begin(), done.end());
  } catch (const CliError& e) {
    throw CliError(table.source + ": " + TableOf(table.table).name + ": " + e.what());
  }
}

}  // namespace

std::vector<Change> ApplyImport(GameView& view, std::vector<InputTable> tables) {
  std::stable_partition(tables.begin(), tables.end(),
                        [](const InputTable& t) { return t.table != TableId::kAmmoTypes; });
  GameDocument start_doc = view.doc();
  const GameView start(start_doc);
  struct Compare {
    GameView& view;
    ~Compare() { view.CompareWith(nullptr); }
  } compare{view};
  view.CompareWith(&start);
  std::vector<Change> changes;
  for (const InputTable& table : tables) {
    if (TableOf(table.table).pairs) {
      ApplyPairs(view, table, changes);
    } else {
      ApplyRows(view, table, changes);
    }
  }
  return changes;
}

}  // namespace tarvex::cli
