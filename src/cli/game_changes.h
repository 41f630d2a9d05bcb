// The fields that differ between two states of a game of one build, named as the export
// names them: the core's comparison of their bytes (ListDocumentChanges) told in the command
// line's tables. diff, import and apply all report through this.
#pragma once

#include <vector>

#include "cli/game_tables.h"

namespace tarvex::cli {

// In export order: tables, rows, columns (a pair table's pairs by weapon, then device);
// bytes no field explains last. Names and descriptions only when both states have them.
std::vector<Change> ChangesBetween(const GameDocument& a, const GameDocument& b);

}  // namespace tarvex::cli
