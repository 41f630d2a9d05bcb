// SPDX-License-Identifier: GPL-3.0-or-later
// The item pages inside the real window: rows of Annot clicked, pages chosen by their
// tabs, edits typed and chosen, and the saved executable read back.
#include <QDir>
#include <QGroupBox>
#include <QTabBar>

#include "core/attach/relation_tables.h"
#include "core/exe/records.h"
#include "item_editor_actions.h"
#include "window_fixture.h"

namespace tarvex {
namespace {

using testing::ChooseEntry;
using testing::ClickTabOf;
using testing::PressArrow;
using testing::TickBox;
using testing::TypeOver;

// Works the item pages of the real window on a generated game: a row of Annot is clicked, controls
// found by name are typed into, chosen from or ticked, and the outcome is compared with the
// document's executable image or, after saving, with the file on disk. Type and Choose bring the
// control's page to the front before touching it. Edits apply to the item of the selected row, so
// a row must be clicked first; a row's number is its item's number plus one.
class ItemPagesInWindowTest : public WindowTest {
 public:
  QTabWidget* Pages() const { return Find<QTabWidget>("PageControl1"); }
  NumberBox* Box(const char* name) const { return Find<NumberBox>(name); }
  bool Enabled(const char* group) const { return Find<QGroupBox>(group)->isEnabled(); }
  void Type(const char* box, const QString& text) {
    ClickTabOf(Pages(), Box(box));
    TypeOver(Box(box), text);
  }
  void Choose(const char* list, int entry) {
    auto* l = Find<QComboBox>(list);
    ClickTabOf(Pages(), l);
    ChooseEntry(l, entry);
  }
};

TEST_F(ItemPagesInWindowTest, ClickedRowsShowTheirBandAndWriteNothing) {
  StartWithGame();
  // A copy, so that it still holds the old bytes when compared after all the clicks.
  const Bytes before = Doc().ExeImage;
  // Most groups are tried with two rows far apart, such as 2 and 70 for weapons, to cover a
  // stretch of items and not just one.
  const struct {
    int row;
    const char* enabled;  // the one class group enabled, or ""
    const char* box;      // a box of that group, with its field
    TableEntry table;
    int offset;
  } rows[] = {
      {1, "", "Weight", kAllItemsTable, 9},
      {2, "WeaponTab1", "Damage", kWeaponsTable, 8},
      {70, "WeaponTab2", "ReloadDelay", kWeaponsTable, 14},
      {71, "", "Price", kAllItemsTable, 12},
      {72, "AmmoTab", "ClipSizeA", kAmmoClipsTable, 1},
      {130, "AmmoTab", "ClipSizeA", kAmmoClipsTable, 1},
      {132, "ExplosiveTab", "ExpDamage", kExplosivesTable, 1},
      {160, "ExplosiveTab", "Stability", kExplosivesTable, 5},
      {162, "ArmorTab", "ArmourStr", kArmourTable, 1},
      {200, "ArmorTab", "ArmourDur", kArmourTable, 2},
      {201, "", "SpecOffset", kAllItemsTable, 4},
      {351, "", "Size", kAllItemsTable, 10},
  };
  for (const auto& r : rows) {
    ClickAnnotRow(r.row);
    const int item = r.row - 1;
    EXPECT_EQ(form_->SelectedRow(), r.row);
    EXPECT_TRUE(Enabled("CommonProp"));
    for (const char* g : {"WeaponTab1", "ArmorTab", "ExplosiveTab", "AmmoTab"}) {
      // A row naming WeaponTab2 only says that its box belongs there. WeaponTab2 is not in this
      // loop, so such a row expects WeaponTab1 to be enabled.
      const bool want =
          std::string_view(r.enabled) == g ||
          (std::string_view(r.enabled) == "WeaponTab2" && std::string_view(g) == "WeaponTab1");
      EXPECT_EQ(Enabled(g), want) << "row " << r.row << " " << g;
    }
    // The expected text comes from the document at that table and offset, so the test does not
    // depend on the generated values.
    const auto value = Doc().ReadField(r.table, item, r.offset, FieldType::kU8);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(Box(r.box)->text(), QString::number(*value)) << "row " << r.row << " " << r.box;
  }
  // The row after the last item tried, 351, has nothing to edit: even CommonProp, enabled for
  // every row above, is now disabled.
  ClickAnnotRow(352);
  for (const char* g : {"CommonProp", "ItemProperties", "WeaponTab1", "WeaponTab2", "ArmorTab",
                        "ExplosiveTab", "AttachTab", "AmmoTab"}) {
    EXPECT_FALSE(Enabled(g)) << g;
  }
  // Filling the boxes changes their text just as typing does. The image, the edit count and the
  // Save button together show that none of it was taken for an edit.
  EXPECT_EQ(Doc().ExeImage, before);
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  EXPECT_FALSE(Find("SaveBn")->isEnabled());
}

TEST_F(ItemPagesInWindowTest, CalibreListsHoldTheGamesAmmunitionTypes) {
  StartWithGame();
  const int count = AmmoTypeCount(Doc().Build());
  ASSERT_GT(count, 0);
  for (const char* name : {"AmmoType", "ClipType"}) {
    auto* list = Find<QComboBox>(name);
    // Entry 0 is blank, so the list has one entry more than the game has types, and a type's
    // number is also its index.
    EXPECT_EQ(list->count(), count + 1) << name;
    EXPECT_EQ(list->itemText(0), QString()) << name;
    EXPECT_FALSE(list->itemText(1).isEmpty()) << name;
  }
  ClickAnnotRow(13);
  const auto calibre = Doc().ReadField(kWeaponsTable, 12, 2, FieldType::kU8);
  // The stored byte is used as the index directly. A value above count, or a field that cannot be
  // read, must show as no selection, -1.
  const int shown = calibre && *calibre <= count ? static_cast<int>(*calibre) : -1;
  EXPECT_EQ(Find<QComboBox>("AmmoType")->currentIndex(), shown);
}

// Edits on every page, saved with Ctrl+S, are in the file at the records of their items.
TEST_F(ItemPagesInWindowTest, EditsOnEveryPageReachTheSavedExecutable) {
  const SyntheticGame game = StartWithGame();
  ClickAnnotRow(13);  // item 12, a weapon
  Type("FireRate", QStringLiteral("4"));
  Choose("ReloadSound", 5);
  Type("MirandoFireRate", QStringLiteral("-999"));
  ClickAnnotRow(171);  // item 170, armour
  Choose("ArmourType", 3);
  ClickAnnotRow(141);  // item 140, explosive
  Type("Animation", QStringLiteral("20"));
  ClickAnnotRow(81);  // item 80, a magazine
  Choose("ClipKind", 5);
  ClickAnnotRow(1);  // item 0
  ClickTabOf(Pages(), Find("ItemMetal"));
  // Read before the click, so the saved bit can be checked as the opposite without assuming how
  // the item was generated.
  const bool metal = Find<QCheckBox>("ItemMetal")->isChecked();
  TickBox(Find<QCheckBox>("ItemMetal"));
  PressArrow(Find<UpDown>("UpDnDur"), false);
  // Taken from the document after the arrow press; the saved byte must match it below.
  const auto durability = Doc().ReadField(kAllItemsTable, 0, 15, FieldType::kI8);
  EXPECT_TRUE(Find("SaveBn")->isEnabled());
  // Typing counts once per keystroke, while a choice, a tick or an arrow press counts once. In
  // order of the edits: "4", ReloadSound, "-999", ArmourType, "20", ClipKind, the tick and the
  // arrow, 12 in all.
  EXPECT_EQ(form_->UnsavedEdits(), 1 + 1 + 4 + 1 + 2 + 1 + 1 + 1);

  SaveWithCtrlS();
  EXPECT_EQ(form_->UnsavedEdits(), 0);
  const Bytes saved = FileBytes(game.exe_path);
  ASSERT_EQ(saved.size(), Doc().ExeImage.size());
  const GameBuild& build = BuildTable[form_->Document()->BuildIndex];
  // Reads raw bytes of the saved file at the record's computed place, so these checks do not go
  // through the document's ReadField.
  auto at = [&](TableEntry t, int item, int offset) {
    return saved[RecordOffset(build, t, item) + static_cast<std::size_t>(offset)];
  };
  // The weapon record holds 23 and the 16-bit value 104, not the typed 4 or the chosen entry 5:
  // both controls convert between what they show and what is stored.
  EXPECT_EQ(at(kWeaponsTable, 12, 4), 23);
  EXPECT_EQ(at(kWeaponsTable, 12, 22), 104);
  EXPECT_EQ(at(kWeaponsTable, 12, 23), 0);
  // -999 as a 16-bit two's complement number is 0xFC19, stored low byte first.
  EXPECT_EQ(at(kShopFireRateTable, 12, 0), 0x19);
  EXPECT_EQ(at(kShopFireRateTable, 12, 1), 0xFC);
  // List entry 3 is stored as 4, so the index is not the stored value; likewise entry 5 of
  // ClipKind is stored as 9 below.
  EXPECT_EQ(at(kArmourTable, 170, 0), 4);
  EXPECT_EQ(at(kExplosivesTable, 140, 6), 20);
  EXPECT_EQ(at(kAmmoClipsTable, 80, 2), 9);
  EXPECT_EQ(((at(kAllItemsTable, 0, 18) >> 3) & 1) != 0, !metal);
  ASSERT_TRUE(durability.has_value());
  EXPECT_EQ(static_cast<std::int8_t>(at(kAllItemsTable, 0, 15)), *durability);
}

TEST_F(ItemPagesInWindowTest, ConversionErrorKeepsTheFocusInTheClassBox) {
  StartWithGame();
  ClickAnnotRow(162);  // item 161, armour
  const Bytes before = Doc().ExeImage;
  Type("ArmourDur", QStringLiteral("x"));
  ASSERT_EQ(platform_.standard_errors.size(), 1);
  EXPECT_EQ(platform_.standard_errors[0], QStringLiteral("'x' is not a valid integer value"));
  EXPECT_TRUE(Box("ArmourDur")->hasFocus());
  EXPECT_EQ(Doc().ExeImage, before);
  // The keystroke is counted although its text could not be converted and the image did not
  // change.
  EXPECT_EQ(form_->UnsavedEdits(), 1);
}

TEST_F(ItemPagesInWindowTest, ClickingTheSelectedRowShowsTheStoredValuesAgain) {
  StartWithGame();
  ClickAnnotRow(4);  // item 3
  const QString stored = Box("Weight")->text();
  Type("Weight", QStringLiteral("x"));
  ASSERT_EQ(Box("Weight")->text(), QStringLiteral("x"));
  Type("Price", QStringLiteral("70000"));  // low 16 bits 4464 are stored, the box shows 70000
  ClickAnnotRow(4);
  EXPECT_EQ(Box("Weight")->text(), stored);
  EXPECT_EQ(Box("Price")->text(), QStringLiteral("4464"));
  // One for "x" and five for "70000".
  EXPECT_EQ(form_->UnsavedEdits(), 6);  // one per keystroke; showing counts nothing
}

// With TARVEX_SCREENSHOT_DIR set, saves the window with each page in front and an item of
// its band shown.
TEST_F(ItemPagesInWindowTest, PagesInTheWindowForLookingAt) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TARVEX_SCREENSHOT_DIR to save the pages";
  StartWithGame();
  QDir().mkpath(dir);
  const struct {
    // Page 1 is taken twice, with rows 13 and 171; the row in the file name keeps the two pictures
    // apart.
    int page;
    int row;
  } shots[] = {{0, 13}, {1, 13}, {2, 13}, {3, 171}, {4, 141}, {6, 81}, {1, 171}};
  for (const auto& s : shots) {
    ClickAnnotRow(s.row);
    QTabBar* bar = Pages()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(s.page).center());
    // Lets the page change and its repainting finish before the window is grabbed.
    QApplication::processEvents();
    const QString file =
        QStringLiteral("%1/window_page%2_row%3.png").arg(dir).arg(s.page).arg(s.row);
    EXPECT_TRUE(form_->grab().save(file)) << file.toStdString();
  }
}

}  // namespace
}  // namespace tarvex
