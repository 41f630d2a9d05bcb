// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery from a writer that died while replacing a set of files: what a commit record left in
// a folder is finished or undone, and temporaries of the writer that no record names are
// removed. It runs holding the folder's writer lock: with the lock taken, no writer is at work,
// so every record and temporary found is a leftover, whatever process id its name carries.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/base/file_calls.h"
#include "core/base/folder_listing.h"
#include "core/base/status.h"
#include "core/base/writer_lock.h"

namespace tarvex {

namespace fs = std::filesystem;

struct InterruptedSet {
  enum class Outcome {
    kFinished,   // every temporary was whole: the set is now the new one
    kUndone,     // a temporary was missing or damaged: the remaining ones were removed
    kLeftAlone,  // the record could not be used or a rename failed: nothing more was touched
  } outcome = Outcome::kFinished;
  std::string record;                          // the commit record's path
  std::vector<std::string> replaced_now;       // finished: the files replaced by the recovery
  std::vector<std::string> already_replaced;   // replaced before the writer died (new content)
  std::vector<std::string> kept;               // undone: the files that keep their old content
  std::string reason;                          // undone or left alone: why
};

struct RecoveryReport {
  std::vector<InterruptedSet> sets;
  std::vector<std::string> removed;  // temporaries no record named, removed
  // Not ok when files of a writer were found but the lock could not be taken (kBusy: another
  // program is writing now, the files are its own): nothing was touched.
  Status lock;
  bool Empty() const { return sets.empty() && removed.empty() && lock.ok(); }
};

// Handles every commit record in `folders` (each target must resolve inside its record's folder
// with every symbolic link followed), then removes the writer's temporaries in them that no
// record names, all under the writer lock of `lock_folder`, which is taken only when there is
// anything to do (waiting up to `wait`). A record that cannot be read, is not whole, or names a
// path outside its folder or a file that is not a temporary of its own is reported and never
// acted on; no temporary in any of the folders is removed then, as it may be one that the record
// names.
// With `listings`, the first look into the folders takes their listings from there; when
// anything is found, the folders are listed anew under the lock and `listings` is forgotten.
RecoveryReport RecoverFolders(std::span<const fs::path> folders, const fs::path& lock_folder,
                              FileCalls& calls = SystemFileCalls(),
                              std::chrono::milliseconds wait = kWriterLockWait,
                              FolderListings* listings = nullptr);

}  // namespace tarvex
