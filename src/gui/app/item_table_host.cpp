// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as host of the item table (Вид → Таблица предметов): the undo history around
// the table's edits, the bytes it marks against, the item list's selection, its messages.
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "core/game/document.h"
#include "gui/app/tform1.h"
#include "gui/frame/description_texts.h"
#include "gui/frame/list_filling.h"
#include "gui/frame/platform.h"
#include "gui/history/edit_menu.h"
#include "gui/history/undo_recorder.h"
#include "gui/table/item_table_window.h"

namespace tarvex {

namespace {

// The page of the item pages that holds the control named `control`, or -1.
int PageOfControl(QTabWidget* pages, const QString& control) {
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->widget(i)->findChild<QWidget*>(control) != nullptr) return i;
  }
  return -1;
}

}  // namespace

void TForm1::MI_ItemTableClick() {
  if (item_table_ == nullptr) item_table_ = new ItemTableWindow(*this, *this, this);
  item_table_->ShowBeside();
}

QRect TForm1::ScreenArea() const { return platform_->ScreenGeometry(); }

const DocumentBytes* TForm1::Baseline() const {
  return doc_ != nullptr ? &edit_menu_->Baseline() : nullptr;
}

void TForm1::BeginTableEdit() { edit_menu_->Recorder().CommitNow(); }

void TForm1::EndTableEdit(const std::vector<int>& items, const QString& control) {
  if (items.empty()) return;
  EditPlace place;
  place.row = items.front() + 1;
  place.other_row = selected_other_row_;
  place.control = control.toStdString();
  place.page = PageOfControl(c_.PageControl1, control);
  edit_menu_->Recorder().CommitAsStep(place);
  // The item list shows the short names the table wrote.
  for (int item : items) {
    const QString name = ReadDescText(doc_->ItemDescBuffer, item, DescText::kShortName);
    const QTableWidgetItem* cell = c_.Annot->item(item, 1);
    if (cell == nullptr || cell->text() != name) SetListCell(c_.Annot, item + 1, 1, name);
  }
  // The item on view shows its new values; the second view's boxes are not the item's.
  const int shown = selected_row_ - 1;
  if (!c_.Annot->isHidden() && selected_row_ < kFirstSoundRow &&
      std::find(items.begin(), items.end(), shown) != items.end()) {
    AnnotClick();
  }
}

void TForm1::SelectItem(int item) {
  if (doc_ == nullptr || item < 0 || item >= kItemCount) return;
  edit_menu_->Recorder().ShowRow(false, item + 1);
  raise();
  activateWindow();
}

void TForm1::Undo() { edit_menu_->MI_E_UndoClick(); }
void TForm1::Redo() { edit_menu_->MI_E_RedoClick(); }

void TForm1::ShowTableError(const QString& caption, const QString& text) {
  platform_->ShowMessage(caption, text, MessageButtons::kOk, MessageIcon::kError);
}

}  // namespace tarvex
