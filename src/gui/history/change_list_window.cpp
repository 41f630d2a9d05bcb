// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/history/change_list_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/game/document.h"
#include "gui/frame/history_host.h"
#include "gui/history/change_texts.h"
#include "gui/history/edit_menu.h"
#include "gui/history/undo_recorder.h"

namespace tarvex {

// Lists how the open document differs from the edit menu's baseline and leads from a row to the
// control concerned. Refresh computes the changes and hands them to the model together with a
// ChangeTexts that words them; the table view then asks data() for each cell. A double-click goes
// to ShowChange, which works out the place of the change and moves the main window there. The rows
// are a snapshot and change only when Refresh runs.
ChangeListModel::ChangeListModel(QObject* parent) : QAbstractTableModel(parent) {}
ChangeListModel::~ChangeListModel() = default;

// Takes over both arguments. They are swapped inside one model reset, so a view never pairs new
// rows with the old texts. Null texts make data() answer nothing.
void ChangeListModel::Reset(std::vector<DocumentChange> changes, std::unique_ptr<ChangeTexts> texts) {
  beginResetModel();
  changes_ = std::move(changes);
  texts_ = std::move(texts);
  endResetModel();
}

// A table has no child rows, so a valid parent, meaning a cell, must report zero.
int ChangeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(changes_.size());
}

int ChangeListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant ChangeListModel::data(const QModelIndex& index, int role) const {
  // The tooltip repeats the cell's text, so a value elided in a narrow column can still be read in
  // full.
  if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || texts_ == nullptr || !index.isValid())
    return {};
  const DocumentChange& ch = changes_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case 0: return texts_->Where(ch);
    case 1: return texts_->Field(ch);
    case 2: return texts_->Before(ch);
    case 3: return texts_->After(ch);
    default: return {};
  }
}

QVariant ChangeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  // Translated at each request, so the headings follow the interface language.
  const QString headers[] = {tr("Предмет"), tr("Поле"), tr("Было"), tr("Стало")};
  return section >= 0 && section < 4 ? headers[section] : QVariant();
}

// The main window is the parent and so owns this one, while Qt::Window makes it a window of its
// own. The table starts empty and waits for Refresh.
ChangeListWindow::ChangeListWindow(HistoryHost& host, EditMenu& menu)
    : QDialog(&host.HostWindow(), Qt::Window), host_(host), menu_(menu) {
  setObjectName(QStringLiteral("ChangesWindow"));
  setWindowTitle(tr("Изменения"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("ChangesSummary"));
  model_ = new ChangeListModel(this);
  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("ChangeList"));
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setWordWrap(false);
  view_->setTextElideMode(Qt::ElideMiddle);  // paths keep their file name in sight
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(20);
  view_->horizontalHeader()->setStretchLastSection(true);
  const int widths[] = {210, 170, 170};
  // Only the first three columns get a width; the fourth stretches over what remains, roughly 780
  // - 550 = 230 pixels.
  for (int i = 0; i < 3; ++i) view_->setColumnWidth(i, widths[i]);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(view_);
  resize(780, 440);
  connect(view_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { ShowChange(index.row()); });
}

void ChangeListWindow::Refresh() {
  const GameDocument* doc = host_.Document();
  if (doc == nullptr) {
    // Clears the rows too, so nothing of a closed document stays listed.
    model_->Reset({}, nullptr);
    summary_->setText(tr("Файл не открыт"));
    return;
  }
  // The changes and their texts must be built from the same baseline and document, as the texts
  // are asked about exactly these changes.
  model_->Reset(ListDocumentChanges(menu_.Baseline(), *doc),
                std::make_unique<ChangeTexts>(menu_.Baseline(), *doc, host_.Components()));
  const int n = model_->rowCount();
  summary_->setText(n == 0 ? tr("Изменений нет: файлы игры совпадают с тем, что в памяти")
                           : tr("Изменённых полей: %1 (их запишет сохранение)").arg(n));
}

// The rows name fields and values in the interface language: they are formatted again.
void ChangeListWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setWindowTitle(tr("Изменения"));
    Refresh();
  }
  QDialog::changeEvent(event);
}

void ChangeListWindow::ShowChange(int index) {
  const GameDocument* doc = host_.Document();
  // The document may have been closed since the rows were listed, so it is asked for again here.
  if (doc == nullptr || index < 0 || index >= model_->rowCount()) return;
  const ChangePlaceOnView place =
      ChangeTexts::PlaceOf(*doc, model_->Changes()[static_cast<std::size_t>(index)]);
  // Rows count from 1 here; zero or less means the change has no row to show, and the main window
  // is left alone.
  if (place.row <= 0) return;
  menu_.Recorder().ShowRow(place.second_view, place.row);
  QTabWidget* pages = host_.Components().PageControl1;
  // Looked up by object name. With no name or no such widget, the row is still shown but the page
  // stays as it is.
  const QWidget* control = place.control.isEmpty() ? nullptr : host_.HostWindow().findChild<QWidget*>(place.control);
  if (control != nullptr) {
    for (int i = 0; i < pages->count(); ++i) {
      // The control may sit deep inside a page, so ancestry is tested, not the direct parent.
      if (pages->widget(i)->isAncestorOf(control)) pages->setCurrentIndex(i);
    }
  }
  // The double-click left this window active; the main window has to be brought forward for the
  // user to edit there.
  host_.HostWindow().activateWindow();
}

}  // namespace tarvex
