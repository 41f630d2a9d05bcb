// SPDX-License-Identifier: GPL-3.0-or-later
// Before a game is opened: a save that was interrupted between its files is finished or its
// leftovers removed, in the executable's folder (where a save's commit record lies) and in the
// folders the editor writes loose copies into, under the game folder's writer lock. The caller
// tells the user what the report says.
#pragma once

#include <filesystem>

#include "core/base/commit_recovery.h"
#include "core/base/file_calls.h"

namespace tarvex {

namespace fs = std::filesystem;

RecoveryReport RecoverGameFolder(const fs::path& exe_path, FileCalls& calls = SystemFileCalls(),
                                 std::chrono::milliseconds wait = kWriterLockWait,
                                 FolderListings* listings = nullptr);

}  // namespace tarvex
