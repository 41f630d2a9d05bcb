// SPDX-License-Identifier: GPL-3.0-or-later
// What the item table needs from the window that hosts it, beyond the item pages' needs
// (EditHost: the document, counting an edit, the standard error box): the game's bytes as
// last opened or saved, the undo history around its edits, the item list's selection and
// the window's message box.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "core/game/document_bytes.h"

namespace tarvex {

class TableHost {
 public:
  virtual ~TableHost() = default;

  // The document's bytes as last opened or saved; null while nothing is loaded.
  virtual const DocumentBytes* Baseline() const = 0;
  // Around each edit the table makes, a cell or a whole paste: before it, what other controls
  // left pending is recorded; after it, the table's writes are one undo step of their own,
  // shown at the first of `items` and its `control` (a field name) when undone, and the item
  // shown in the window is shown again when it is among `items`.
  virtual void BeginTableEdit() = 0;
  virtual void EndTableEdit(const std::vector<int>& items, const QString& control) = 0;
  // Selects the item in the window's item list and shows it, as a click on its row does.
  virtual void SelectItem(int item) = 0;
  // The window's undo and redo (the table's own Ctrl+Z and Ctrl+Y).
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  // A modal error message about the table, without owner window.
  virtual void ShowTableError(const QString& caption, const QString& text) = 0;
  // The desktop area the table opens in, beside the main window.
  virtual QRect ScreenArea() const = 0;
};

}  // namespace tarvex
