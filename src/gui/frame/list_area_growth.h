// SPDX-License-Identifier: GPL-3.0-or-later
// A window larger than its design size gives the room to the lists: the item list and the
// second view grow by the extra width and height, and every component right of them or below
// them moves along. At the design size, or smaller (the window then scrolls), every component
// keeps its bounds.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QTableWidget;
class QWidget;

namespace tarvex {

struct MainWindowComponents;

class ListAreaGrowth : public QObject {
 public:
  // `surface` holds the components of `c` inside `window`.
  ListAreaGrowth(QWidget* window, QWidget* surface, const MainWindowComponents& c);

  // Takes the window's size and the components' bounds as they stand as the base (once built,
  // and scaled for a small screen), then fits them to the window.
  void TakeBase();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;  // the window's resizes

 private:
  void Fit();

  struct Moving {
    QPointer<QWidget> widget;
    bool right, down;  // it lies right of the lists, below them
  };
  QWidget* window_;
  QWidget* surface_;
  std::vector<QTableWidget*> lists_;
  std::vector<int> last_column_widths_;
  std::vector<Moving> moving_;
  QRect list_base_;
  QSize window_base_;
  QSize surface_base_;
  QSize applied_;  // the growth the components stand at
};

}  // namespace tarvex
