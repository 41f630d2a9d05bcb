// SPDX-License-Identifier: GPL-3.0-or-later
// What the item pages, names and descriptions need from the window that hosts them: the open
// document, the edit guard, the edit count and the two lists' selections. The main window
// implements it.
#pragma once

#include <QString>

namespace tarvex {

struct GameDocument;

class EditHost {
 public:
  virtual ~EditHost() = default;

  // The open document, or null while no file is loaded.
  virtual GameDocument* Document() = 0;
  // Edits are applied only while the guard is set.
  virtual bool EditGuard() const = 0;
  // One applied edit: enables SaveBn and adds one to UnsavedEdits.
  virtual void CountEdit() = 0;
  // Row of Annot last selected; the item number is SelectedRow() - 1.
  virtual int SelectedRow() const = 0;
  // Row of AttachesAndOther last selected (0 before any).
  virtual int SelectedOtherRow() const = 0;
  // Shows the application's standard error text (the conversion error) without taking
  // the focus from the control being typed in.
  virtual void ReportStandardError(const QString& text) = 0;
  // Shows the selected row again, as a click on it does (used after the picture number changes).
  virtual void ReshowSelectedItem() = 0;
  // One line in the window's status bar about what was just done, replacing the last one;
  // an empty text clears it.
  virtual void ShowStatus(const QString& text) = 0;
};

}  // namespace tarvex
