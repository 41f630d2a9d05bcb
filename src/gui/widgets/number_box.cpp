// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/number_box.h"

namespace tarvex {

// Keeps the box at a size worked out from its font at each call, with no typing limit set.
NumberBox::NumberBox(QWidget* parent) : LimitedLineEdit(0, parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize NumberBox::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // A font 16 pixels high adds 12 to the number's width and gives a height of 22.
  return QSize(metrics.horizontalAdvance(QStringLiteral("-25536")) + metrics.height() * 3 / 4,
               metrics.height() + 6);
}

}  // namespace tarvex
