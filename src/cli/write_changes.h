// SPDX-License-Identifier: GPL-3.0-or-later
// The end of every command that changes a game (import, apply): what changed is the
// comparison of the game as opened with the game as it will be written; nothing changed
// writes nothing; otherwise every file goes through the all-or-nothing writer, and only then
// are the changes printed as made.
#pragma once

#include <ostream>

#include "core/base/writer_lock.h"
#include "core/game/document.h"

namespace tarvex::cli {

// The writer lock of the game whose executable is `exe`, held by a command that changes the game
// from before it reads the game until its changes are written: a second writer runs after it,
// on what it wrote, or gives up. Throws CliError when another program keeps it.
WriterLock LockGameForWriting(const fs::path& exe);

// `start` is the game as opened, `doc` with the changes applied in memory. Returns 0, or
// throws CliError (nothing written, no change printed as made; or, when only printing the report
// failed, saying that the files were written).
int WriteChanges(const GameDocument& start, GameDocument& doc, bool dry_run, std::ostream& out);

}  // namespace tarvex::cli
