// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes that show and take the numbers of the item pages: a limited line edit sized for
// a signed 16-bit number in its own font, which keeps that size in any layout.
#pragma once

#include "gui/widgets/limited_line_edit.h"

namespace tarvex {

class NumberBox : public LimitedLineEdit {
  Q_OBJECT

 public:
  explicit NumberBox(QWidget* parent = nullptr);

  // Room for a signed 16-bit number, one line high, in the box's font: the box shrinks and
  // grows with the window's font.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace tarvex
