// The end of every command that changes a game (import, apply): what changed is the
// comparison of the game as opened with the game as it will be written; nothing changed
// writes nothing; otherwise every file goes through the all-or-nothing writer, and only then
// are the changes printed as made.
#pragma once

#include <ostream>

#include "core/game/document.h"

namespace tarvex::cli {

// `start` is the game as opened, `doc` with the changes applied in memory. Returns 0, or
// throws CliError (nothing written, no change printed as made).
int WriteChanges(const GameDocument& start, GameDocument& doc, bool dry_run, std::ostream& out);

}  // namespace tarvex::cli
