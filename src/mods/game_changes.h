// SPDX-License-Identifier: GPL-3.0-or-later
// The fields that differ between two states of a game of one build, named as the export
// names them: the core's comparison of their bytes (ListDocumentChanges) told in the tables of
// named cells. diff, import, apply and mod files all report through this.
#pragma once

#include <vector>

#include "mods/game_tables.h"

namespace tarvex::mods {

// In export order: tables, rows, columns (a pair table's pairs by weapon, then device);
// bytes no field explains last. Names and descriptions only when both states have them.
std::vector<Change> ChangesBetween(const GameDocument& a, const GameDocument& b);

}  // namespace tarvex::mods
