// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/long_text_delegate.h"

namespace tarvex {

// Cuts the option's text after the base class has filled it from the model; an earlier cut would
// be overwritten.
void LongTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (option->text.size() > kPaintedChars) option->text.truncate(kPaintedChars);
}

}  // namespace tarvex
