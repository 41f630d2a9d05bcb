// Applying an import to the open game in memory: every cell through the window's edit rule,
// all or nothing (the caller writes the files only when this returns).
#pragma once

#include <vector>

#include "cli/game_tables.h"
#include "cli/table_rows.h"

namespace tarvex::cli {

// The fields changed, in the order applied. The ammunition-type names are applied last, so
// that the calibre lists of the same import name the types as the game (and the export made
// from it) names them. Throws CliError naming the row's place, the item (or entry) and the
// field.
std::vector<Change> ApplyImport(GameView& view, std::vector<InputTable> tables);

}  // namespace tarvex::cli
