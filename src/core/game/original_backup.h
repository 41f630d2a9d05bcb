// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of the game's original files: before a save first replaces a file of the game
// folder, its bytes as they are on disk are copied into the user's data folder, once per
// file for as long as the game stays open. Nothing is written into the game folder.
#pragma once

#include <ctime>
#include <filesystem>
#include <span>
#include <vector>

#include "core/base/status.h"
#include "core/game/document.h"

namespace tarvex {

namespace fs = std::filesystem;

// What has been backed up for the game open now; a new open starts a new one.
struct OriginalBackups {
  fs::path folder;             // this game's backup of this session; empty before the first
  std::vector<fs::path> done;  // the originals copied so far, as the save names them
};

// "<data home>/tarvex/backups": the data home is $XDG_DATA_HOME when it is an absolute path,
// else $HOME/.local/share (on Windows the local application data folder). Empty when none
// of them is known. The environment values are passed in (null for unset).
fs::path BackupRoot(const char* xdg_data_home, const char* home);
fs::path BackupRootFromEnvironment();

// The folder below `root` that holds the backups of one game folder: its name and a short
// hash of its full path, so that two games in folders of the same name keep apart.
fs::path GameBackupFolder(const fs::path& root, const fs::path& game_folder);

// The files a save of `doc` replaces, in the order it writes them.
std::vector<fs::path> FilesSavingReplaces(const GameDocument& doc);

// Copies every file of `files` that exists and is not in `state.done` through the safe
// writer to "<GameBackupFolder>/<local save time>/<its path below the game folder>", all of
// them before returning. The first failure stops and is returned with the file concerned
// (the original that could not be read, or the copy that could not be written); the game's
// files are never touched.
Status BackUpOriginals(OriginalBackups& state, const fs::path& root, const fs::path& game_folder,
                       std::span<const fs::path> files, std::time_t now);

}  // namespace tarvex
