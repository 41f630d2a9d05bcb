// SPDX-License-Identifier: GPL-3.0-or-later
// Applying an import to the open game in memory, all or nothing (the caller writes the files
// only when every row is planned). Every cell is worked out through the window's edit rule against
// the game as it was opened; two cells that would set the same bytes to different values are
// refused, naming both; then every write is made. What changed is told by comparing the
// game before and after (game_changes.h), never from the cells.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/uses_mods.h"
#include "cli/table_rows.h"

namespace tarvex::cli {

// The rows of an import, each planned the moment it is read (no file is held whole in
// memory), then applied together.
class ImportPlan {
 public:
  explicit ImportPlan(const GameDocument& doc);
  ~ImportPlan();
  // Throws CliError naming the row's place, the item (or entry) and the field; `source` names
  // the file for what concerns a pair table as a whole.
  void Row(TableId t, const InputRow& row, const std::string& source);
  // Makes every planned write in `doc` (the game planned against). Answers a warning for
  // every text cut to its field, naming the cell.
  std::vector<std::string> ApplyTo(GameDocument& doc);

 private:
  struct Table;
  struct State;
  Table& TableOfId(TableId t);
  void Pair(TableId t, const InputRow& row, const std::string& source);
  std::unique_ptr<State> state_;
};

// A yes/no cell of a pair table (yes, no, true, false, 1, 0).
bool PairPresence(const Json& value);

}  // namespace tarvex::cli
