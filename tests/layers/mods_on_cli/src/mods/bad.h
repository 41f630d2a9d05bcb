// SPDX-License-Identifier: GPL-3.0-or-later
// The mods library reaching up into the command-line program.
#include "cli/commands.h"
