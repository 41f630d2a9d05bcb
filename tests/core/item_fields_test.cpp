// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exe/item_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvex {
namespace {

// Checks the field table of an item record: lookup by name, conversion between the stored number
// and the shown one, and which item numbers have a record in which table. The conversion cases
// fetch their fields through FindItemField, so they lean on the lookup that the first test checks.
TEST(ItemFields, EachNamedOnceAndInsideItsRecord) {
  std::set<std::string> names;
  for (const ItemField& f : ItemFields()) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_LE(f.offset + FieldWidth(f.type), RecordSize(f.table)) << f.name;
    // Compares addresses: the lookup must return the table's own entry, not a copy.
    EXPECT_EQ(FindItemField(f.name), &f);
  }
  EXPECT_EQ(FindItemField("NoSuchControl"), nullptr);
}

TEST(ItemFields, ShownAndStoredValuesConvertByTheControlsRule) {
  struct Case {
    const char* field;
    std::int64_t stored;
    std::optional<std::int64_t> shown;
    std::int64_t stored_back;  // StoredFromShown(shown) with the field holding `stored`
  };
  const Case cases[] = {
      {"Weight", 250, 250, 250},
      {"FireRate", 18, 5, 18},           // 90 / 18 = 5 action points per shot
      {"ItemClass", 0x10000000, 17, 0x10000000},
      {"ItemClass", 0x40000000, std::nullopt, 0x40000000},  // no entry: the list keeps what it showed
      {"CursorType", 14, 5, 14},
      {"ArmourType", 4, 3, 4},
      {"ClipKind", 9, 5, 9},
      {"ReloadSound", 101, 2, 101},
      {"LocknLoadSound", 0x1269, 0, 105},  // the high byte is cleared
      {"ItemMetal", 0xFFF7, 0, 0xFFF7},
      {"ItemMetal", 0x0008, 1, 0x0008},
  };
  for (const Case& c : cases) {
    const ItemField& f = *FindItemField(c.field);
    EXPECT_EQ(ShownFromStored(f, c.stored), c.shown) << c.field << " " << c.stored;
    // With no shown value there is nothing to convert back, so stored_back goes unread in that
    // row.
    if (c.shown) {
      EXPECT_EQ(StoredFromShown(f, *c.shown, c.stored), c.stored_back) << c.field;
    }
  }
  const ItemField& flag = *FindItemField("ItemInseparable");
  // The flag is bit 15, and the other bits must survive: 0x0001 gains it as 0x8001, 0xFFFF loses
  // it as 0x7FFF.
  EXPECT_EQ(StoredFromShown(flag, 1, 0x0001), 0x8001);
  EXPECT_EQ(StoredFromShown(flag, 0, 0xFFFF), 0x7FFF);
}

TEST(ItemFields, ClassRecordsOnlyForTheirBand) {
  EXPECT_TRUE(ItemHasRecord(kAllItemsTable, 0));
  EXPECT_TRUE(ItemHasRecord(kStockTable, 350));
  EXPECT_FALSE(ItemHasRecord(kAllItemsTable, 351));
  EXPECT_TRUE(ItemHasRecord(kWeaponsTable, 69));
  // Both sides of a band's edge are tried, since an off-by-one would reach into another record.
  EXPECT_FALSE(ItemHasRecord(kWeaponsTable, 70));
  EXPECT_FALSE(ItemHasRecord(kShopFireRateTable, 71));
  EXPECT_TRUE(ItemHasRecord(kAmmoClipsTable, 71));
  EXPECT_TRUE(ItemHasRecord(kExplosivesTable, 159));
  EXPECT_TRUE(ItemHasRecord(kArmourTable, 199));
  EXPECT_FALSE(ItemHasRecord(kArmourTable, 200));
}

}  // namespace
}  // namespace tarvex
