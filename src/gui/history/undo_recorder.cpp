// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/history/undo_recorder.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "core/game/document.h"
#include "gui/frame/history_host.h"
#include "gui/history/shown_texts_refresh.h"

namespace tarvex {
namespace {

// While a modal box is up, the command that opened it is still running: look again later.
constexpr int kModalRetryMs = 50;

int PageOf(QTabWidget* pages, const QWidget* w) {
  for (int i = 0; w != nullptr && i < pages->count(); ++i) {
    if (pages->widget(i)->isAncestorOf(w)) return i;
  }
  return -1;
}

// The control a focused widget belongs to: a drop-down list's popup has no name of its own.
const QWidget* NamedControl(const QWidget* w) {
  while (w != nullptr && w->objectName().isEmpty()) w = w->parentWidget();
  return w;
}

}  // namespace

void SelectListRow(QTableWidget* grid, int row, const std::function<void()>& show_again) {
  if (row < 1 || row > grid->rowCount()) return;
  if (grid->currentRow() != row - 1) {
    grid->setCurrentCell(row - 1, 1);
  } else {
    show_again();
  }
  // Through the view's own scrollTo (scrollToItem would pass over the lists' override, which
  // keeps them from scrolling sideways) and to the first column: down or up only.
  grid->scrollTo(grid->model()->index(row - 1, 0));
}

UndoRecorder::UndoRecorder(HistoryHost& host) : QObject(&host.HostWindow()), host_(host) {}

void UndoRecorder::DocumentOpened(std::shared_ptr<const DocumentBytes> opened) {
  scheduled_ = false;
  has_pending_ = false;
  if (host_.Document() != nullptr) history_.Reset(std::move(opened));
  emit Changed();
}

EditPlace UndoRecorder::PlaceNow() const {
  const MainWindowComponents& c = host_.Components();
  EditPlace place;
  place.second_view = c.Annot->isHidden();
  place.row = host_.SelectedRow();
  place.other_row = host_.SelectedOtherRow();
  place.page = c.PageControl1->currentIndex();
  return place;
}

void UndoRecorder::EditCounted() {
  if (undoing_ || !recording_) return;
  if (!has_pending_) {
    const QWidget* focus = NamedControl(QApplication::focusWidget());
    pending_place_ = PlaceNow();
    pending_place_.control = focus != nullptr ? focus->objectName().toStdString() : std::string();
    const int page = PageOf(host_.Components().PageControl1, focus);
    if (page >= 0) pending_place_.page = page;
    pending_key_ = pending_place_.control + "|" + std::to_string(pending_place_.second_view) + "|" +
                   std::to_string(pending_place_.second_view ? pending_place_.other_row
                                                             : pending_place_.row);
    has_pending_ = true;
  }
  Schedule();
}

void UndoRecorder::CommandTriggered(const QString& command) {
  if (!recording_) return;
  if (!has_pending_) {
    pending_place_ = PlaceNow();
    pending_key_ = command.toStdString();
    has_pending_ = true;
  }
  Schedule();
}

void UndoRecorder::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, &UndoRecorder::CommitWhenIdle);
}

void UndoRecorder::CommitWhenIdle() {
  if (!scheduled_) return;  // committed meanwhile
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kModalRetryMs, this, &UndoRecorder::CommitWhenIdle);
    return;
  }
  CommitNow();
}

void UndoRecorder::CommitNow() {
  scheduled_ = false;
  const GameDocument* doc = host_.Document();
  if (doc == nullptr) {
    has_pending_ = false;
    return;
  }
  const EditPlace place = has_pending_ ? pending_place_ : PlaceNow();
  const std::string key = has_pending_ ? pending_key_ : std::string();
  has_pending_ = false;
  if (history_.Commit(*doc, key, place)) emit Changed();
}

void UndoRecorder::CommitAsStep(const EditPlace& place) {
  scheduled_ = false;
  has_pending_ = false;
  const GameDocument* doc = host_.Document();
  // No key: the next edit, whichever it is, starts a step of its own.
  if (doc != nullptr && history_.Commit(*doc, std::string(), place)) emit Changed();
}

void UndoRecorder::Saved(std::shared_ptr<const DocumentBytes> saved) {
  const GameDocument* doc = host_.Document();
  if (doc == nullptr) return;
  if (saved != nullptr) {
    history_.Rebase(std::move(saved));
  } else {
    history_.Rebase(*doc);
  }
}

void UndoRecorder::Undo() { Move(&EditHistory::Undo); }
void UndoRecorder::Redo() { Move(&EditHistory::Redo); }

void UndoRecorder::Move(const EditStep* (EditHistory::*move)(GameDocument&)) {
  CommitNow();
  GameDocument* doc = host_.Document();
  if (doc == nullptr) return;
  const bool patched = host_.PatchInstalled();
  if (const EditStep* step = (history_.*move)(*doc)) Reveal(*step, patched);
  emit Changed();
}

void UndoRecorder::ShowRow(bool second_view, int row) {
  const MainWindowComponents& c = host_.Components();
  const bool shown_second = c.Annot->isHidden();
  if (second_view != shown_second) (second_view ? c.Other : c.Items)->click();
  // Without a second view to switch to, the item list is all there is.
  if (second_view && !c.Annot->isHidden()) return;
  if (second_view) {
    // The second view shows its selected row again on a click on it.
    SelectListRow(c.AttachesAndOther, row, [&c, row] { emit c.AttachesAndOther->cellClicked(row - 1, 1); });
  } else {
    SelectListRow(c.Annot, row, [this] { host_.ReshowSelectedItem(); });
  }
}

// The lists' texts of the bytes put back, then the place of the step, shown afresh; the
// focus goes to the list so that the next Ctrl+Z undoes further.
void UndoRecorder::Reveal(const EditStep& step, bool patched_before) {
  const MainWindowComponents& c = host_.Components();
  undoing_ = true;
  RefreshShownTexts(c, &host_.HostWindow(), *host_.Document(), step);
  // A step that put the integration patch in or took it out changes what the lists offer.
  if (host_.PatchInstalled() != patched_before) host_.UpdatePatchState();
  ShowRow(step.place.second_view, step.place.second_view ? step.place.other_row : step.place.row);
  if (step.place.page >= 0) c.PageControl1->setCurrentIndex(step.place.page);
  QTableWidget* list = c.Annot->isHidden() ? c.AttachesAndOther : c.Annot;
  list->setFocus();
  host_.CountEdit();
  undoing_ = false;
}

}  // namespace tarvex
