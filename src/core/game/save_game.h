// Writing the open game back: the description files, the device-fit table rebuilt into the
// image, and the whole executable. Every file goes through the safe writer, so a failed or
// short write leaves that file as it was and is reported with its path.
#pragma once

#include "core/base/status.h"
#include "core/game/document.h"

namespace tarvex {

struct SaveOutcome {
  bool fit_overflow = false;  // more matrix entries than the fit table holds: the window warns
  Status failure;             // ok, or the file that could not be opened/written (failure.path())
  enum class Step { kNone, kItemDesc, kShopDesc, kExe } failed_step = Step::kNone;
};

// Item descriptions, shop descriptions (unless NoShopTexts), rebuild of the fit table in
// ExeImage, executable; stops at the first failure, later steps do not run. A description file
// must already exist: its first kDescFileSize bytes are replaced and a longer file keeps its
// tail. A document that is not a complete open game (no paths, buffers of the wrong size, an
// image that is not ExeSize bytes) writes nothing and fails at the first step it cannot do.
SaveOutcome SaveGameFiles(GameDocument& doc);

}  // namespace tarvex
