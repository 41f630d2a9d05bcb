// SPDX-License-Identifier: GPL-3.0-or-later
// Driving a modal dialog that a menu entry opens: `drive` runs once the dialog is up, inside
// its own event loop; a dialog it left open is cancelled so the test never hangs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace tarvex {

template <typename Dialog>
void DriveModal(const std::function<void()>& open, const std::function<void(Dialog&)>& drive) {
  bool reached = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no modal " << Dialog::staticMetaObject.className() << " is shown";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
      return;
    }
    reached = true;
    drive(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  open();
  QApplication::processEvents();  // when nothing modal came up, the check runs here
  EXPECT_TRUE(reached);
}

}  // namespace tarvex
