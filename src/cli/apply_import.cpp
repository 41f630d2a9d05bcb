// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/apply_import.h"

#include <string_view>
#include <unordered_map>
#include <memory>
#include <utility>

#include "mods/cell_plans.h"
#include "cli/cli_error.h"
#include "core/attach/attach_matrix.h"
#include "core/game/byte_claims.h"

namespace tarvex::cli {

namespace {

// Turns rows of imported cells into byte writes for a game. Rows enter through Row, which hands
// those of pair tables to Pair; the planner works out the bytes of each cell, and Cells claims
// them under a name, so that two cells wanting different values in the same bytes stop the import.
// The document given to ApplyTo is written only there, after the rows have been taken, so a row
// that throws has changed nothing in it. Most errors gain the place of the cell on their way out.
std::string KnownDevices() {
  std::string names;
  for (const FitDevice& d : FitDevices) names += (names.empty() ? "" : ", ") + std::string(d.combo_name);
  return names;
}

// Strings are shown without quotes. Other values are dumped with the replace handler, because the
// default one throws on invalid UTF-8 and would hide the real message.
std::string Shown(const Json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The row number a row's key cell gives, checked against the table's rows.
int RowNumber(TableId t, const InputRow& row, int count) {
  const char* key = TableOf(t).key;
  if (!row.cells.contains(key) || row.cells[key].is_null())
    throw CliError(row.where + ": no \"" + key + "\" number");
  const Json& v = row.cells[key];
  std::int64_t n = -1;
  if (v.is_number_unsigned()) {
    // Compared while still unsigned, since a value above the signed 64-bit range could turn
    // negative in the cast. Too large a number leaves -1, which is refused below.
    n = v.get<std::uint64_t>() < std::uint64_t(count) ? static_cast<std::int64_t>(v.get<std::uint64_t>()) : -1;
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
  } else if (v.is_string()) {
    const std::string text = v.get<std::string>();
    // Only digits are taken, and at most nine of them, so stoll cannot overflow: "007" gives 7,
    // while "-1", "+5", " 7" and an empty string leave -1.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 10)
      n = std::stoll(text);
  }
  if (n < 0 || n >= count) {
    throw CliError(row.where + ": no " + key + " " + ShortPrefix(Shown(v)) + " in this game (" + key +
                   "s run 0.." + std::to_string(count - 1) + ")");
  }
  return static_cast<int>(n);
}

// Claims of the cells of one import, each named for the message of a disagreement.
class Cells {
 public:
  void Claim(std::string name, const CellPlan& plan) {
    // The name goes in before the claim because its index is the claim's owner number. Names must
    // never be removed or reordered, or a clash would name the wrong cell.
    names_.push_back(std::move(name));
    const auto clash = claims_.Claim(static_cast<int>(names_.size() - 1), plan.bytes.buffer,
                                     plan.bytes.offset, plan.value, plan.bytes.mask);
    if (clash) {
      throw CellClash(names_[static_cast<std::size_t>(clash->earlier_owner)] + " and " + names_.back() +
                     " write different values into the same bytes (" +
                     DescribeBytes(clash->buffer, clash->offset, clash->size) + "); nothing written");
    }
  }
  void ApplyTo(GameDocument& doc) const { claims_.ApplyTo(doc); }
  void Warn(std::string what) { warnings_.push_back(std::move(what)); }
  std::vector<std::string>& Warnings() { return warnings_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> warnings_;
  ByteClaims claims_;
};

}  // namespace

// Per table: its columns, found by name, and the cells given so far (row by row, by column).
struct ImportPlan::Table {
  // `by_name` points into this vector, so it must not grow or be reordered once the map is filled.
  std::vector<Column> cols;
  std::unordered_map<std::string_view, const Column*> by_name;
  int count = 0;
  std::vector<bool> given;
};

struct ImportPlan::State {
  explicit State(const GameDocument& doc) : planner(doc) {}
  CellPlanner planner;
  Cells cells;
  // One slot for each table, indexed by its id and empty until a row first needs that table.
  std::vector<std::unique_ptr<Table>> tables = std::vector<std::unique_ptr<Table>>(Tables().size());
};

ImportPlan::ImportPlan(const GameDocument& doc) : state_(std::make_unique<State>(doc)) {}
// Defined here, where State and Table are complete, as unique_ptr needs the full type to delete
// it.
ImportPlan::~ImportPlan() = default;

// Built on first use and then kept, so the flags for given cells last across all rows of the
// import. The reference stays valid because the table lives on the heap.
ImportPlan::Table& ImportPlan::TableOfId(TableId t) {
  std::unique_ptr<Table>& table = state_->tables[static_cast<std::size_t>(t)];
  if (!table) {
    const GameView& view = state_->planner.View();
    table = std::make_unique<Table>();
    table->cols = view.Columns(t);
    for (const Column& c : table->cols) table->by_name.emplace(c.name, &c);
    table->count = view.RowCount(t);
    table->given.assign(static_cast<std::size_t>(table->count) * table->cols.size(), false);
  }
  return *table;
}

// `source` is used only for pair tables; the messages of other tables take their place from the
// row itself.
void ImportPlan::Row(TableId t, const InputRow& row, const std::string& source) {
  if (TableOf(t).pairs) {
    Pair(t, row, source);
    return;
  }
  CellPlanner& planner = state_->planner;
  Cells& cells = state_->cells;
  Table& table = TableOfId(t);
  const std::vector<Column>& cols = table.cols;
  const GameView& view = planner.View();
  const int r = RowNumber(t, row, table.count);
  for (const auto& [name, value] : row.cells.items()) {
    // The first column says which row is meant and is not a value to write.
    if (name == cols[0].name) continue;
    const std::string at = row.where + ": " + GameView::Where(t, r) + ", " + ShortPrefix(name);
    const auto it = table.by_name.find(name);
    if (it == table.by_name.end()) {
      // These two fields get a message of their own when the build lacks shop texts, so the user
      // does not look for a spelling mistake.
      const bool shop = name == "MirandoName" || name == "MirandoDescWin";
      throw CliError(at + ": " + (shop && !view.HasShopTexts() ? "this build has no shop texts"
                                                               : "unknown field"));
    }
    const Column& c = *it->second;
    // An empty cell is skipped before it is marked as given, so a later row may still fill it.
    if (value.is_null()) continue;
    // Cells are numbered row by row: with 10 columns, column 3 of row 2 is cell 23.
    const std::size_t cell = static_cast<std::size_t>(r) * cols.size() + static_cast<std::size_t>(&c - cols.data());
    // A second value is refused even when it equals the first, and also when it comes from another
    // row of the input.
    if (table.given[cell]) throw CliError(at + ": given twice");
    table.given[cell] = true;
    try {
      cells.Claim(row.where + ": " + GameView::Where(t, r) + " " + c.name + " " + ShortPrefix(Shown(value)),
                  planner.Plan(t, r, c, value));
      // Collected after each cell, so that each warning carries the place of the cell that caused
      // it.
      for (const std::string& w : planner.View().TakeWarnings()) cells.Warn(at + ": " + w);
    } catch (const CellClash&) {
      // Passed on unchanged, as its message already names both cells and where they came from.
      throw;
    } catch (const CliError& e) {
      throw CliError(at + ": " + e.what());
    }
  }
}

// No flag marks a pair as given, unlike the cells in Row; a repeated pair is judged only by the
// bytes it claims.
void ImportPlan::Pair(TableId t, const InputRow& row, const std::string& source) {
  CellPlanner& planner = state_->planner;
  const TableDef& def = TableOf(t);
  const std::vector<Column>& cols = TableOfId(t).cols;
  // The weapon is checked against the number of items, not against the row count of the pair
  // table.
  const int weapon = RowNumber(t, row, kItemCount);
  // Field names are checked before anything is claimed, so a misspelt presence field is reported
  // instead of being taken as left out.
  for (const auto& [name, value] : row.cells.items()) {
    if (name != cols[0].name && name != cols[1].name && name != def.presence)
      throw CliError(row.where + ": unknown field \"" + ShortPrefix(name) + "\"");
  }
  if (!row.cells.contains(cols[1].name) || row.cells[cols[1].name].is_null())
    throw CliError(row.where + ": no \"" + cols[1].name + "\"");
  const Json& device = row.cells[cols[1].name];
  const std::optional<int> d = GameView::DeviceRow(device);
  const std::string at = row.where + ": weapon " + std::to_string(weapon) + ", ";
  if (!d) {
    throw CliError(at + cols[1].name + ": no device " + ShortPrefix(device.dump()) + " (one of " +
                   KnownDevices() + ")");
  }
  // A row that names only the weapon and the device, or leaves the presence empty, adds the pair.
  bool present = true;
  if (row.cells.contains(def.presence) && !row.cells[def.presence].is_null()) {
    try {
      present = PairPresence(row.cells[def.presence]);
    } catch (const CliError& e) {
      throw CliError(at + def.presence + ": " + e.what());
    }
  }
  try {
    state_->cells.Claim(row.where + ": " + def.name + " weapon " + std::to_string(weapon) + " " +
                            FitDevices[*d].combo_name + " " + (present ? "yes" : "no"),
                        planner.PlanPair(t, {weapon, *d}, present));
  } catch (const CellClash&) {
    throw;
  } catch (const CliError& e) {
    throw CliError(source + ": " + def.name + ": " + e.what());
  }
}

std::vector<std::string> ImportPlan::ApplyTo(GameDocument& doc) {
  state_->cells.ApplyTo(doc);
  // The warnings are moved out, so they can be collected only once.
  return std::move(state_->cells.Warnings());
}

namespace {

}  // namespace

// Text must match exactly, in lower case. The numbers 0 and 1 count only as integers, so 2, 1.0,
// "Yes" and null all throw, and Pair puts the place in front of the message.
bool PairPresence(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer() && (value == 0 || value == 1)) return value == 1;
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    if (s == "yes" || s == "1" || s == "true") return true;
    if (s == "no" || s == "0" || s == "false") return false;
  }
  throw CliError("yes or no, not " + ShortPrefix(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

}  // namespace tarvex::cli
