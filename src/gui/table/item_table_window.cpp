// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/table/item_table_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/exe/list_entries.h"
#include "gui/table/item_table_clipboard.h"
#include "gui/table/item_table_delegate.h"
#include "gui/table/item_table_model.h"
#include "gui/table/item_table_proxy.h"
#include "gui/table/item_table_view.h"
#include "gui/frame/edit_host.h"
#include "gui/frame/table_host.h"
#include "gui/frame/window_placement.h"
#include "gui/frame/translated_text.h"

namespace tarvex {

namespace {

QString Caption() { return ItemTableWindow::tr("Таблица предметов"); }

// Sizes in pixels; SetInitialWidths applies the widths once, before the user can change them.
constexpr int kRowHeight = 20;
constexpr int kCellPadding = 14;
constexpr int kListArrowRoom = 30;
constexpr int kMaxListWidth = 220;
constexpr int kAmmoListWidth = 150;
constexpr int kNameWidth = 180;
constexpr int kDescriptionWidth = 300;
// A long caption is cut in the header (its hint names the column): a column is not made wider
// than this for its caption alone.
constexpr int kMaxCaptionWidth = 170;

}  // namespace

// The order matters: the model, the sorting and the widths must be in place before
// SetUpFrozenColumns, which copies them from the table into the frozen part.
ItemTableWindow::ItemTableWindow(EditHost& edits, TableHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), edits_(edits), host_(host) {
  setObjectName(QStringLiteral("ItemTableWindow"));

  model_ = new ItemTableModel(edits, host, this);
  proxy_ = new ItemTableProxy(*model_, this);

  class_filter_ = new QComboBox(this);
  class_filter_->setObjectName(QStringLiteral("ItemTableClass"));
  // Empty entries just make the indexes match ClassFilter; the translation callback below fills in
  // their texts.
  for (int i = 0; i < kClassFilterCount; ++i) class_filter_->addItem(QString());
  find_ = new QLineEdit(this);
  find_->setObjectName(QStringLiteral("ItemTableFind"));
  find_->setClearButtonEnabled(true);

  // The view wants a count of frozen columns, not an index, hence the + 1.
  table_ = new ItemTableView(kShortNameColumn + 1, this);
  table_->setObjectName(QStringLiteral("ItemTable"));
  table_->setModel(proxy_);
  table_->setItemDelegate(new ItemTableDelegate(*model_, table_));
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setTabKeyNavigation(true);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  table_->horizontalHeader()->setHighlightSections(true);
  // Set before sorting is enabled, because setSortingEnabled(true) sorts at once by whatever the
  // indicator shows.
  table_->horizontalHeader()->setSortIndicator(kItemColumn, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  QFont bold = table_->font();
  bold.setBold(true);
  model_->SetMarkFont(bold);
  SetInitialWidths();
  table_->SetUpFrozenColumns();

  auto* class_label = new QLabel(this);
  auto* name_label = new QLabel(this);
  // The entries change their texts in place: the filter chosen stays.
  KeepTranslated(this, [this, class_label, name_label] {
    setWindowTitle(Caption());
    for (int i = 0; i < kClassFilterCount; ++i)
      class_filter_->setItemText(i, ClassFilterText(static_cast<ClassFilter>(i)));
    find_->setPlaceholderText(tr("часть имени предмета"));
    class_label->setText(tr("Класс:"));
    name_label->setText(tr("Имя:"));
    model_->Retranslate();
  });
  auto* filters = new QHBoxLayout;
  filters->addWidget(class_label);
  filters->addWidget(class_filter_);
  filters->addSpacing(12);
  filters->addWidget(name_label);
  filters->addWidget(find_, 1);
  filters->addStretch(2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(filters);
  layout->addWidget(table_, 1);
  resize(1000, 600);

  // A combo box reports -1 when it has no current entry; that is taken as 0, kAll.
  connect(class_filter_, &QComboBox::currentIndexChanged, this,
          [this](int i) { proxy_->SetClassFilter(static_cast<ClassFilter>(std::max(i, 0))); });
  connect(find_, &QLineEdit::textChanged, proxy_, &ItemTableProxy::SetNameFilter);
  // Double clicks on the frozen part arrive here as well, since the view forwards them as its own
  // signal.
  connect(table_, &QTableView::doubleClicked, this, &ItemTableWindow::ShowItemOf);
  connect(table_, &ItemTableView::CopyRequested, this, &ItemTableWindow::CopySelection);
  connect(table_, &ItemTableView::PasteRequested, this, &ItemTableWindow::PasteClipboard);
  connect(table_, &ItemTableView::UndoRequested, this, [this] { host_.Undo(); });
  connect(table_, &ItemTableView::RedoRequested, this, [this] { host_.Redo(); });
  // Said once the editor has closed, so that the box takes no focus from an open editor
  // (which would commit the same text again).
  connect(model_, &ItemTableModel::EditRefused, this,
          [this](const QString& text) { host_.ShowTableError(Caption(), tr("Ничего не изменено: ") + text); },
          Qt::QueuedConnection);
}

// last_geometry_ stays empty until hideEvent first stores it, so that is the test for a first
// showing. Without a parent the window keeps its default place.
void ItemTableWindow::ShowBeside() {
  if (last_geometry_.isEmpty()) {
    const QWidget* main = parentWidget();
    if (main != nullptr) setGeometry(PlaceBeside(main->frameGeometry(), size(), host_.ScreenArea()));
  } else {
    restoreGeometry(last_geometry_);
  }
  show();
  raise();
  activateWindow();
}

void ItemTableWindow::hideEvent(QHideEvent* event) {
  // A spontaneous hide comes from the window system, for example when the window is minimised, and
  // is not a place to come back to.
  if (!event->spontaneous()) last_geometry_ = saveGeometry();
  QWidget::hideEvent(event);
}

ItemTableWindow::~ItemTableWindow() = default;

// Wide enough for each column's name and its usual values, without reading every cell.
void ItemTableWindow::SetInitialWidths() {
  // Cells and captions may use different fonts, so each is measured with its own.
  const QFontMetrics text(table_->font());
  const QFontMetrics head(table_->horizontalHeader()->font());
  for (int c = 0; c < model_->columnCount(); ++c) {
    const TableColumn& col = ItemTableModel::Column(c);
    const QString caption = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // A caption 100 pixels wide asks for 100 + 14 + 12 = 126; one of 200 would ask for 226 and is
    // held at 170. The cases below can widen the column further, but never narrow it.
    int width = std::min(head.horizontalAdvance(caption) + kCellPadding + 12, kMaxCaptionWidth);  // the sort arrow
    switch (col.kind) {
      case TableColumnKind::kText:
        width = std::max(width, InfoOf(col.text).memo ? kDescriptionWidth : kNameWidth);
        break;
      case TableColumnKind::kItem:
      case TableColumnKind::kNumber:
        // A sample with a sign and five digits stands in for the values, so no cell has to be
        // read.
        width = std::max(width, text.horizontalAdvance(QStringLiteral("-00000")) + kCellPadding);
        break;
      case TableColumnKind::kList: {
        const ListEntries entries = ListEntriesOf(col.field->name);
        // Ammo lists start from a fixed width, which longer fixed entries can still raise.
        int widest = entries.ammo_types ? kAmmoListWidth : 0;
        for (const char* entry : entries.texts)
          widest = std::max(widest, text.horizontalAdvance(QString::fromUtf8(entry)) + kListArrowRoom);
        // An entry of 240 pixels plus 30 for the arrow makes 270 and is cut to 220. As captions
        // stop at 170, no list column starts out wider than 220.
        width = std::max(width, std::min(widest, kMaxListWidth));
        break;
      }
      case TableColumnKind::kFlag: break;
    }
    table_->setColumnWidth(c, width);
  }
}

void ItemTableWindow::DocumentOpened() {
  // A reset puts the header back to its first widths: keep the user's.
  const QByteArray header = table_->horizontalHeader()->saveState();
  model_->Reset();
  table_->horizontalHeader()->restoreState(header);
  // The reset has just read every row anew, so a change noted while hidden needs no further
  // refresh at the next showing.
  stale_ = false;
}

void ItemTableWindow::DocumentClosed() {
  // Closing a visible window goes through hideEvent, which keeps its place for the next
  // ShowBeside. The reset that follows is the same as for an opened game.
  close();
  DocumentOpened();
}

// A change ends in one of three ways: ignored during the table's own write, noted in stale_ while
// hidden for showEvent to pick up, or queued as a single refresh.
void ItemTableWindow::DocumentChanged() {
  if (model_->Editing()) return;  // the table's own edit refreshes it when done
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  // Fifty changes in a row start one timer: the first sets the flag and the other forty-nine
  // return here until RefreshNow clears it.
  if (refresh_pending_) return;
  refresh_pending_ = true;
  QTimer::singleShot(0, this, &ItemTableWindow::RefreshNow);
}

void ItemTableWindow::RefreshNow() {
  // Cleared before the refresh, so that a change arriving during it can queue another one.
  refresh_pending_ = false;
  model_->Refresh();
}

void ItemTableWindow::showEvent(QShowEvent* event) {
  // Refreshed before the base class handles the event, so the window does not come up with the old
  // names and marks.
  if (stale_) {
    stale_ = false;
    model_->Refresh();
  }
  QWidget::showEvent(event);
}

void ItemTableWindow::ShowItemOf(const QModelIndex& index) {
  if (!index.isValid() || index.column() != kItemColumn) return;
  // The index counts rows as shown, after filter and sorting: the top row may well be item 57.
  // Mapping to the source gives the row that stands for the item number.
  host_.SelectItem(ItemTableModel::ItemOfRow(proxy_->mapToSource(index).row()));
}

void ItemTableWindow::CopySelection() {
  QModelIndexList selected = table_->selectionModel()->selectedIndexes();
  // With nothing selected the current cell is copied; without one either, the clipboard keeps what
  // it had.
  if (selected.isEmpty() && table_->currentIndex().isValid()) selected.append(table_->currentIndex());
  if (selected.isEmpty()) return;
  QApplication::clipboard()->setText(TsvText(CopiedCells(*model_, *proxy_, selected)));
}

void ItemTableWindow::PasteClipboard() {
  // The paste starts at the current cell, counted in shown rows and columns, or at the top left
  // when there is none.
  const QModelIndex current = table_->currentIndex();
  const PastePlan plan = PlanPaste(*model_, *proxy_, current.isValid() ? current.row() : 0,
                                   current.isValid() ? current.column() : 0,
                                   ParseTsv(QApplication::clipboard()->text()));
  // The whole block is checked while planning, so an error anywhere returns before Apply and no
  // cell is written.
  if (!plan.error.isEmpty()) {
    host_.ShowTableError(Caption(), tr("Ничего не вставлено: %1").arg(plan.error));
    return;
  }
  model_->Apply(plan.writes);
  edits_.ShowStatus(tr("Вставлено, изменено ячеек: %n", nullptr, static_cast<int>(plan.writes.size())));
}

}  // namespace tarvex
