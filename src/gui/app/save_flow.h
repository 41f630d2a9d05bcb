// SPDX-License-Identifier: GPL-3.0-or-later
// Saving (File → Save, Ctrl+S, SaveBn) and the question asked before unsaved edits could be
// lost (closing, opening another file). It keeps the count of unsaved edits with SaveBn's
// state, asks before overwriting a file another program changed, and backs up the game's
// originals before the first save replaces them.
#pragma once

#include <QObject>
#include <memory>

#include "core/base/status.h"
#include "core/game/original_backup.h"
#include "gui/frame/main_window_layout.h"
#include "gui/frame/platform.h"

namespace tarvex {

class EditMenu;
class Platform;
struct GameDocument;

class SaveFlow : public QObject {
  Q_OBJECT

 public:
  // `doc` is the window's open document (null while none is loaded); it and `history` must
  // outlive the flow. Connects N7 and SaveBn.
  SaveFlow(const std::unique_ptr<GameDocument>& doc, Platform& platform, EditMenu& history,
           const MainWindowComponents& c);

  int UnsavedEdits() const { return unsaved_edits_; }
  // One applied edit: SaveBn enabled, one more unsaved edit.
  void EditCounted();
  // A new file is loaded (or none yet): nothing unsaved, nothing backed up for it.
  void Reset();
  // The document holds its files' bytes again (every edit undone): nothing unsaved.
  void MarkUnchanged();
  // The status line after a save: the files written.
  QString SavedText() const;

  void SaveClick();
  void SaveBnClick() { SaveClick(); }

  // Before another file is opened: asks when there are unsaved edits, and saves on yes.
  // False cancels the open (the save failed, or the answer was Cancel).
  bool ConfirmDiscardOrSave();
  // Before the window closes: the same question. False keeps the window open.
  bool MayClose();

 signals:
  // Every file was written: the document's bytes are now the files'.
  void Saved();

 private:
  // The closing question with Да, Нет and Отмена.
  MessageAnswer AskAboutUnsavedEdits();
  // A failed save keeps the edit count and the save button as they were, so the user is still
  // asked before the edits are lost.
  bool SaveAndReset();
  bool SaveGameFilesReporting();
  void ShowSaveFailure(const Status& failure);
  bool BackUpOriginalsReporting(const GameDocument& doc);
  bool MayOverwriteChangedFiles(const GameDocument& doc);

  const std::unique_ptr<GameDocument>& doc_;
  Platform& platform_;
  EditMenu& history_;
  const MainWindowComponents& c_;
  int unsaved_edits_ = 0;
  OriginalBackups backups_;
};

}  // namespace tarvex
