// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/entry_sized_combo_box.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

namespace tarvex {

// The signals are those of the model the box has now. Entries must stay in this model: after a
// setModel, changes in the new one would not reach EntriesChanged.
EntrySizedComboBox::EntrySizedComboBox(QWidget* parent) : QComboBox(parent) {
  const QAbstractItemModel* entries = model();
  connect(entries, &QAbstractItemModel::rowsInserted, this, &EntrySizedComboBox::EntriesChanged);
  connect(entries, &QAbstractItemModel::rowsRemoved, this, &EntrySizedComboBox::EntriesChanged);
  connect(entries, &QAbstractItemModel::dataChanged, this, &EntrySizedComboBox::EntriesChanged);
  connect(entries, &QAbstractItemModel::modelReset, this, &EntrySizedComboBox::EntriesChanged);
  connect(entries, &QAbstractItemModel::layoutChanged, this, &EntrySizedComboBox::EntriesChanged);
}

void EntrySizedComboBox::EntriesChanged() {
  // An invalid size means "not measured": sizeHint computes it again when next asked, which
  // updateGeometry prompts the layout to do.
  hint_ = QSize();
  updateGeometry();
}

void EntrySizedComboBox::changeEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  // Dropped before the base class runs, so a size hint asked for during its handling is already
  // measured with the new font or style.
  if (type == QEvent::FontChange || type == QEvent::StyleChange) hint_ = QSize();
  QComboBox::changeEvent(event);
}

// The same steps as QComboBox takes for its size hint when it adjusts to its contents.
QSize EntrySizedComboBox::sizeHint() const {
  // Measuring goes through every entry's text, so the result is kept until something clears it.
  if (hint_.isValid()) return hint_;
  const QFontMetrics metrics = fontMetrics();
  const QSize icon = iconSize();
  bool has_icon = false;
  // A default QSize is -1 by -1, so the first entry's width always replaces it.
  QSize size;
  if (count() == 0) size.setWidth(7 * metrics.horizontalAdvance(QLatin1Char('x')));
  for (int i = 0; i < count(); ++i) {
    const bool with_icon = !itemIcon(i).isNull();
    has_icon = has_icon || with_icon;
    const int width =
        metrics.boundingRect(itemText(i)).width() + (with_icon ? icon.width() + 4 : 0);
    size.setWidth(std::max(size.width(), width));
  }
  if (minimumContentsLength() > 0) {
    const int width = minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) +
                      (has_icon ? icon.width() + 4 : 0);
    size.setWidth(std::max(size.width(), width));
  }
  // A font height of 15.2 rounds up to 16 and gives 18; a 20 pixel icon then raises that to 22.
  size.setHeight(std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
  if (has_icon) size.setHeight(std::max(size.height(), icon.height() + 2));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Up to here the size covers the contents alone; the style adds its frame and arrow.
  hint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
  return hint_;
}

}  // namespace tarvex
