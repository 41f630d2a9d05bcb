// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frame/list_area_growth.h"

#include <QEvent>
#include <QTableWidget>
#include <algorithm>

#include "gui/frame/main_window_layout.h"

namespace tarvex {

ListAreaGrowth::ListAreaGrowth(QWidget* window, QWidget* surface, const MainWindowComponents& c)
    : QObject(window), window_(window), surface_(surface), lists_{c.Annot, c.AttachesAndOther} {
  window_->installEventFilter(this);
}

void ListAreaGrowth::TakeBase() {
  list_base_ = lists_.front()->geometry();
  moving_.clear();
  for (QWidget* w : surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (std::find(lists_.begin(), lists_.end(), w) != lists_.end()) continue;
    const QRect r = w->geometry();
    const bool right = r.left() > list_base_.right();
    const bool down = r.top() > list_base_.bottom();
    if (right || down) moving_.push_back({w, right, down});
  }
  last_column_widths_.clear();
  for (QTableWidget* list : lists_)
    last_column_widths_.push_back(list->columnWidth(list->columnCount() - 1));
  window_base_ = window_->size();
  surface_base_ = surface_->size();
  applied_ = QSize(0, 0);
  Fit();
}

bool ListAreaGrowth::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize && window_base_.isValid()) Fit();
  return QObject::eventFilter(watched, event);
}

// The components move by the change of the growth, from where they stand: the item pictures
// are placed between the list and the descriptions by their own routine.
void ListAreaGrowth::Fit() {
  const QSize growth(std::max(0, window_->width() - window_base_.width()),
                     std::max(0, window_->height() - window_base_.height()));
  const QSize step = growth - applied_;
  if (step.isNull()) return;
  for (const Moving& m : moving_) {
    if (m.widget.isNull()) continue;
    m.widget->move(m.widget->pos() +
                   QPoint(m.right ? step.width() : 0, m.down ? step.height() : 0));
  }
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    lists_[i]->resize(list_base_.size() + growth);
    // The last column takes the width: the names in the item list.
    lists_[i]->setColumnWidth(lists_[i]->columnCount() - 1,
                              last_column_widths_[i] + growth.width());
  }
  surface_->setFixedSize(surface_base_ + growth);
  applied_ = growth;
}

}  // namespace tarvex
