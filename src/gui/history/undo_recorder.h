// SPDX-License-Identifier: GPL-3.0-or-later
// Records the open game's edits for undo and redo, whatever handler made them: once per
// event-loop turn after an edit (or after a menu command, which may write without counting),
// the document's bytes are compared with the history's copy (EditHistory). Undoing a step
// puts its bytes back, shows the row it was made on, and counts as an edit.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "core/game/edit_history.h"

class QTableWidget;

namespace tarvex {

class HistoryHost;

class UndoRecorder : public QObject {
  Q_OBJECT

 public:
  explicit UndoRecorder(HistoryHost& host);

  // Lets go of the bytes the history compares with, until DocumentOpened or Saved gives it
  // new ones (whose copy may then take their memory).
  void ReleaseBytes() { history_.Rebase(nullptr); }
  // A new document is loaded: its bytes, `opened` (shared with the list of changes), are
  // the start, nothing to undo.
  void DocumentOpened(std::shared_ptr<const DocumentBytes> opened);
  // An edit was counted: record it once the event that made it has been handled.
  void EditCounted();
  // A menu command ran: it may have written without counting.
  void CommandTriggered(const QString& command);
  // Records what is pending now (before an undo, a save, a list of changes).
  void CommitNow();
  // Records what is pending now as a step of its own, joined to no other and shown at `place`
  // when undone (an edit of the item table, made after CommitNow).
  void CommitAsStep(const EditPlace& place);
  // The document's bytes after a save (its own rewrite of the fit table) are not an edit;
  // `saved` is a copy of them when the caller has one to share.
  void Saved(std::shared_ptr<const DocumentBytes> saved = nullptr);

  void Undo();
  void Redo();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  const EditHistory& History() const { return history_; }

  // Off, edits are no longer recorded (to measure what recording costs); on by default.
  void SetRecording(bool on) { recording_ = on; }

  // Shows `row` of the item list (second_view false) or the second list, as a click does.
  void ShowRow(bool second_view, int row);

 signals:
  // Undo or redo may have become possible or impossible; the document's bytes changed.
  void Changed();

 private:
  void Schedule();
  void CommitWhenIdle();
  // Undo or redo: the pending edit committed first, then the step taken and shown.
  void Move(const EditStep* (EditHistory::*move)(GameDocument&));
  void Reveal(const EditStep& step, bool patched_before);
  EditPlace PlaceNow() const;

  HistoryHost& host_;
  EditHistory history_;
  bool scheduled_ = false;
  std::string pending_key_;  // the control (or command) of the first edit not yet recorded
  EditPlace pending_place_;
  bool has_pending_ = false;
  bool undoing_ = false;
  bool recording_ = true;
};

// Selects `row` (counted as the list counts it, header row 0), which shows it; a row already
// selected is shown again by `show_again`.
void SelectListRow(QTableWidget* grid, int row, const std::function<void()>& show_again);

}  // namespace tarvex
