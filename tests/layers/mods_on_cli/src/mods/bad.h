// The mods library reaching up into the command-line program.
#include "cli/commands.h"
