// SPDX-License-Identifier: GPL-3.0-or-later
// The window as host of the item pages: their edits count as the window's, their conversion
// errors reach the standard error box, and a new picture number shows the row again.
#include "core/exe/records.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using EditHostTest = WindowTest;

TEST_F(EditHostTest, PageEditsCountReportErrorsAndReshowThroughTheWindow) {
  StartWithGame();
  ClickAnnotRow(6);
  ClearWithKeys("Weight");
  ASSERT_EQ(platform_.standard_errors.size(), 1);
  EXPECT_EQ(platform_.standard_errors[0], QStringLiteral("'' is not a valid integer value"));
  EXPECT_TRUE(Find("Weight")->hasFocus());
  TypeInto("Weight", QStringLiteral("300"));
  EXPECT_EQ(Doc().ReadField(kAllItemsTable, 5, 9, FieldType::kU8), 300 & 0xFF);
  EXPECT_EQ(Find<QLineEdit>("Weight")->text(), QStringLiteral("300"));
  EXPECT_GE(form_->UnsavedEdits(), 3);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());

  // A new picture number shows the item again: the weight box now shows what is stored.
  TypeInto("Picture", QStringLiteral("1"));
  EXPECT_EQ(Find<QLineEdit>("Weight")->text(), QString::number(300 & 0xFF));
  EXPECT_EQ(form_->SelectedRow(), 6);
  EXPECT_TRUE(form_->EditGuard());
}

TEST_F(EditHostTest, AltXClosesTheWindowAfterTheQuestion) {
  StartWithGame();
  TypeInto("ShortName", QStringLiteral("a"));
  platform_.QueueAnswer(MessageAnswer::kNo);
  PressKey(Qt::Key_X, Qt::AltModifier);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(platform_.PendingAnswers(), 0);
  EXPECT_EQ(form_->Document(), nullptr);
}

}  // namespace
}  // namespace tarvex
