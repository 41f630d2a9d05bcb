// SPDX-License-Identifier: GPL-3.0-or-later
// With TARVEX_SCREENSHOT_DIR set, the window is saved as PNGs for looking at: the second view
// with a Combine2 row selected, and the weapon page of a weapon with the patch installed.
#include <QDir>

#include "attach_fixture.h"

namespace tarvex {
namespace {

using AttachScreenshots = AttachWindowTest;

TEST_F(AttachScreenshots, WindowForLookingAt) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the window";
  QDir().mkpath(dir);

  StartWithGame({.build = kBukaBuild});
  EnterSecondView();
  const int row = RowOf(AttachRowKind::kCombine2, 4);
  ClickOtherRow(row);
  QApplication::processEvents();
  EXPECT_TRUE(form_->grab().save(dir + QStringLiteral("/second_view_combine2.png")));

  platform_.QueueAnswer(MessageAnswer::kYes);
  PatchMenuItem()->trigger();
  ReturnToItems();
  ClickAnnotRow(12);
  ChooseDevice("Silencer", 2);
  ChooseDevice("Bipod", 2);
  ClickAnnotRow(13);
  ClickAnnotRow(12);
  QApplication::processEvents();
  EXPECT_TRUE(form_->grab().save(dir + QStringLiteral("/weapon_page_patched.png")));
}

}  // namespace
}  // namespace tarvex
