// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game for the command line with the window's opening routine, its failures told
// as one line naming the file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/game/document.h"

namespace tarvex::cli {

namespace fs = std::filesystem;

// The build of an executable by its size and signature; nullopt when it is none of them or
// cannot be read.
std::optional<int> BuildOfFile(const fs::path& exe);

// First settles what an interrupted save left in the game's folder (save_recovery.h) and says
// what it did in one line on standard error. Throws CliError when the game cannot be opened. With `texts_optional`, a game whose
// description files cannot be had opens with the executable alone (empty description buffers),
// and `no_texts` (when given) receives why, naming the file.
std::unique_ptr<GameDocument> OpenForCli(const fs::path& exe, bool texts_optional = false,
                                         std::string* no_texts = nullptr);

}  // namespace tarvex::cli
