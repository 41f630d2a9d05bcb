// Applying an import to the open game in memory, all or nothing (the caller writes the files
// only when this returns). Every cell is worked out through the window's edit rule against
// the game as it was opened; two cells that would set the same bytes to different values are
// refused, naming both; then every write is made. What changed is told by comparing the
// game before and after (game_changes.h), never from the cells.
#pragma once

#include <vector>

#include "cli/uses_mods.h"
#include "cli/table_rows.h"

namespace tarvex::cli {

// Throws CliError naming the row's place, the item (or entry) and the field.
void ApplyImport(GameDocument& doc, const std::vector<InputTable>& tables);

// A yes/no cell of a pair table (yes, no, true, false, 1, 0).
bool PairPresence(const Json& value);

}  // namespace tarvex::cli
