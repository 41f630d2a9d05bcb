// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/table/item_table_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "gui/table/item_table_model.h"
#include "gui/widgets/limited_line_edit.h"
#include "gui/widgets/limited_memo.h"

namespace tarvex {

namespace {

constexpr int kMemoLines = 6;
constexpr int kMemoMinWidth = 360;

}  // namespace

ItemTableDelegate::ItemTableDelegate(const ItemTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* ItemTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  // The proxy filters and orders rows only: its columns are the model's.
  const TableColumn& col = ItemTableModel::Column(index.column());
  // The kind of the column picks the editor, and the other overrides then tell the editors apart
  // by widget class, so a new editor class needs its branch in setEditorData and setModelData as
  // well.
  if (col.kind == TableColumnKind::kList) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("ItemTableList"));
    // Entries go in unsorted: the position in the drop-down is the value the model gives and takes
    // under Qt::EditRole.
    list->addItems(model_.Entries(index.column()));
    list->setMaxVisibleItems(20);
    return list;
  }
  if (col.kind == TableColumnKind::kText) {
    QWidget* editor = nullptr;
    if (InfoOf(col.text).memo) {
      auto* memo = new LimitedMemo(kMemoMaxChars, parent);
      memo->setObjectName(QStringLiteral("ItemTableMemo"));
      memo->setFrameShape(QFrame::Box);
      editor = memo;
    } else {
      editor = new LimitedLineEdit(kNameMaxChars, parent);
      editor->setObjectName(QStringLiteral("ItemTableEdit"));
    }
    return editor;
  }
  // The model gives a number as a string under Qt::EditRole, so Qt's default editor here is a line
  // edit, which the QLineEdit branches below fill and read.
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  editor->setObjectName(QStringLiteral("ItemTableEdit"));
  return editor;
}

void ItemTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    // A stored value outside the entries comes as -1, which leaves the drop-down with nothing
    // chosen.
    list->setCurrentIndex(index.data(Qt::EditRole).toInt());
    return;
  }
  if (auto* memo = qobject_cast<LimitedMemo*>(editor)) {
    memo->ShowText(index.data(Qt::EditRole).toString());
    memo->selectAll();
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
    // With nothing chosen there is nothing to write: a stored value outside the entries survives
    // opening and closing the editor.
    if (list->currentIndex() >= 0) model->setData(index, list->currentIndex(), Qt::EditRole);
    return;
  }
  if (auto* memo = qobject_cast<LimitedMemo*>(editor)) {
    model->setData(index, memo->WindowsText(), Qt::EditRole);
    return;
  }
  if (auto* box = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, box->text(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

void ItemTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
  if (qobject_cast<LimitedMemo*>(editor) == nullptr) {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    return;
  }
  QRect area = option.rect;
  area.setWidth(std::max(area.width(), kMemoMinWidth));
  // Six lines and 8 pixels to spare: a line spacing of 16 gives 16 * 6 + 8 = 104 pixels, unless
  // the cell itself is taller.
  area.setHeight(std::max(area.height(), editor->fontMetrics().lineSpacing() * kMemoLines + 8));
  // Inside the view where it has room: a cell near the bottom or the right edge opens upwards
  // or leftwards.
  if (const QWidget* view = editor->parentWidget()) {
    // In a view 400 high, a cell spanning 380 to 399 would give a 104-pixel memo ending at 483;
    // its bottom moves to 399 and its top to 296. The max keeps the memo over a cell that itself
    // reaches past the edge.
    if (area.bottom() >= view->height()) area.moveBottom(std::max(view->height() - 1, option.rect.bottom()));
    if (area.right() >= view->width()) area.moveRight(std::max(view->width() - 1, option.rect.right()));
  }
  editor->setGeometry(area);
}

bool ItemTableDelegate::eventFilter(QObject* editor, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<LimitedMemo*>(editor) != nullptr) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & Qt::ControlModifier)) {
      auto* widget = static_cast<QWidget*>(editor);
      // The commit comes before the close, since the view answers it by reading the widget through
      // setModelData, and closing lets the view dispose of that widget.
      emit commitData(widget);
      emit closeEditor(widget, NoHint);
      // The key is consumed here, so the memo does not get it as input as well.
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace tarvex
