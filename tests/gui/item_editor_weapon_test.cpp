// SPDX-License-Identifier: GPL-3.0-or-later
// The two weapon pages: boxes, the rate of fire, the shop's quoted rate and the lists.
#include "item_editor_fixture.h"

namespace tarvex::testing {
namespace {

using B = std::vector<std::uint8_t>;
constexpr TableEntry kWeapons = kWeaponsTable;

class WeaponTypingTest : public ItemEditorTest, public ::testing::WithParamInterface<TypedCase> {};

// Only items 1 to 69 enable the weapon groups, so each case uses an item of that band.
// ExpectTyping brings the page that holds the box to the front before typing.
TEST_P(WeaponTypingTest, StoresTheLowBitsAndShowsThemAgain) { ExpectTyping(GetParam()); }

// Two-byte fields are stored low byte first: 9999 is 0x270F. Accuracy reads back signed, so 0x80
// shows -128. FireRate stores 90 divided by the typed number, rounded: 90 / 4 is 22.5 and stores
// 23, while 0 stores 0. For -5 the quotient -18 is cut to the byte 0xEE, or 238, and when shown
// again 90 / 238 rounds to 0.
INSTANTIATE_TEST_SUITE_P(
    Boxes, WeaponTypingTest,
    ::testing::Values(TypedCase{"Damage", 1, "300", kWeapons, 8, B{44}, "44"},
                      TypedCase{"Range", 69, "9999", kWeapons, 12, B{0x0F, 0x27}, "9999"},
                      TypedCase{"ReadyTime", 20, "25", kWeapons, 3, B{25}, "25"},
                      TypedCase{"BurstSize", 20, "6", kWeapons, 5, B{6}, "6"},
                      TypedCase{"BurstPen", 20, "12", kWeapons, 6, B{12}, "12"},
                      TypedCase{"Prestige", 20, "99", kWeapons, 9, B{99}, "99"},
                      TypedCase{"ClipSizeW", 20, "0", kWeapons, 11, B{0}, "0"},
                      TypedCase{"Loudness", 20, "250", kWeapons, 16, B{250}, "250"},
                      TypedCase{"MirandoFireRate", 33, "-999", kShopFireRateTable, 0, B{0x19, 0xFC},
                                "-999", 1},
                      TypedCase{"BulletSpeed", 2, "100", kWeapons, 7, B{100}, "100"},
                      TypedCase{"Accuracy", 2, "-128", kWeapons, 10, B{0x80}, "-128", 1},
                      TypedCase{"ReloadDelay", 2, "7", kWeapons, 14, B{7}, "7"},
                      TypedCase{"HitVolume", 2, "300", kWeapons, 17, B{44}, "44"},
                      TypedCase{"Sound", 2, "250", kWeapons, 18, B{250, 0}, "250"},
                      TypedCase{"BurstSound", 2, "999", kWeapons, 20, B{0xE7, 0x03}, "999"},
                      // Action points per shot typed, shots per 90 action points stored.
                      TypedCase{"FireRate", 3, "0", kWeapons, 4, B{0}, "0"},
                      TypedCase{"FireRate", 3, "1", kWeapons, 4, B{90}, "1"},
                      TypedCase{"FireRate", 3, "2", kWeapons, 4, B{45}, "2"},
                      TypedCase{"FireRate", 3, "4", kWeapons, 4, B{23}, "4"},
                      TypedCase{"FireRate", 3, "7", kWeapons, 4, B{13}, "7"},
                      TypedCase{"FireRate", 3, "30", kWeapons, 4, B{3}, "30"},
                      TypedCase{"FireRate", 3, "-5", kWeapons, 4, B{0xEE}, "0", 1}));

TEST_F(ItemEditorTest, FireRateShowsActionPointsPerShot) {
  // The shown number is 90 divided by the stored one, with halves rounded up: 4 gives 22.5 and
  // shows 23, 60 gives 1.5 and shows 2. For 200 and 255 the quotient is below one half, so they
  // show 0, the same as a stored 0, which cannot be a divisor.
  const struct {
    std::uint8_t stored;
    const char* shown;
  } cases[] = {{0, "0"}, {4, "23"}, {7, "13"}, {90, "1"}, {200, "0"}, {255, "0"}, {60, "2"}};
  for (const auto& c : cases) {
    Poke(kWeapons, 50, 4, FieldType::kU8, c.stored);
    Select(50);
    EXPECT_EQ(Box("FireRate")->text(), QString::fromLatin1(c.shown)) << int{c.stored};
  }
}

TEST_F(ItemEditorTest, TypingStopsAtTheBoxLengthButStoredValuesShowWhole) {
  Select(10);
  Type("BurstSize", QStringLiteral("12"));
  EXPECT_EQ(Box("BurstSize")->text(), QStringLiteral("1"));
  Type("Range", QStringLiteral("123456"));
  EXPECT_EQ(Box("Range")->text(), QStringLiteral("1234"));
  EXPECT_EQ(Field(kWeapons, 10, 12, FieldType::kU16), 1234);
  EXPECT_EQ(host_.edits, 5) << "refused keys are no edits";

  // 0x9C40 is 40000, and read as a signed 16-bit number it is 40000 - 65536 = -25536.
  Poke(kShopFireRateTable, 10, 0, FieldType::kU16, 0x9C40);
  Select(10);
  EXPECT_EQ(Box("MirandoFireRate")->text(), QStringLiteral("-25536"));
  // Removing the last digit leaves -2553, which is parsed and stored like typed text, so a long
  // shown value can be edited in place.
  QTest::keyClick(Box("MirandoFireRate"), Qt::Key_End);
  QTest::keyClick(Box("MirandoFireRate"), Qt::Key_Backspace);
  EXPECT_EQ(Field(kShopFireRateTable, 10, 0, FieldType::kI16), -2553);
}

TEST_F(ItemEditorTest, MirandoFireRateKeepsTheLastWeaponWhileOtherItemsShow) {
  Poke(kShopFireRateTable, 12, 0, FieldType::kI16, 123);
  Select(12);
  // Item 170 is in the armour band, so showing it empties and disables the weapon boxes. The
  // shop's rate alone keeps its text, here the 123 of item 12.
  Select(170);
  EXPECT_EQ(Box("MirandoFireRate")->text(), QStringLiteral("123"));
  EXPECT_FALSE(Box("MirandoFireRate")->isEnabled());
  EXPECT_EQ(Box("Damage")->text(), QString());
}

// Lists whose entry is the stored value, and the two sound lists with their offsets.
struct ChoiceCase {
  const char* list;
  int entry;
  int offset;
  B stored;
};

// Readable case names in the test list.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.list << " entry " << c.entry; }

class WeaponChoiceTest : public ItemEditorTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WeaponChoiceTest, ChoosingStoresTheValueAndShowsTheEntryAgain) {
  const ChoiceCase& c = GetParam();
  // The names supply the entries of AmmoType after its blank first one, and the case that chooses
  // entry 3 needs three of them.
  editor_->SetAmmoTypeNames(
      {QStringLiteral("9mm"), QStringLiteral("5.45mm"), QStringLiteral(".50")});
  // Two bytes of 0xFF hold a value without an entry, so the choice is a real change. They also
  // show whether the high byte of a sound is cleared and whether the byte after a one-byte field
  // is left alone.
  Poke(kWeapons, 44, c.offset, FieldType::kU16, 0xFFFF);
  Select(44);
  OpenPage(List(c.list)->parentWidget()->objectName().toUtf8().constData());
  const Bytes before = doc_.ExeImage;
  Choose(c.list, c.entry);
  EXPECT_EQ(BytesAt(kWeapons, 44, c.offset, static_cast<int>(c.stored.size())), c.stored);
  ExpectOnlyFieldChanged(before, kWeapons, 44, c.offset, c.stored.size());
  EXPECT_EQ(host_.edits, 1);
  Select(44);
  EXPECT_EQ(List(c.list)->currentIndex(), c.entry);
}

// ReloadSound stores its entry plus 99 and LocknLoadSound its entry plus 105, so entry 5 gives 104
// and 110.
INSTANTIATE_TEST_SUITE_P(Lists, WeaponChoiceTest,
                         ::testing::Values(ChoiceCase{"WeaponClass", 0, 0, B{0}},
                                           ChoiceCase{"WeaponClass", 7, 0, B{7}},
                                           ChoiceCase{"WeaponType", 8, 1, B{8}},
                                           ChoiceCase{"AmmoType", 0, 2, B{0}},
                                           ChoiceCase{"AmmoType", 3, 2, B{3}},
                                           ChoiceCase{"ReloadSound", 0, 22, B{99, 0}},
                                           ChoiceCase{"ReloadSound", 5, 22, B{104, 0}},
                                           // All 16 bits are written: the high byte is cleared.
                                           ChoiceCase{"LocknLoadSound", 0, 24, B{105, 0}},
                                           ChoiceCase{"LocknLoadSound", 5, 24, B{110, 0}}));

TEST_F(ItemEditorTest, WeaponValuesWithoutAnEntryShowNone) {
  editor_->SetAmmoTypeNames({QStringLiteral("9mm"), QStringLiteral("5.45mm")});
  // With two names the entries of AmmoType are 0 to 2, so 2 still shows and 3 does not.
  // ReloadSound compares all 16 bits: 0x0164 shows nothing although its low byte, 100, would be
  // entry 1. LocknLoadSound takes 106 from 0x016A and shows 106 - 105 = 1.
  const struct {
    const char* list;
    int offset;
    FieldType type;
    std::int64_t stored;
    int shown;
  } cases[] = {
      {"WeaponClass", 0, FieldType::kU8, 8, -1},
      {"WeaponType", 1, FieldType::kU8, 9, -1},
      {"AmmoType", 2, FieldType::kU8, 2, 2},
      {"AmmoType", 2, FieldType::kU8, 3, -1},
      {"ReloadSound", 22, FieldType::kU16, 98, -1},
      {"ReloadSound", 22, FieldType::kU16, 99, 0},
      {"ReloadSound", 22, FieldType::kU16, 105, -1},
      {"ReloadSound", 22, FieldType::kU16, 0x0164, -1},
      {"LocknLoadSound", 24, FieldType::kU16, 0x016A, 1},  // the low byte alone decides
      {"LocknLoadSound", 24, FieldType::kU16, 104, -1},
      {"LocknLoadSound", 24, FieldType::kU16, 111, -1},
  };
  for (const auto& c : cases) {
    Poke(kWeapons, 60, c.offset, c.type, c.stored);
    Select(60);
    EXPECT_EQ(List(c.list)->currentIndex(), c.shown) << c.list << " " << c.stored;
  }
}

TEST_F(ItemEditorTest, AmmunitionTypeNamesFillBothCalibreLists) {
  editor_->SetAmmoTypeNames({QStringLiteral("9mm"), QStringLiteral("5.45mm")});
  for (const char* name : {"AmmoType", "ClipType"}) {
    QComboBox* list = List(name);
    // Two names make three entries because a blank one comes first. The reads below depend on this
    // count.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QString());
    EXPECT_EQ(list->itemText(2), QStringLiteral("5.45mm"));
  }
  // Names are numbered from 0 and the blank entry takes position 0, so name 1 is entry 2.
  editor_->SetAmmoTypeName(1, QStringLiteral("7.62mm"));
  // Name 2 would be entry 3, which two names do not create; the call adds no entry and leaves
  // entry 2 alone.
  editor_->SetAmmoTypeName(2, QStringLiteral("none such"));
  EXPECT_EQ(List("AmmoType")->itemText(2), QStringLiteral("7.62mm"));
  EXPECT_EQ(List("ClipType")->itemText(2), QStringLiteral("7.62mm"));
  EXPECT_EQ(List("ClipType")->count(), 3);
  EXPECT_EQ(host_.edits, 0);
}

}  // namespace
}  // namespace tarvex::testing
