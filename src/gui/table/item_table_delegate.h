// SPDX-License-Identifier: GPL-3.0-or-later
// The item table's editors: a number cell is typed into an edit box, a list cell offers its
// entries in a drop-down list, as the pages' controls do; flag cells are check boxes ticked
// in place. A name is typed into a name box and a description into a multi-line memo, each
// with its control's typed length limit. Enter (or Tab, or leaving the cell) commits, Escape
// cancels; in a description Enter starts a new line and Ctrl+Enter commits.
#pragma once

#include <QStyledItemDelegate>

namespace tarvex {

class ItemTableModel;

class ItemTableDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  ItemTableDelegate(const ItemTableModel& model, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  // A description's memo opens taller and wider than its cell.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  const ItemTableModel& model_;
};

}  // namespace tarvex
