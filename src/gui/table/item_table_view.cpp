// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/table/item_table_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace tarvex {

ItemTableView::ItemTableView(int frozen, QWidget* parent) : QTableView(parent), frozen_(frozen) {}

// A second view over the same model and selection, showing only the frozen columns, laid over
// the left edge of this one and scrolled with it.
void ItemTableView::SetUpFrozenColumns() {
  // Column by column, a column would jump under the frozen part: scroll by pixels.
  setHorizontalScrollMode(ScrollPerPixel);
  frozen_view_ = new QTableView(this);
  frozen_view_->setObjectName(QStringLiteral("ItemTableFrozen"));
  frozen_view_->setModel(model());
  frozen_view_->setSelectionModel(selectionModel());
  frozen_view_->setFocusPolicy(Qt::NoFocus);
  frozen_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_view_->setSelectionMode(selectionMode());
  frozen_view_->verticalHeader()->hide();
  frozen_view_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  frozen_view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_view_->setVerticalScrollMode(verticalScrollMode());
  frozen_view_->setFrameShape(QFrame::NoFrame);
  frozen_view_->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
  ShowFrozenColumnsOnly();
  // A reset of the model shows every column of the frozen part again.
  connect(model(), &QAbstractItemModel::modelReset, this, &ItemTableView::ShowFrozenColumnsOnly);
  viewport()->stackUnder(frozen_view_);

  // Sorting from either header is one sort, shown on both.
  QHeaderView* ours = horizontalHeader();
  QHeaderView* theirs = frozen_view_->horizontalHeader();
  theirs->setSortIndicator(ours->sortIndicatorSection(), ours->sortIndicatorOrder());
  frozen_view_->setSortingEnabled(isSortingEnabled());
  connect(ours, &QHeaderView::sortIndicatorChanged, theirs, [theirs](int section, Qt::SortOrder order) {
    if (theirs->sortIndicatorSection() != section || theirs->sortIndicatorOrder() != order)
      theirs->setSortIndicator(section, order);
  });
  connect(theirs, &QHeaderView::sortIndicatorChanged, ours, [ours](int section, Qt::SortOrder order) {
    if (ours->sortIndicatorSection() != section || ours->sortIndicatorOrder() != order)
      ours->setSortIndicator(section, order);
  });
  connect(ours, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (section >= frozen_) return;
    frozen_view_->setColumnWidth(section, size);
    PlaceFrozenPart();
  });
  connect(frozen_view_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_view_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(frozen_view_, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
  // The keys go to this view, whichever part was clicked.
  connect(frozen_view_, &QTableView::pressed, this, [this] { setFocus(); });
  PlaceFrozenPart();
  frozen_view_->show();
}

void ItemTableView::ShowFrozenColumnsOnly() {
  for (int c = 0; c < model()->columnCount(); ++c) {
    frozen_view_->setColumnHidden(c, c >= frozen_);
    if (c < frozen_) frozen_view_->setColumnWidth(c, columnWidth(c));
  }
  PlaceFrozenPart();
}

int ItemTableView::FrozenWidth() const {
  int width = 0;
  for (int c = 0; c < frozen_; ++c) width += columnWidth(c);
  return width;
}

void ItemTableView::PlaceFrozenPart() {
  if (frozen_view_ == nullptr) return;
  frozen_view_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), FrozenWidth(),
                            viewport()->height() + horizontalHeader()->height());
}

void ItemTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceFrozenPart();
}

// Moving left onto a column under the frozen part scrolls it out from under it.
QModelIndex ItemTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  if (action == MoveLeft && current.column() >= frozen_ &&
      visualRect(current).topLeft().x() < FrozenWidth()) {
    const int shift = visualRect(current).topLeft().x() - FrozenWidth();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
  }
  return current;
}

// The frozen columns are always in sight: only the other columns scroll sideways.
void ItemTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.column() >= frozen_) {
    QTableView::scrollTo(index, hint);
    return;
  }
  QTableView::scrollTo(model()->index(index.row(), frozen_), hint);
}

void ItemTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    emit CopyRequested();
  } else if (event->matches(QKeySequence::Paste)) {
    emit PasteRequested();
  } else if (event->matches(QKeySequence::Undo)) {
    emit UndoRequested();
  } else if (event->matches(QKeySequence::Redo) ||
             event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
    emit RedoRequested();
  } else {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
}

}  // namespace tarvex
