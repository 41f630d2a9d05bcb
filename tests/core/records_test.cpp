// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exe/records.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/game/document.h"

namespace tarvex {
namespace {

// Checks how an item number and a table entry become a byte offset in the executable image, and
// how typed fields are read and written there. An item the table cannot hold gives kNoRecord, an
// offset the field functions refuse, and GameDocument adds the choice of build and the limit of
// the record's size. The later tests cover plain mappings: item numbers to class bands, list
// entries to stored values, and fire rates to action points.
TEST(RecordOffset, AddressesEachTableIncludingTheBandEnds) {
  struct Case {
    TableEntry entry;
    int item;
    std::size_t expected;  // build 0
  };
  // The offset is the table start plus (item - first item) * record size: clip 129 is (129 - 71) *
  // 3 = 174 bytes past 0x223D2C, which is 0x223DDA.
  const Case cases[] = {
      {kWeaponsTable, 0, 0x223610},      {kWeaponsTable, 5, 0x223692},
      {kAllItemsTable, 350, 0x222F20},   {kAmmoClipsTable, 71, 0x223D2C},
      {kAmmoClipsTable, 129, 0x223DDA},  // past the table's listed last item (118)
      {kArmourTable, 161, 0x223DB8},     {kArmourTable, 199, 0x223E2A},
      {kExplosivesTable, 131, 0x223E29}, {kExplosivesTable, 159, 0x223EED},
      {kStockTable, 350, 0x265B64},      {kShopFireRateTable, 70, 0x265BDC},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordOffset(BuildTable[0], c.entry, c.item), c.expected)
        << "entry " << c.entry << " item " << c.item;
  }
  EXPECT_EQ(RecordOffset(BuildTable[17], kWeaponsTable, 70), 0x23CF3Cu);
}

TEST(RecordOffset, ItemsATableCannotHoldHaveNoRecord) {
  EXPECT_EQ(RecordOffset(BuildTable[0], kAmmoClipsTable, 70), kNoRecord);
  EXPECT_EQ(RecordOffset(BuildTable[0], kArmourTable, 0), kNoRecord);
  EXPECT_EQ(RecordOffset(BuildTable[0], kAllItemsTable, -1), kNoRecord);
  EXPECT_EQ(RecordOffset(BuildTable[0], kAllItemsTable, kItemCount), kNoRecord);
  EXPECT_EQ(RecordOffset(BuildTable[0], static_cast<TableEntry>(7), 1), kNoRecord);
  EXPECT_EQ(ReadFieldAt(Bytes(16), kNoRecord, FieldType::kU8), std::nullopt);
}

TEST(RecordLayout, SizesAndFirstItemsAgreeWithTableDirectory) {
  // Both arrays are indexed by the numeric value of TableEntry, so a new table needs a value in
  // each when kTableEntryCount grows, or the loop reads past them.
  const int sizes[] = {26, 20, 3, 3, 7, 2, 2};
  const int firsts[] = {0, 0, 71, 161, 131, 0, 0};
  for (int e = 0; e < kTableEntryCount; ++e) {
    const auto entry = static_cast<TableEntry>(e);
    EXPECT_EQ(RecordSize(entry), sizes[e]);
    EXPECT_EQ(FirstItem(entry), firsts[e]);
    EXPECT_EQ(RecordSize(entry), TableDirectory[e].record_size);
    EXPECT_EQ(FirstItem(entry), TableDirectory[e].first_item);
  }
}

TEST(FieldAccess, StoresLowBitsAndReadsBackWithSignedness) {
  struct Case {
    FieldType type;
    std::int64_t written;
    std::vector<std::uint8_t> bytes;
    // Held in 64 bits so that an unsigned 0xFFFFFFFF stays 4294967295 and is not confused with -1.
    std::int64_t read_back;
  };
  // Values too wide for the field are cut, not refused: 70000 is 0x11170, so kU16 keeps 0x1170 =
  // 4464, stored low byte first.
  const Case cases[] = {
      {FieldType::kU8, 300, {0x2C}, 44},
      {FieldType::kU8, -10, {0xF6}, 246},
      {FieldType::kI8, -5, {0xFB}, -5},
      {FieldType::kI8, -128, {0x80}, -128},
      {FieldType::kI8, 200, {0xC8}, -56},
      {FieldType::kU16, 6000, {0x70, 0x17}, 6000},
      {FieldType::kU16, 70000, {0x70, 0x11}, 4464},
      {FieldType::kU16, -1, {0xFF, 0xFF}, 65535},
      {FieldType::kI16, 40000, {0x40, 0x9C}, -25536},
      {FieldType::kU32, 0x20000000, {0x00, 0x00, 0x00, 0x20}, 0x20000000},
      {FieldType::kU32, -1, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    // With the field at offset 4 of 12, even a four-byte write has four filler bytes on each side
    // to show a stray write.
    Bytes image(12, 0xAA);
    ASSERT_TRUE(WriteFieldAt(image, 4, c.type, c.written));
    Bytes expected(12, 0xAA);
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 4);
    EXPECT_EQ(image, expected) << "value " << c.written;  // no other byte touched
    EXPECT_EQ(ReadFieldAt(image, 4, c.type), c.read_back) << "value " << c.written;
    EXPECT_EQ(FieldWidth(c.type), static_cast<int>(c.bytes.size()));
  }
}

TEST(FieldAccess, OutOfRangeReadsNothingAndWritesNothing) {
  Bytes image(8, 0x11);
  const Bytes before = image;
  EXPECT_FALSE(WriteFieldAt(image, 7, FieldType::kU16, 1));
  EXPECT_FALSE(WriteFieldAt(image, 5, FieldType::kU32, 1));
  EXPECT_FALSE(WriteFieldAt(image, 8, FieldType::kU8, 1));
  EXPECT_FALSE(WriteFieldAt(image, kNoRecord, FieldType::kU8, 1));
  EXPECT_EQ(image, before);
  EXPECT_EQ(ReadFieldAt(image, 7, FieldType::kI16), std::nullopt);
  // Bytes 4 to 7 end exactly at the image's end, so this is the last offset a kU32 can have here.
  EXPECT_EQ(ReadFieldAt(image, 4, FieldType::kU32), 0x11111111);
  EXPECT_EQ(ReadFieldAt(ByteSpan(), 0, FieldType::kU8), std::nullopt);
}

TEST(GameDocumentFields, ReadAndWriteThroughTheBuildsTables) {
  GameDocument doc;
  doc.BuildIndex = 16;
  doc.ExeImage.assign(BuildTable[16].file_size, 0);
  // Weight of item 5 (record offset 9) and the shop's fire rate of weapon 3.
  ASSERT_TRUE(doc.WriteField(kAllItemsTable, 5, 9, FieldType::kU8, 300));
  EXPECT_EQ(doc.ExeImage[0x2017F8 + 5 * 20 + 9], 44);
  ASSERT_TRUE(doc.WriteField(kShopFireRateTable, 3, 0, FieldType::kI16, 40000));
  EXPECT_EQ(doc.ReadField(kShopFireRateTable, 3, 0, FieldType::kI16), -25536);
  // The last field of the last armour record of the band.
  ASSERT_TRUE(doc.WriteField(kArmourTable, 199, 2, FieldType::kU8, 7));
  // Item 199 is 199 - 161 = 38 records into the table, and field 2 is the third and last byte of
  // its record.
  EXPECT_EQ(doc.ExeImage[0x204430 + 38 * 3 + 2], 7);
}

TEST(GameDocumentFields, FieldsOutsideTheRecordOrImageAreRefused) {
  GameDocument doc;
  doc.BuildIndex = 0;
  EXPECT_EQ(doc.ReadField(kAllItemsTable, 0, 0, FieldType::kU32), std::nullopt);  // no image
  EXPECT_FALSE(doc.WriteField(kAllItemsTable, 0, 0, FieldType::kU32, 1));
  doc.ExeImage.assign(BuildTable[0].file_size, 0);
  const Bytes before = doc.ExeImage;
  // A weapon record is 26 bytes, so a two-byte field at 25 would reach the first byte of weapon 2;
  // the image has room for it, and only the record limit refuses it.
  EXPECT_FALSE(doc.WriteField(kWeaponsTable, 1, 25, FieldType::kU16, 1));  // crosses the record end
  EXPECT_FALSE(doc.WriteField(kWeaponsTable, 1, -1, FieldType::kU8, 1));
  EXPECT_FALSE(doc.WriteField(kAmmoClipsTable, 70, 0, FieldType::kU8, 1));  // below the first item
  EXPECT_FALSE(doc.WriteField(kStockTable, kItemCount, 0, FieldType::kU8, 1));
  EXPECT_EQ(doc.ExeImage, before);
  doc.BuildIndex = 99;  // never set by opening; must not index past the table
  EXPECT_EQ(&doc.Build(), &BuildTable[0]);
}

TEST(ClassBandOf, BandsFollowTheItemNumberOnly) {
  // Bands are tested at both ends and just outside, since 70, 130 and 160 belong to none although
  // they sit between two.
  const std::pair<int, ClassBand> cases[] = {
      {-1, ClassBand::kNone},       {0, ClassBand::kNone},   {1, ClassBand::kWeapon},
      {69, ClassBand::kWeapon},     {70, ClassBand::kNone},  {71, ClassBand::kMagazine},
      {129, ClassBand::kMagazine},  {130, ClassBand::kNone}, {131, ClassBand::kExplosive},
      {159, ClassBand::kExplosive}, {160, ClassBand::kNone}, {161, ClassBand::kArmour},
      {199, ClassBand::kArmour},    {200, ClassBand::kNone}, {350, ClassBand::kNone},
  };
  for (const auto& [item, band] : cases) EXPECT_EQ(ClassBandOf(item), band) << "item " << item;
}

TEST(ListRules, ItemClassBothWays) {
  // Entries 0 to 16 stand for the single bits 1 << e, but 17 and 18 jump to bits 28 and 29, which
  // the literals below pin down.
  for (int e = 0; e <= 18; ++e) {
    EXPECT_EQ(ItemClassEntryFromValue(ItemClassValueFromEntry(e)), e) << "entry " << e;
  }
  EXPECT_EQ(ItemClassValueFromEntry(0), 1u);
  EXPECT_EQ(ItemClassValueFromEntry(1), 2u);
  EXPECT_EQ(ItemClassValueFromEntry(16), 65536u);
  EXPECT_EQ(ItemClassValueFromEntry(17), 0x10000000u);
  EXPECT_EQ(ItemClassValueFromEntry(18), 0x20000000u);
  EXPECT_EQ(ItemClassValueFromEntry(-1), 0u);
  EXPECT_EQ(ItemClassValueFromEntry(19), 0u);
  // Display: highest set bit; values no entry stands for keep the list as it was.
  EXPECT_EQ(ItemClassEntryFromValue(3), 1);
  EXPECT_EQ(ItemClassEntryFromValue(65535), 15);
  EXPECT_EQ(ItemClassEntryFromValue(0), std::nullopt);
  // The highest-bit rule does not reach this far: 65537 has bit 16 on top but is not exactly an
  // entry's value, so it gives nothing rather than 16.
  EXPECT_EQ(ItemClassEntryFromValue(65537), std::nullopt);
  EXPECT_EQ(ItemClassEntryFromValue(0x30000000), std::nullopt);
}

TEST(ListRules, StoredValuesToEntries) {
  struct Case {
    const char* rule;
    int value;
    int entry;
    int (*map)(int);
  };
  auto cursor = [](int v) { return CursorEntryFromValue(static_cast<std::uint8_t>(v)); };
  auto clip = [](int v) { return ClipKindEntryFromValue(static_cast<std::uint8_t>(v)); };
  auto armour = [](int v) { return ArmourTypeEntryFromValue(static_cast<std::uint8_t>(v)); };
  auto reload = [](int v) { return ReloadSoundEntryFromValue(static_cast<std::uint16_t>(v)); };
  auto lnl = [](int v) { return LocknLoadEntryFromValue(static_cast<std::uint16_t>(v)); };
  // The lists close gaps in the stored values: cursors above 6 lose 9 (14 gives 5, and 7 gives -2,
  // which is no entry), clip kinds above 4 lose 4, armour type 4 loses 1. Reload sounds lose 99
  // and the last rule 105, except that 0x1269 gives entry 0.
  const Case cases[] = {
      {"cursor", 5, 5, cursor},   {"cursor", 6, 6, cursor},   {"cursor", 7, -2, cursor},
      {"cursor", 14, 5, cursor},  {"cursor", 23, 14, cursor}, {"clip", 4, 4, clip},
      {"clip", 5, 1, clip},       {"clip", 9, 5, clip},       {"clip", 11, 7, clip},
      {"armour", 2, 2, armour},   {"armour", 3, 3, armour},   {"armour", 4, 3, armour},
      {"reload", 98, -1, reload}, {"reload", 99, 0, reload},  {"reload", 104, 5, reload},
      {"lnl", 105, 0, lnl},       {"lnl", 110, 5, lnl},       {"lnl", 0x1269, 0, lnl},
  };
  for (const Case& c : cases) EXPECT_EQ(c.map(c.value), c.entry) << c.rule << " " << c.value;
}

TEST(ListRules, EntriesToStoredValues) {
  EXPECT_EQ(CursorValueFromEntry(4), 4);
  // Not a strict inverse: stored 5 and 14 both show as entry 5, but writing entry 5 gives 14.
  EXPECT_EQ(CursorValueFromEntry(5), 14);   // bandaging
  EXPECT_EQ(CursorValueFromEntry(14), 23);  // jerrycan
  EXPECT_EQ(ClipKindValueFromEntry(4), 4);
  EXPECT_EQ(ClipKindValueFromEntry(5), 9);
  EXPECT_EQ(ClipKindValueFromEntry(7), 11);
  EXPECT_EQ(ArmourTypeValueFromEntry(2), 2);
  EXPECT_EQ(ArmourTypeValueFromEntry(3), 4);
  EXPECT_EQ(ReloadSoundValueFromEntry(5), 104);
  EXPECT_EQ(LocknLoadValueFromEntry(0), 105);
  // Values each list writes come back to the entry that wrote them.
  for (int e = 0; e < 15; ++e) EXPECT_EQ(CursorEntryFromValue(CursorValueFromEntry(e)), e);
  for (int e = 0; e < 8; ++e) EXPECT_EQ(ClipKindEntryFromValue(ClipKindValueFromEntry(e)), e);
  for (int e = 0; e < 4; ++e) EXPECT_EQ(ArmourTypeEntryFromValue(ArmourTypeValueFromEntry(e)), e);
}

TEST(FireRate, StoredRatesShowAsActionPoints) {
  // Points are 90 / rate rounded to the nearest whole, halves up: 90 / 4 = 22.5 gives 23, 90 / 180
  // = 0.5 gives 1, and 181 gives 0. Rate 0 gives 0 in place of a division by zero.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 90}, {3, 30}, {4, 23},  {7, 13},  {13, 7},
                                       {23, 4}, {45, 2}, {90, 1}, {180, 1}, {181, 0}, {200, 0}};
  for (const auto& [rate, points] : cases) {
    EXPECT_EQ(ActionPointsFromRate(static_cast<std::uint8_t>(rate)), points) << "rate " << rate;
  }
}

TEST(FireRate, TypedActionPointsStoreRates) {
  // Only the low 8 bits of the typed number count, read as signed before the division: 260 becomes
  // 4 and 90 / 4 rounds to 23, while 255 becomes -1 and gives -90, stored as 0xA6.
  const std::pair<std::int32_t, int> cases[] = {
      {0, 0},      {1, 90},  {2, 45}, {4, 23},
      {7, 13},     {30, 3},  {91, 1}, {-5, 0xEE},  // truncated quotient -18
      {-1, 0xA6},                                  // -90
      {-128, 0},   {256, 0},                       // low 8 bits are 0
      {260, 23},                                   // low 8 bits are 4
      {255, 0xA6},                                 // low 8 bits read as -1
  };
  for (const auto& [typed, rate] : cases) {
    EXPECT_EQ(RateFromActionPoints(typed), rate) << "typed " << typed;
  }
  // Only points that survive the rounding are listed; 91, for example, is stored as 1 and comes
  // back as 90.
  for (int points : {1, 2, 4, 7, 30}) {
    EXPECT_EQ(ActionPointsFromRate(RateFromActionPoints(points)), points);
  }
}

}  // namespace
}  // namespace tarvex
