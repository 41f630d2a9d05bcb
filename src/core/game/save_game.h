// Writing the open game back: the description files, the device-fit table rebuilt into the
// image, and the whole executable, all or none: every file is written and flushed beside its
// target first, and the targets are replaced only when all of them are complete.
#pragma once

#include <string>
#include <vector>

#include "core/base/file_calls.h"
#include "core/base/status.h"
#include "core/game/document.h"

namespace tarvex {

struct SaveOutcome {
  bool fit_overflow = false;  // more matrix entries than the fit table holds: the window warns
  Status failure;             // ok, or the file that could not be opened/written (failure.path())
  enum class Step { kNone, kItemDesc, kShopDesc, kPictures, kExe } failed_step = Step::kNone;
  // Set only when replacing a file failed after all were written (the folder changed under
  // the save): the files already replaced and those left as they were, failed one first. The
  // commit record failing to be written stops before any file is replaced (failed step kExe).
  std::vector<std::string> replaced, not_replaced;
  bool PartlyReplaced() const { return !replaced.empty(); }
};

// Item descriptions, shop descriptions (unless NoShopTexts), the pending picture files as
// loose files (pending_pictures.h), rebuild of the fit table in ExeImage, executable; stops at the first failure, later steps do not run, and a failure
// before the files are replaced leaves every file as it was. A description file must already
// exist: its first kDescFileSize bytes are replaced and a longer file keeps its tail. A
// document that is not a complete open game (no paths, buffers of the wrong size, an image
// that is not ExeSize bytes) writes nothing and fails at the first step it cannot do. A save
// whose process dies between the renames is finished at the next open (save_recovery.h).
// Afterwards doc.OnDisk holds what was written into each file replaced, and, when all were
// written, no picture is pending any more.
SaveOutcome SaveGameFiles(GameDocument& doc, FileCalls& calls = SystemFileCalls());

}  // namespace tarvex
