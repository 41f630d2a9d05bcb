// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>

// Round-trips Cyrillic text through an unshown QLineEdit, which needs a live QApplication.
TEST(GuiHarness, WidgetsWorkOffscreen) {
  QLineEdit edit;
  edit.setText(QStringLiteral("Вес"));
  EXPECT_EQ(edit.text(), QStringLiteral("Вес"));
}
