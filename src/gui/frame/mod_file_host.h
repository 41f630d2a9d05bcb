// SPDX-License-Identifier: GPL-3.0-or-later
// What saving the edits as a mod file and applying one (Файл → Сохранить правки как мод…,
// Применить мод…) need from the main window: the open document and its bytes as last opened
// or saved, and the undo history around an applied mod.
#pragma once

#include <QString>
#include <vector>

#include "core/game/document_bytes.h"

namespace tarvex {

class ModFileHost {
 public:
  virtual ~ModFileHost() = default;

  // The open document, or null while no file is loaded.
  virtual GameDocument* Document() = 0;
  // The document's bytes as last opened or saved; null while nothing is loaded.
  virtual const DocumentBytes* Baseline() const = 0;
  // Records the edits still pending, so that what changes next is a step of its own.
  virtual void CommitPendingEdits() = 0;
  // The document's bytes were changed from `before` behind the window's back (a mod applied
  // to `items`, and maybe to sounds and the second list's tables): the window shows the new
  // bytes, counts one edit and records the change as one undo step, shown at the first of
  // `items` when undone.
  virtual void DocumentChangedFrom(const DocumentBytes& before, const std::vector<int>& items) = 0;
  // One line in the window's status bar about what was just done.
  virtual void ShowStatus(const QString& text) = 0;
};

}  // namespace tarvex
