// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/files_on_disk.h"


namespace tarvex {

void RememberWritten(GameDocument& doc, std::span<const FileFingerprint> written) {
  for (const FileFingerprint& w : written) {
    bool known = false;
    for (FileFingerprint& f : doc.OnDisk) {
      if (f.path == w.path) {
        f = w;
        known = true;
      }
    }
    // New paths go to the end, while known ones are replaced in place, which keeps the order
    // FilesChangedOnDisk reports.
    if (!known) doc.OnDisk.push_back(w);
  }
}

std::vector<fs::path> FilesChangedOnDisk(const GameDocument& doc) {
  std::vector<fs::path> changed;
  for (const FileFingerprint& f : doc.OnDisk) {
    // The remembered fingerprint stays as it is, so a changed file is reported on each call until
    // RememberWritten replaces its entry.
    if (ContentChanged(f, TakeFingerprint(f.path))) changed.push_back(f.path);
  }
  return changed;
}

}  // namespace tarvex
