// SPDX-License-Identifier: GPL-3.0-or-later
// The command line is written in the names of the mods library: its tables of named cells,
// the changes between two games, mod files and the failure they raise.
#pragma once

#include "mods/data_error.h"
#include "mods/game_tables.h"

namespace tarvex::cli {

using namespace tarvex::mods;

}  // namespace tarvex::cli
