// SPDX-License-Identifier: GPL-3.0-or-later
// What the edit menu (undo and redo, find, the list of changes, backups) needs from the main
// window: its components and document, the two lists' selections, showing the selected row
// again, counting the edit an undo makes, and the patch state that an undo may switch.
#pragma once

#include "gui/frame/main_window_layout.h"

class QWidget;

namespace tarvex {

struct GameDocument;

class HistoryHost {
 public:
  virtual ~HistoryHost() = default;

  // The main window: owner of the menu's boxes; its keys are the ones the menu watches.
  virtual QWidget& HostWindow() = 0;
  virtual const MainWindowComponents& Components() const = 0;
  // The open document, or null while no file is loaded.
  virtual GameDocument* Document() = 0;
  // Rows of Annot and AttachesAndOther last selected.
  virtual int SelectedRow() const = 0;
  virtual int SelectedOtherRow() const = 0;
  // Shows Annot's selected row again, as a click on it does.
  virtual void ReshowSelectedItem() = 0;
  // One applied edit (an undo or a redo is one): enables SaveBn and counts it.
  virtual void CountEdit() = 0;
  // Undo has brought the document back to its bytes as last opened or saved: nothing is
  // unsaved any more, and SaveBn is as after opening.
  virtual void DocumentAsSaved() = 0;
  virtual bool PatchInstalled() const = 0;
  // The patch command and the integrable device lists as the image now stands.
  virtual void UpdatePatchState() = 0;
};

}  // namespace tarvex
