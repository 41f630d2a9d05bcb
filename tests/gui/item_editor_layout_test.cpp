// SPDX-License-Identifier: GPL-3.0-or-later
// Every control sits inside its group and every group's contents fit the design sizes of
// CommonProp and the page control. With TARVEX_SCREENSHOT_DIR set, each page is also
// saved as a PNG with an item of its band shown, for looking at.
#include <QDir>
#include <QLabel>

#include "item_editor_fixture.h"
#include "layout_fit.h"

namespace tarvex::testing {
namespace {

// At the design size of CommonProp and PageControl1 with the window's 12-pixel font.
TEST_F(ItemEditorTest, ControlsFitInsideTheirGroups) {
  SKIP_LAYOUT_WITHOUT_FONTS();
  Select(1);
  for (const char* name : kLaidOutGroups) {
    OpenPage(name);
    ExpectControlsFit(Group(name));
    ExpectCaptionsClearOfTheirFields(Group(name), 6);
  }
  ExpectAllTabsInSight(pages_);
}

TEST_F(ItemEditorTest, EveryBoxHasItsArrowsAndLabelInItsGroup) {
  for (NumberBox* box : window_.findChildren<NumberBox*>()) {
    const QString name = box->objectName();
    UpDown* spin = nullptr;
    for (UpDown* s : window_.findChildren<UpDown*>())
      if (s->Buddy() == box) spin = s;
    ASSERT_NE(spin, nullptr) << name.toStdString();
    EXPECT_TRUE(spin->objectName().startsWith(QLatin1String("UpDn")));
    EXPECT_EQ(spin->parentWidget(), box->parentWidget());
    auto* label = box->parentWidget()->findChild<QLabel*>(name + QLatin1String("Caption"));
    ASSERT_NE(label, nullptr) << name.toStdString();
    EXPECT_EQ(label->buddy(), box);
  }
}

TEST_F(ItemEditorTest, PagesForLookingAt) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the pages";
  editor_->SetAmmoTypeNames(
      {QStringLiteral("9mm"), QStringLiteral("5.45mm"), QStringLiteral(".50 BMG")});
  const struct {
    int page;
    int item;
  } shots[] = {{0, 12}, {1, 12}, {2, 12}, {3, 170}, {4, 140}, {5, 12}, {6, 80}};
  // Figures an item of each band might have, so that every list shows an entry.
  const struct {
    TableEntry table;
    int item, offset;
    FieldType type;
    std::int64_t value;
  } figures[] = {
      {kAllItemsTable, 12, 0, FieldType::kU32, 2},
      {kAllItemsTable, 12, 5, FieldType::kU8, 3},
      {kWeaponsTable, 12, 0, FieldType::kU8, 1},
      {kWeaponsTable, 12, 1, FieldType::kU8, 2},
      {kWeaponsTable, 12, 2, FieldType::kU8, 1},
      {kWeaponsTable, 12, 4, FieldType::kU8, 23},
      {kWeaponsTable, 12, 22, FieldType::kU16, 100},
      {kWeaponsTable, 12, 24, FieldType::kU16, 106},
      {kShopFireRateTable, 12, 0, FieldType::kI16, -25536},
      {kAllItemsTable, 170, 0, FieldType::kU32, 0x800},
      {kArmourTable, 170, 0, FieldType::kU8, 1},
      {kAllItemsTable, 140, 0, FieldType::kU32, 0x100},
      {kExplosivesTable, 140, 0, FieldType::kU8, 5},
      {kAllItemsTable, 80, 0, FieldType::kU32, 0x400},
      {kAmmoClipsTable, 80, 0, FieldType::kU8, 3},
      {kAmmoClipsTable, 80, 2, FieldType::kU8, 9},
  };
  for (const auto& f : figures) Poke(f.table, f.item, f.offset, f.type, f.value);
  QDir().mkpath(dir);
  for (const auto& s : shots) {
    Select(s.item);
    pages_->setCurrentIndex(s.page);
    QApplication::processEvents();
    const QRect area = common_->geometry().united(pages_->geometry()).adjusted(-4, -4, 4, 4);
    const QString file = QStringLiteral("%1/page%2_item%3.png").arg(dir).arg(s.page).arg(s.item);
    EXPECT_TRUE(window_.grab(area).save(file)) << file.toStdString();
  }
}

}  // namespace
}  // namespace tarvex::testing
