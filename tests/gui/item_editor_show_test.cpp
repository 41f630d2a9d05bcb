// SPDX-License-Identifier: GPL-3.0-or-later
// Showing an item: which groups it enables, what it empties, that it never writes or
// counts, and that edits reach the record the item's band gives.
#include "item_editor_fixture.h"

namespace tarvex::testing {
namespace {

constexpr const char* kGroups[] = {"CommonProp", "ItemProperties", "WeaponTab1", "WeaponTab2",
                                   "ArmorTab",   "ExplosiveTab",   "AttachTab",  "AmmoTab"};

TEST_F(ItemEditorTest, EveryGroupStartsDisabledWithItsStartTexts) {
  for (const char* g : kGroups) EXPECT_FALSE(Group(g)->isEnabled()) << g;
  EXPECT_EQ(Box("Progress")->text(), QStringLiteral("1"));
  EXPECT_EQ(Box("Range")->text(), QStringLiteral("100"));
  EXPECT_EQ(Box("ClipSizeW")->text(), QStringLiteral("1"));
  EXPECT_EQ(Box("Weight")->text(), QStringLiteral("0"));
  EXPECT_EQ(Group("AttachTab")->title(),
            QStringLiteral("Возможность установки указанных устройств на выбранное оружие"));
}

TEST_F(ItemEditorTest, ShowingItemsWritesAndCountsNothing) {
  editor_->SetAmmoTypeNames({QStringLiteral("9mm")});
  const Bytes before = doc_.ExeImage;
  for (int item = 0; item < 351; ++item) Select(item);
  SelectSoundRow(352);
  Select(5);
  Select(5);  // the same item again: no text changes at all
  EXPECT_EQ(doc_.ExeImage, before);
  EXPECT_EQ(host_.edits, 0);
  EXPECT_TRUE(host_.errors.isEmpty());
  EXPECT_EQ(host_.reshows, 0);
}

// While the window holds the guard clear (opening, switching lists), the user's actions
// in the controls write nothing and count nothing.
TEST_F(ItemEditorTest, HandlersDoNothingWhileTheGuardIsClear) {
  Select(20);
  host_.guard = false;
  const Bytes before = doc_.ExeImage;
  Type("Weight", QStringLiteral("12"));
  Clear("Price");
  ClickArrow("UpDnDur", true);
  Tick("ItemMetal");
  Choose("ItemClass", 3);
  OpenPage("WeaponTab1");
  Type("FireRate", QStringLiteral("4"));
  Type("Picture", QStringLiteral("9"));
  Choose("WeaponType", 2);
  EXPECT_EQ(doc_.ExeImage, before);
  EXPECT_EQ(host_.edits, 0);
  EXPECT_TRUE(host_.errors.isEmpty());
  EXPECT_EQ(host_.reshows, 0);
}

struct BandCase {
  int item;
  const char*
      enabled;  // class groups enabled, first letters: W weapon, A armour, E explosive, M ammo
};

// Readable case names in the test list.
void PrintTo(const BandCase& c, std::ostream* os) { *os << "item " << c.item; }

class BandTest : public ItemEditorTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandTest, GroupsFollowTheItemNumberBand) {
  const BandCase& c = GetParam();
  Select(69);  // fill every weapon control first, so emptying shows
  Select(c.item);
  const std::string on = c.enabled;
  const bool weapon = on.find('W') != std::string::npos;
  EXPECT_TRUE(Group("CommonProp")->isEnabled());
  EXPECT_TRUE(Group("ItemProperties")->isEnabled());
  EXPECT_EQ(Group("WeaponTab1")->isEnabled(), weapon);
  EXPECT_EQ(Group("WeaponTab2")->isEnabled(), weapon);
  EXPECT_EQ(Group("AttachTab")->isEnabled(), weapon);
  EXPECT_EQ(Group("ArmorTab")->isEnabled(), on.find('A') != std::string::npos);
  EXPECT_EQ(Group("ExplosiveTab")->isEnabled(), on.find('E') != std::string::npos);
  EXPECT_EQ(Group("AmmoTab")->isEnabled(), on.find('M') != std::string::npos);

  // Every text box and list of a disabled class group is empty, except the shop's rate.
  for (const char* g : {"WeaponTab1", "WeaponTab2", "ArmorTab", "ExplosiveTab", "AmmoTab"}) {
    QGroupBox* group = Group(g);
    if (group->isEnabled()) continue;
    for (NumberBox* box : group->findChildren<NumberBox*>()) {
      if (box->objectName() == QLatin1String("MirandoFireRate")) continue;
      EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    }
    for (QComboBox* list : group->findChildren<QComboBox*>())
      EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Items, BandTest,
                         ::testing::Values(BandCase{0, ""}, BandCase{1, "W"}, BandCase{69, "W"},
                                           BandCase{70, ""}, BandCase{71, "M"}, BandCase{129, "M"},
                                           BandCase{130, ""}, BandCase{131, "E"},
                                           BandCase{159, "E"}, BandCase{160, ""},
                                           BandCase{161, "A"}, BandCase{199, "A"},
                                           BandCase{200, ""}, BandCase{350, ""}));

TEST_F(ItemEditorTest, SoundRowDisablesEveryItemGroup) {
  Select(30);
  SelectSoundRow(352);
  for (const char* g : kGroups) EXPECT_FALSE(Group(g)->isEnabled()) << g;
  EXPECT_EQ(Box("Damage")->text(), QString());
  Select(30);
  EXPECT_TRUE(Group("CommonProp")->isEnabled());
  EXPECT_TRUE(Group("WeaponTab1")->isEnabled());
}

// The first and last item of each band edit the record at the index counted from the
// table's first item: offsets worked out here from the build's table offsets, for builds
// with different table places.
TEST_F(ItemEditorTest, BandEndsEditTheirOwnRecord) {
  const struct {
    int item;
    const char* box;
    TableEntry table;
    std::size_t record_size;
    std::size_t index;
    std::size_t field;
  } cases[] = {
      {1, "Damage", kWeaponsTable, 26, 1, 8},
      {69, "Damage", kWeaponsTable, 26, 69, 8},
      {69, "MirandoFireRate", kShopFireRateTable, 2, 69, 0},
      {71, "ClipSizeA", kAmmoClipsTable, 3, 0, 1},
      {129, "ClipSizeA", kAmmoClipsTable, 3, 58, 1},
      {131, "ExpDamage", kExplosivesTable, 7, 0, 1},
      {159, "Animation", kExplosivesTable, 7, 28, 6},
      {161, "ArmourStr", kArmourTable, 3, 0, 1},
      {199, "ArmourDur", kArmourTable, 3, 38, 2},
      {0, "Weight", kAllItemsTable, 20, 0, 9},
      {350, "MirandoStock", kStockTable, 2, 350, 0},
  };
  for (int build : {0, 1, 2, 17, 20}) {
    doc_ = MakeTestDocument(build);
    for (const auto& c : cases) {
      Select(c.item);
      OpenPage(Box(c.box)->parentWidget()->objectName().toUtf8().constData());
      const std::size_t at =
          BuildTable[build].table_offsets[c.table] + c.index * c.record_size + c.field;
      doc_.ExeImage[at] = 0;
      const Bytes before = doc_.ExeImage;
      Type(c.box, QStringLiteral("9"));
      EXPECT_EQ(doc_.ExeImage[at], 9) << c.box << " of item " << c.item << ", build " << build;
      for (std::size_t changed : ChangedBytes(before))
        EXPECT_TRUE(changed == at || (c.table == kShopFireRateTable && changed == at + 1))
            << c.box << " of item " << c.item << " wrote at " << changed;
    }
  }
}

// Box typed into while the selection is on an item outside the box's band: nothing can be
// written to a record the item does not have.
TEST_F(ItemEditorTest, ClassEditsNeedAnItemOfTheBand) {
  Select(10);
  OpenPage("WeaponTab1");
  host_.selected_row = 200 + 1;  // the selection moved without the groups being shown again
  const Bytes before = doc_.ExeImage;
  Type("Damage", QStringLiteral("5"));
  host_.selected_row = 352;  // a sound row
  Type("Weight", QStringLiteral("5"));
  Tick("ItemMetal");
  EXPECT_EQ(doc_.ExeImage, before);
  EXPECT_EQ(host_.edits, 0);
}

}  // namespace
}  // namespace tarvex::testing
