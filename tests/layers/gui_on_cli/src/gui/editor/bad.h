// The window code stands on the core, not on the command-line program.
#include "cli/game_tables.h"
