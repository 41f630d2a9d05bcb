// SPDX-License-Identifier: GPL-3.0-or-later
// The standard error box as the Qt platform and the application show it: it belongs to the
// main window (above it, not modal, without the focus) and closes with it, so closing the
// window leaves nothing shown that would keep the program running.
#include "gui/frame/standard_error_box.h"

#include <QMessageBox>
#include <QPointer>

#include "window_fixture.h"

namespace tarvex {
namespace {

using StandardErrorBoxTest = WindowTest;

TEST_F(StandardErrorBoxTest, BelongsToTheMainWindowAndClosesWithIt) {
  StartWindow();
  ShowApplicationError(QStringLiteral("'x' is not a valid integer value"));
  ShowApplicationError(QStringLiteral("'y' is not a valid integer value"));
  const QList<QMessageBox*> boxes = form_->findChildren<QMessageBox*>();
  ASSERT_EQ(boxes.size(), 1) << "one box at a time";
  QPointer<QMessageBox> box = boxes.front();
  EXPECT_EQ(box->text(), QStringLiteral("'y' is not a valid integer value"));
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isWindow()) << "a window of its own, kept above the main window";
  EXPECT_FALSE(box->isModal());
  EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));

  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 1000)) << "the box is closed";
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(w->isVisible()) << w->metaObject()->className() << " still shown";
  }
}

}  // namespace
}  // namespace tarvex
