// SPDX-License-Identifier: GPL-3.0-or-later
// What a user does to the item pages' controls, shared by the page tests and the tests
// through the real window.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "gui/widgets/number_box.h"
#include "gui/widgets/up_down.h"

namespace tarvex::testing {

// Selects the whole text and types over it, one key at a time.
inline void TypeOver(NumberBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

inline void PressArrow(UpDown* spin, bool up) {
  QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
}

// Opens the list and clicks the entry.
inline void ChooseEntry(QComboBox* list, int entry) {
  list->showPopup();
  QAbstractItemView* view = list->view();
  const QRect rect = view->visualRect(view->model()->index(entry, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  if (view->isVisible()) list->hidePopup();
}

// Clicks the tick mark of a check box.
inline void TickBox(QCheckBox* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Clicks the tab of the page that holds `control`.
inline void ClickTabOf(QTabWidget* pages, QWidget* control) {
  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->widget(i)->isAncestorOf(control)) continue;
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
  }
}

}  // namespace tarvex::testing
