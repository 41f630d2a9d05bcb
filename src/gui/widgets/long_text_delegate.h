// SPDX-License-Identifier: GPL-3.0-or-later
// A list cell's painter that measures no more of a cell's text than a column can show. A text
// of a description file without end marks runs on for up to 140,000 characters; painting it
// whole would lay out all of them for every visible cell at every repaint. The cell keeps its
// whole text; only what is painted (and measured for the cell's size) is cut.
#pragma once

#include <QStyledItemDelegate>

namespace tarvex {

class LongTextDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // More characters than any column of the window is wide.
  static constexpr int kPaintedChars = 1000;

  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace tarvex
