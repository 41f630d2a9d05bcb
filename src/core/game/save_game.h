// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the open game back: the description files, the device-fit table rebuilt into the
// image, and the whole executable, all or none: every file is written and flushed beside its
// target first, and the targets are replaced only when all of them are complete.
#pragma once

#include <string>
#include <vector>

#include "core/base/commit_recovery.h"
#include "core/base/file_calls.h"
#include "core/base/status.h"
#include "core/game/document.h"

namespace tarvex {

struct SaveOutcome {
  bool fit_overflow = false;  // more matrix entries than the fit table holds: the window warns
  // ok, or the file that could not be opened/written (failure.path()); kBusy when another
  // program holds the game's writer lock (failure.path() is the lock file): nothing written.
  Status failure;
  enum class Step { kNone, kItemDesc, kShopDesc, kPictures, kExe } failed_step = Step::kNone;
  // Set only when replacing a file failed after all were written (the folder changed under
  // the save): the files already replaced and those left as they were, failed one first. The
  // commit record failing to be written stops before any file is replaced (failed step kExe).
  std::vector<std::string> replaced, not_replaced;
  bool PartlyReplaced() const { return !replaced.empty(); }
  // Partly replaced, with the rest kept complete beside the files: the next open (or save)
  // finishes the set.
  bool finished_later = false;
  // Every file was replaced but their folder could not be flushed (failure names it): they may
  // not survive a power cut.
  bool not_durable = false;
  // What an earlier save left unfinished in the game's folders, settled before this one wrote.
  RecoveryReport recovered;
};

// Item descriptions, shop descriptions (unless NoShopTexts), the pending picture files as
// loose files (pending_pictures.h), rebuild of the fit table in ExeImage, executable; stops at the first failure, later steps do not run, and a failure
// before the files are replaced leaves every file as it was. A description file must already
// exist: its first kDescFileSize bytes are replaced and a longer file keeps its tail. A
// document that is not a complete open game (no paths, buffers of the wrong size, an image
// that is not ExeSize bytes) writes nothing and fails at the first step it cannot do. A save
// whose process dies between the renames is finished at the next open (save_recovery.h).
// The whole save holds the game folder's writer lock, waiting up to `wait` for another writer;
// under it, what an earlier save left unfinished is settled first. The executable is replaced
// first: on Windows the running game holds it, and then no file is replaced at all.
// Afterwards doc.OnDisk holds what was written into each file replaced, and, when all were
// written, no picture is pending any more.
SaveOutcome SaveGameFiles(GameDocument& doc, FileCalls& calls = SystemFileCalls(),
                          std::chrono::milliseconds wait = kWriterLockWait);

}  // namespace tarvex
