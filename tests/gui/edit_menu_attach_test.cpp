// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo over the attachment edit paths: the weapon page's device lists (the fit
// matrix) and the second view's row editor (the relation tables in the image).
#include <QAction>

#include "attach_fixture.h"
#include "core/game/document_bytes.h"

namespace tarvex {
namespace {

using EditMenuAttachTest = AttachWindowTest;

TEST_F(EditMenuAttachTest, DeviceFitsAndSecondViewEditsUndoAndRedo) {
  StartWithGame({.build = 0});
  const DocumentBytes original = SnapshotOf(Doc());
  ClickAnnotRow(6);  // weapon 5
  const int bipod = DeviceList("Bipod")->currentIndex();
  ChooseDevice("Bipod", bipod == 1 ? 0 : 1);
  QApplication::processEvents();
  EnterSecondView();
  ClickOtherRow(60);
  const QString cell = GridText(60, 3);
  TypeIntoField(3, QStringLiteral("12"));
  QApplication::processEvents();
  const DocumentBytes edited = SnapshotOf(Doc());
  auto* undo = Find<QAction>("MI_E_Undo");
  auto* redo = Find<QAction>("MI_E_Redo");

  ReturnToItems();
  undo->trigger();  // the second view's step: that view and row come back
  EXPECT_TRUE(Find("Annot")->isHidden());
  EXPECT_EQ(form_->SelectedOtherRow(), 60);
  EXPECT_EQ(GridText(60, 3), cell);
  EXPECT_EQ(Field(3)->text(), cell);
  undo->trigger();  // the device fit: the item view and the weapon again
  EXPECT_FALSE(Find("Annot")->isHidden());
  EXPECT_EQ(form_->SelectedRow(), 6);
  EXPECT_EQ(DeviceList("Bipod")->currentIndex(), bipod);
  const DocumentBytes undone = SnapshotOf(Doc());
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE(undone[b] == original[b]) << int(b);

  redo->trigger();
  redo->trigger();
  const DocumentBytes redone = SnapshotOf(Doc());
  for (DocBuffer b : kDocBuffers) EXPECT_TRUE(redone[b] == edited[b]) << int(b);
  EXPECT_EQ(GridText(60, 3), QStringLiteral("12"));
}

// The patch and an "Интегрирован" choice undone and redone: the integrable lists offer the third
// entry exactly while the image holds the patch, and show the weapon as its bytes stand.
TEST_F(EditMenuAttachTest, UndoingThePatchTakesTheIntegratedChoiceAway) {
  StartWithGame({.build = kBukaBuild});
  ClickAnnotRow(12);
  platform_.QueueAnswer(MessageAnswer::kYes);
  PatchMenuItem()->trigger();
  QApplication::processEvents();  // the patch is a step of its own
  ClickAnnotRow(13);
  ClickAnnotRow(12);
  ChooseDevice("Bipod", 2);
  QApplication::processEvents();
  const int weapon = form_->SelectedRow() - 1;
  ASSERT_NE(WeaponMask(weapon), 0);
  auto* undo = Find<QAction>("MI_E_Undo");
  auto* redo = Find<QAction>("MI_E_Redo");

  undo->trigger();  // the choice
  EXPECT_EQ(DeviceList("Bipod")->count(), 3);
  EXPECT_LT(DeviceList("Bipod")->currentIndex(), 2);
  undo->trigger();  // the patch
  EXPECT_FALSE(form_->PatchInstalled());
  EXPECT_EQ(DeviceList("Bipod")->count(), 2);
  EXPECT_GE(DeviceList("Bipod")->currentIndex(), 0) << "the weapon is shown again";

  redo->trigger();
  EXPECT_TRUE(form_->PatchInstalled());
  EXPECT_EQ(DeviceList("Bipod")->count(), 3);
  redo->trigger();
  EXPECT_EQ(DeviceList("Bipod")->currentIndex(), 2);
}

}  // namespace
}  // namespace tarvex
