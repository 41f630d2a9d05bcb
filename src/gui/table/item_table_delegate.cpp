#include "gui/table/item_table_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "gui/table/item_table_model.h"

namespace tarvex {

ItemTableDelegate::ItemTableDelegate(const ItemTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* ItemTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  // The proxy filters and orders rows only: its columns are the model's.
  const TableColumn& col = ItemTableModel::Column(index.column());
  if (col.kind == TableColumnKind::kList) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("ItemTableList"));
    list->addItems(model_.Entries(index.column()));
    list->setMaxVisibleItems(20);
    return list;
  }
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  editor->setObjectName(QStringLiteral("ItemTableEdit"));
  return editor;
}

void ItemTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    list->setCurrentIndex(index.data(Qt::EditRole).toInt());
    return;
  }
  if (auto* box = qobject_cast<QLineEdit*>(editor)) {
    // Typing into a cell replaces its text; F2 keeps it for changing.
    box->setText(index.data(Qt::EditRole).toString());
    box->selectAll();
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void ItemTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    if (list->currentIndex() >= 0) model->setData(index, list->currentIndex(), Qt::EditRole);
    return;
  }
  if (auto* box = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, box->text(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace tarvex
