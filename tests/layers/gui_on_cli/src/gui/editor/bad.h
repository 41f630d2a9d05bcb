// SPDX-License-Identifier: GPL-3.0-or-later
// The window code stands on the core and the mods library, not on the command-line program.
#include "cli/game_tables.h"
