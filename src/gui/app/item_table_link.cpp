/*
 * Adds the menu entry that opens the item table and carries traffic both ways between the table
 * window and the main window. Events from the main window are passed on once the table exists and
 * are dropped before that. In the other direction, a table edit is bracketed by BeginTableEdit and
 * EndTableEdit, so that it goes into the undo history as a step of its own.
 */
#include "gui/app/item_table_link.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>

#include "core/game/document.h"
#include "gui/app/list_filling.h"
#include "gui/app/platform.h"
#include "gui/app/tform1.h"
#include "gui/history/edit_menu.h"
#include "gui/history/undo_recorder.h"
#include "gui/table/item_table_window.h"

namespace tarvex {

namespace {

// The page of the item pages that holds the control named `control`, or -1.
int PageOfControl(QTabWidget* pages, const QString& control) {
  // The search covers nested children, so the control may sit inside a group box on its page.
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->widget(i)->findChild<QWidget*>(control) != nullptr) return i;
  }
  return -1;
}

}  // namespace

// The window is the QObject parent, while edit_menu and platform are held by reference and must
// outlive the link.
ItemTableLink::ItemTableLink(TForm1& window, EditMenu& edit_menu, Platform& platform)
    : QObject(&window), window_(window), edit_menu_(edit_menu), platform_(platform) {
  QMenuBar* bar = window_.Components().MainMenu1;
  auto* menu = new QMenu(QStringLiteral("Вид"), bar);
  menu->setObjectName(QStringLiteral("MI_View"));
  // Read before the insertion, so index 2 is the entry that stood third. With two entries or fewer
  // the null position appends the menu at the end.
  const QList<QAction*> menus = bar->actions();
  bar->insertMenu(menus.size() > 2 ? menus[2] : nullptr, menu);  // after Файл and Правка
  action_ = menu->addAction(QStringLiteral("Таблица предметов"));
  action_->setObjectName(QStringLiteral("MI_ItemTable"));
  action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  connect(action_, &QAction::triggered, this, &ItemTableLink::MI_ItemTableClick);
}

ItemTableLink::~ItemTableLink() = default;

void ItemTableLink::MI_ItemTableClick() {
  if (table_ == nullptr) table_ = new ItemTableWindow(window_, *this, &window_);
  // show() alone does not bring a table that is already open in front of other windows, hence the
  // raise and the activation.
  table_->show();
  table_->raise();
  table_->activateWindow();
}

void ItemTableLink::EditCounted() {
  if (table_ != nullptr) table_->DocumentChanged();
}

void ItemTableLink::DocumentOpened() {
  if (table_ != nullptr) table_->DocumentOpened();
}

void ItemTableLink::Saved() {
  if (table_ != nullptr) table_->DocumentChanged();  // the marks are against the saved bytes now
}

void ItemTableLink::GameClosed() {
  if (table_ != nullptr) table_->DocumentClosed();
}

// The pointer leads to bytes held by the edit menu and is null while no document is loaded, so
// callers have to test it.
const DocumentBytes* ItemTableLink::Baseline() const {
  return window_.Document() != nullptr ? &edit_menu_.Baseline() : nullptr;
}

// Commits what is still pending first, so earlier edits do not end up inside the table's step.
void ItemTableLink::BeginTableEdit() { edit_menu_.Recorder().CommitNow(); }

void ItemTableLink::EndTableEdit(const std::vector<int>& items, const QString& control) {
  if (items.empty()) return;
  const MainWindowComponents& c = window_.Components();
  EditPlace place;
  // Item indexes start at 0 and list rows at 1: for items {4, 7} the step remembers row 5.
  place.row = items.front() + 1;
  place.other_row = window_.SelectedOtherRow();
  place.control = control.toStdString();
  place.page = PageOfControl(c.PageControl1, control);
  edit_menu_.Recorder().CommitAsStep(place);
  // The item on view shows its new values; the second view's boxes are not the item's.
  const int shown = window_.SelectedRow() - 1;
  // Below kFirstSoundRow the row less one is an item index. Row 0 would give -1, which matches no
  // item.
  if (!c.Annot->isHidden() && window_.SelectedRow() < kFirstSoundRow &&
      std::find(items.begin(), items.end(), shown) != items.end()) {
    window_.ReshowSelectedItem();
  }
}

void ItemTableLink::SelectItem(int item) {
  // Item 0 is valid and becomes row 1; an index outside the item range, or a call with no
  // document, changes nothing.
  if (window_.Document() == nullptr || item < 0 || item >= kItemCount) return;
  edit_menu_.Recorder().ShowRow(false, item + 1);
  window_.raise();
  window_.activateWindow();
}

void ItemTableLink::Undo() { edit_menu_.MI_E_UndoClick(); }
void ItemTableLink::Redo() { edit_menu_.MI_E_RedoClick(); }

void ItemTableLink::ShowTableError(const QString& caption, const QString& text) {
  platform_.ShowMessage(caption, text, MessageButtons::kOk, MessageIcon::kError);
}

}  // namespace tarvex
