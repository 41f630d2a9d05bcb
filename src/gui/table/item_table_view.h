// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the item table window: a spreadsheet's keys on top of the view's own, and the
// item number and short name kept in sight on the left while the other columns scroll.
#pragma once

#include <QTableView>

namespace tarvex {

class ItemTableView : public QTableView {
  Q_OBJECT

 public:
  // The first `frozen` columns stay on the left when the view scrolls sideways.
  ItemTableView(int frozen, QWidget* parent);

  // After the model and the selection model are set: the frozen part takes the same ones.
  void SetUpFrozenColumns();
  QTableView* FrozenPart() const { return frozen_view_; }

 signals:
  void CopyRequested();
  void PasteRequested();
  void UndoRequested();
  void RedoRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void ShowFrozenColumnsOnly();
  int FrozenWidth() const;
  void PlaceFrozenPart();

  int frozen_;
  QTableView* frozen_view_ = nullptr;
};

}  // namespace tarvex
